#pragma once
// The fuzz targets' own reading of UTF-8, independent of the game's: the
// reference that the game's decoders are checked against.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The length of the well-formed UTF-8 character at the start of `s`
// (Unicode's table of well-formed byte sequences), 0 if there is none.
inline std::size_t utf8_length(const std::uint8_t* s, std::size_t n, char32_t& ch) {
    const std::uint8_t b = s[0];
    if (b < 0x80) {
        ch = b;
        return 1;
    }
    std::size_t len;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        ch = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        ch = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        ch = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < len; ++i) {
        if (i >= n) return 0;
        const std::uint8_t c = s[i];
        if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return 0;
        ch = (ch << 6) | (c & 0x3F);
    }
    return len;
}

}  // namespace fuzz
