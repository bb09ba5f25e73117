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
std::vector<int> codes(int key, bool function_key) {
    const console::KeyCodes k = decode_key(key, function_key);
    return {k.codes.begin(), k.codes.begin() + k.count};
}
}  // namespace

TEST(DecodeKey, KeysAsTheGameKnowsThem) {
    struct Case {
        int key;
        bool function_key;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {KEY_LEFT, true, {224, 75}},   {KEY_RIGHT, true, {224, 77}},
        {KEY_UP, true, {224, 72}},     {KEY_DOWN, true, {224, 80}},
        {KEY_ENTER, true, {13}},       {KEY_BACKSPACE, true, {8}},
        {KEY_HOME, true, {224, 71}},   {KEY_END, true, {224, 79}},
        {KEY_PPAGE, true, {224, 73}},  {KEY_NPAGE, true, {224, 81}},
        {KEY_IC, true, {224, 82}},     {KEY_DC, true, {224, 83}},
        {KEY_F(1), true, {0, 59}},     {KEY_F(5), true, {0, 63}},
        {KEY_F(10), true, {0, 68}},    {KEY_F(11), true, {224, 133}},
        {KEY_F(12), true, {224, 134}}, {KEY_F(13), true, {}},  // unknown keys are no key at all
        {KEY_RESIZE, true, {}},        {'\n', false, {13}},
        {'\r', false, {13}},           {127, false, {8}},
        {'d', false, {'d'}},           {'K', false, {75}},  // the same code as the left arrow's own
        {'7', false, {'7'}},           {0, false, {}},      // would read as a two-code prefix
        {0x00F1, false, {164}},                             // n with tilde: its code-page byte
        {0x4E2D, false, {}},                                // a character the code page lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.key, c.function_key), c.expected) << c.key;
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
