// The Windows console's key table on any key event: whether the key went
// down, its virtual key and its character (a UTF-16 unit). It must give the
// game nothing, one code, or an extended key's prefix and code, always as
// the console's bytes; nothing for a release; and a character exactly as
// the shared table gives it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/key_codes.hpp"
#include "windows/key_table.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

namespace vk = console::win::vk;

struct Extended {
    std::uint16_t virtual_key;
    int prefix;
    int code;
};
// Written out apart from the table: the codes _getch gave, F1 to F10 after
// a 0 and the rest after 224.
constexpr Extended kExtended[] = {
    {vk::kLeft, 224, 75}, {vk::kRight, 224, 77}, {vk::kUp, 224, 72},   {vk::kDown, 224, 80},   {vk::kHome, 224, 71},
    {vk::kEnd, 224, 79},  {vk::kPrior, 224, 73}, {vk::kNext, 224, 81}, {vk::kInsert, 224, 82}, {vk::kDelete, 224, 83},
    {0x70, 0, 59},        {0x71, 0, 60},         {0x72, 0, 61},        {0x73, 0, 62},          {0x74, 0, 63},
    {0x75, 0, 64},        {0x76, 0, 65},         {0x77, 0, 66},        {0x78, 0, 67},          {0x79, 0, 68},
    {0x7A, 224, 133},     {0x7B, 224, 134},
};

}  // namespace

// Each record is five bytes: whether the key went down (the low bit), the
// virtual key and the character, each little-endian.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 5 <= size; at += 5) {
        const bool down = (data[at] & 1) != 0;
        std::uint16_t virtual_key, unit;
        std::memcpy(&virtual_key, data + at + 1, sizeof virtual_key);
        std::memcpy(&unit, data + at + 3, sizeof unit);

        const console::KeyCodes k = console::win::decode_console_key(down, virtual_key, static_cast<char16_t>(unit));
        check(k.count >= 0 && k.count <= 2);
        for (int i = 0; i < k.count; ++i) {
            const int code = k.codes[static_cast<std::size_t>(i)];
            // 0 only as the prefix of F1 to F10.
            check(code >= 0 && code <= 255 && (code > 0 || (i == 0 && k.count == 2)));
        }
        if (!down) {
            check(k.count == 0);
            continue;
        }
        const Extended* extended = nullptr;
        for (const Extended& e : kExtended) {
            if (e.virtual_key == virtual_key) extended = &e;
        }
        if (extended) {
            check(k.count == 2 && k.codes[0] == extended->prefix && k.codes[1] == extended->code);
            continue;
        }
        const console::KeyCodes same = console::codes_of_character(static_cast<char32_t>(unit));
        check(k.count == same.count && k.count <= 1 && (k.count == 0 || k.codes[0] == same.codes[0]));
    }
    return 0;
}
