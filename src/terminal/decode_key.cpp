// Curses' keys as the console's named keys. Curses is included only for
// its KEY_ numbers: nothing here calls it, so what links this file alone
// needs no curses library.
#include <curses.h>

#include "console/key_codes.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {

namespace {

constexpr KeyName<int> kFunctionKeys[] = {
    {KEY_LEFT, Key::Left}, {KEY_RIGHT, Key::Right}, {KEY_UP, Key::Up},        {KEY_DOWN, Key::Down},
    {KEY_HOME, Key::Home}, {KEY_END, Key::End},     {KEY_PPAGE, Key::PageUp}, {KEY_NPAGE, Key::PageDown},
    {KEY_IC, Key::Insert}, {KEY_DC, Key::Delete},   {KEY_ENTER, Key::Enter},  {KEY_BACKSPACE, Key::Backspace},
};

}  // namespace

KeyCodes decode_key(int key, bool function_key) {
    if (function_key) {
        const std::optional<Key> named = key_named(kFunctionKeys, key);
        return named ? codes_of(*named) : KeyCodes{};
    }
    // Characters are Unicode: those of code page 437 become their byte, as
    // the console delivered them.
    if (key <= 0) return {};
    return codes_of_character(static_cast<char32_t>(key));
}

}  // namespace console::terminal
