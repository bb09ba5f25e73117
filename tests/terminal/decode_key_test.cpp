// Terminal keys as the console delivered them to the game, and the
// terminals the game can draw on.
#include <curses.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/terminal.hpp"

using console::terminal::decode_key;

namespace {
std::vector<int> codes(int key) {
    const console::KeyCodes k = decode_key(key);
    return {k.codes.begin(), k.codes.begin() + k.count};
}
}  // namespace

// Typed characters are not curses' keys here: they come as bytes
// (key_bytes_test.cpp, and key_codes_test.cpp for their codes).
TEST(DecodeKey, KeysAsTheGameKnowsThem) {
    struct Case {
        int key;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {KEY_LEFT, {224, 75}},
        {KEY_RIGHT, {224, 77}},
        {KEY_UP, {224, 72}},
        {KEY_DOWN, {224, 80}},
        {KEY_ENTER, {13}},
        {KEY_BACKSPACE, {8}},
        {KEY_HOME, {224, 71}},
        {KEY_END, {224, 79}},
        {KEY_PPAGE, {224, 73}},
        {KEY_NPAGE, {224, 81}},
        {KEY_IC, {224, 82}},
        {KEY_DC, {224, 83}},
        {KEY_F(1), {0, 59}},
        {KEY_F(5), {0, 63}},
        {KEY_F(10), {0, 68}},
        {KEY_F(11), {224, 133}},
        {KEY_F(12), {224, 134}},
        {KEY_F(13), {}},  // unknown keys are no key at all
        {KEY_RESIZE, {}},
        {0, {}},
        {'d', {}},  // a character's number is no key code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.key), c.expected) << c.key;
    }
}

// Every screen of the game moves the cursor to a cell and clears: a
// terminal that cannot is refused before curses starts, as an unknown one.
TEST(TerminalType, UsableOnlyWithCursorAddressingAndClearing) {
    const char* saved = std::getenv("TERM");
    const std::string before = saved ? saved : "";
    struct Case {
        const char* term;
        bool usable;
    };
    const Case cases[] = {
        {"xterm", true}, {"xterm-256color", true}, {"linux", true},
        {"vt100", true}, {"dumb", false},          {"voltara-no-such-terminal", false},
    };
    for (const Case& c : cases) {
        setenv("TERM", c.term, 1);
        EXPECT_EQ(console::terminal::terminal_type_usable(), c.usable) << c.term;
    }
    if (saved) {
        setenv("TERM", before.c_str(), 1);
    } else {
        unsetenv("TERM");
    }
}
