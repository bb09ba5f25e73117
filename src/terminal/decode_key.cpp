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
    {KEY_F(1), Key::F1},   {KEY_F(2), Key::F2},     {KEY_F(3), Key::F3},      {KEY_F(4), Key::F4},
    {KEY_F(5), Key::F5},   {KEY_F(6), Key::F6},     {KEY_F(7), Key::F7},      {KEY_F(8), Key::F8},
    {KEY_F(9), Key::F9},   {KEY_F(10), Key::F10},   {KEY_F(11), Key::F11},    {KEY_F(12), Key::F12},
};

}  // namespace

KeyCodes decode_key(int key) {
    const std::optional<Key> named = key_named(kFunctionKeys, key);
    return named ? codes_of(*named) : KeyCodes{};
}

}  // namespace console::terminal
