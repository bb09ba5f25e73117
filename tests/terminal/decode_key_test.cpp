// Terminal keys as the console delivered them to the game.
#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "terminal/terminal.hpp"

using console::decode_key;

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
        {KEY_LEFT, true, {224, 75}},
        {KEY_RIGHT, true, {224, 77}},
        {KEY_UP, true, {224, 72}},
        {KEY_DOWN, true, {224, 80}},
        {KEY_ENTER, true, {13}},
        {KEY_BACKSPACE, true, {8}},
        {KEY_F(5), true, {}},      // unknown keys are no key at all
        {KEY_RESIZE, true, {}},
        {'\n', false, {13}},
        {'\r', false, {13}},
        {127, false, {8}},
        {'d', false, {'d'}},
        {'K', false, {75}},        // the same code as the left arrow's own
        {'7', false, {'7'}},
        {0, false, {}},            // would read as a two-code prefix
        {0x00F1, false, {164}},    // n with tilde: its code-page byte
        {0x4E2D, false, {}},       // a character the code page lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.key, c.function_key), c.expected) << c.key;
    }
}
