#include "windows/key_table.hpp"

namespace console::win {

namespace {

// Keys that _getch delivered as two codes, the prefix and the key's own.
struct ExtendedKey {
    std::uint16_t virtual_key;
    int code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {vk::kLeft, kKeyLeft}, {vk::kRight, kKeyRight}, {vk::kUp, kKeyUp}, {vk::kDown, kKeyDown}, {vk::kHome, 71},
    {vk::kEnd, 79},        {vk::kPrior, 73},        {vk::kNext, 81},   {vk::kInsert, 82},     {vk::kDelete, 83},
};

}  // namespace

KeyCodes decode_console_key(bool down, std::uint16_t virtual_key, char16_t unit) {
    if (!down) return {};
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.virtual_key == virtual_key) return KeyCodes::extended(key.code);
    }
    // No character (a shift or control key alone, a function key) is no
    // key; characters are Unicode, and those of code page 437 become their
    // byte, as _getch gave it.
    return codes_of_character(static_cast<char32_t>(unit));
}

}  // namespace console::win
