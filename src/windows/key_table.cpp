#include "windows/key_table.hpp"

namespace console::win {

namespace {

// The virtual keys of the console's named keys that type no character.
// Enter and Backspace type one ('\r', 8 or 127), and come as characters.
constexpr KeyName<std::uint16_t> kVirtualKeys[] = {
    {vk::kLeft, Key::Left},     {vk::kRight, Key::Right},   {vk::kUp, Key::Up},        {vk::kDown, Key::Down},
    {vk::kHome, Key::Home},     {vk::kEnd, Key::End},       {vk::kPrior, Key::PageUp}, {vk::kNext, Key::PageDown},
    {vk::kInsert, Key::Insert}, {vk::kDelete, Key::Delete},
};

}  // namespace

KeyCodes decode_console_key(bool down, std::uint16_t virtual_key, char16_t unit) {
    if (!down) return {};
    if (const std::optional<Key> named = key_named(kVirtualKeys, virtual_key)) return codes_of(*named);
    // No character (a shift or control key alone, a function key) is no
    // key; characters are Unicode, and those of code page 437 become their
    // byte, as _getch gave it.
    return codes_of_character(static_cast<char32_t>(unit));
}

}  // namespace console::win
