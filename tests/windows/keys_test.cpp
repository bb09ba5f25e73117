// Console key events as the game's codes, as _getch delivered them.
#include <gtest/gtest.h>

#include <vector>

#include "windows/windows_console.hpp"

using console::win::decode_key_event;

namespace {

std::vector<int> codes(WORD virtual_key, wchar_t ch, bool down) {
    KEY_EVENT_RECORD e{};
    e.bKeyDown = down ? TRUE : FALSE;
    e.wRepeatCount = 1;
    e.wVirtualKeyCode = virtual_key;
    e.uChar.UnicodeChar = ch;
    const console::KeyCodes k = decode_key_event(e);
    return {k.codes.begin(), k.codes.begin() + k.count};
}

}  // namespace

TEST(DecodeKeyEvent, KeysAsTheGameKnowsThem) {
    struct Case {
        WORD virtual_key;
        wchar_t ch;
        bool down;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {VK_LEFT, 0, true, {224, 75}},   {VK_RIGHT, 0, true, {224, 77}},
        {VK_UP, 0, true, {224, 72}},     {VK_DOWN, 0, true, {224, 80}},
        {VK_PRIOR, 0, true, {224, 73}},  // Page Up
        {VK_NEXT, 0, true, {224, 81}},   // Page Down
        {VK_HOME, 0, true, {224, 71}},   {VK_END, 0, true, {224, 79}},
        {VK_INSERT, 0, true, {224, 82}}, {VK_DELETE, 0, true, {224, 83}},
        {VK_LEFT, 0, false, {}},  // a key's release is no key
        {'D', L'd', false, {}},          {VK_RETURN, L'\r', true, {13}},
        {VK_BACK, 8, true, {8}},         {VK_BACK, 127, true, {8}},        // Ctrl-Backspace
        {'D', L'd', true, {'d'}},        {'K', L'K', true, {75}},          // the same code as the left arrow's own
        {'7', L'7', true, {'7'}},        {VK_NUMPAD4, L'4', true, {'4'}},  // the keypad with Num Lock on
        {VK_ESCAPE, 27, true, {27}},     {VK_SHIFT, 0, true, {}},          // no character: no key
        {VK_F1, 0, true, {0, 59}},                                         // the function keys as _getch gave them
        {VK_F10, 0, true, {0, 68}},      {VK_F11, 0, true, {224, 133}},
        {VK_F12, 0, true, {224, 134}},   {VK_OEM_3, L'\u00f1', true, {164}},  // n with tilde: its code-page byte
        {'A', L'\u00e1', true, {160}},   {VK_OEM_6, L'\u00a1', true, {173}},
        {0, L'\u4e2d', true, {}},  // a character the code page lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.virtual_key, c.ch, c.down), c.expected)
            << "virtual key " << c.virtual_key << ", character " << static_cast<int>(c.ch);
    }
}
