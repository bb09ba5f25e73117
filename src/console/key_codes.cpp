#include "console/key_codes.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace console {

KeyCodes codes_of_character(char32_t ch) {
    if (ch == U'\n' || ch == U'\r') return KeyCodes::one(kKeyEnter);
    if (ch == 127 || ch == 8) return KeyCodes::one(kKeyBackspace);
    if (ch == 0) return {};
    if (ch < 128) return KeyCodes::one(static_cast<int>(ch));
    for (int byte = 128; byte < 256; ++byte) {
        if (cp437_unicode(static_cast<std::uint8_t>(byte)) == ch) return KeyCodes::one(byte);
    }
    return {};
}

}  // namespace console
