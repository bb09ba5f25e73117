#include "windows/key_table.hpp"

namespace console::win {

namespace {

// The virtual keys of the console's named keys that type no character.
// Enter and Backspace type one ('\r', 8 or 127), and come as characters.
constexpr KeyName<std::uint16_t> kVirtualKeys[] = {
    {vk::kLeft, Key::Left},     {vk::kRight, Key::Right},   {vk::kUp, Key::Up},        {vk::kDown, Key::Down},
    {vk::kHome, Key::Home},     {vk::kEnd, Key::End},       {vk::kPrior, Key::PageUp}, {vk::kNext, Key::PageDown},
    {vk::kInsert, Key::Insert}, {vk::kDelete, Key::Delete}, {vk::kF1, Key::F1},        {vk::kF1 + 1, Key::F2},
    {vk::kF1 + 2, Key::F3},     {vk::kF1 + 3, Key::F4},     {vk::kF1 + 4, Key::F5},    {vk::kF1 + 5, Key::F6},
    {vk::kF1 + 6, Key::F7},     {vk::kF1 + 7, Key::F8},     {vk::kF1 + 8, Key::F9},    {vk::kF1 + 9, Key::F10},
    {vk::kF1 + 10, Key::F11},   {vk::kF1 + 11, Key::F12},
};

}  // namespace

KeyCodes decode_console_key(bool down, std::uint16_t virtual_key, char16_t unit) {
    if (!down) return {};
    if (const std::optional<Key> named = key_named(kVirtualKeys, virtual_key)) return codes_of(*named);
    // No character (a shift or control key alone) is no
    // key; characters are Unicode, and those of code page 437 become their
    // byte, as _getch gave it.
    return codes_of_character(static_cast<char32_t>(unit));
}

}  // namespace console::win
