// The console's keys as every front end delivers them: the named keys'
// codes, and typed characters as the console gave them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "console/cp437.hpp"
#include "console/key_codes.hpp"

using console::Key;

namespace {

std::vector<int> codes(const console::KeyCodes& k) { return {k.codes.begin(), k.codes.begin() + k.count}; }

}  // namespace

TEST(KeyCodes, NamedKeysAsTheConsoleDeliveredThem) {
    struct Case {
        Key key;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {Key::Left, {224, 75}},   {Key::Right, {224, 77}},  {Key::Up, {224, 72}},     {Key::Down, {224, 80}},
        {Key::Home, {224, 71}},   {Key::End, {224, 79}},    {Key::PageUp, {224, 73}}, {Key::PageDown, {224, 81}},
        {Key::Insert, {224, 82}}, {Key::Delete, {224, 83}}, {Key::Enter, {13}},       {Key::Backspace, {8}},
        {Key::F1, {0, 59}},       {Key::F2, {0, 60}},       {Key::F3, {0, 61}},       {Key::F4, {0, 62}},
        {Key::F5, {0, 63}},       {Key::F6, {0, 64}},       {Key::F7, {0, 65}},       {Key::F8, {0, 66}},
        {Key::F9, {0, 67}},       {Key::F10, {0, 68}},      {Key::F11, {224, 133}},   {Key::F12, {224, 134}},
    };
    std::set<Key> named;
    for (const Case& c : cases) {
        EXPECT_EQ(codes(console::codes_of(c.key)), c.expected) << static_cast<int>(c.key);
        named.insert(c.key);
    }
    EXPECT_EQ(named.size(), console::kKeyCount) << "a named key without its expected codes here";
}

TEST(KeyCodes, TypedCharactersAsTheConsoleGaveThem) {
    struct Case {
        char32_t ch;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {U'\n', {13}}, {U'\r', {13}}, {127, {8}},
        {8, {8}},      {U'd', {'d'}}, {U'K', {75}},  // the same code as the left arrow's own
        {U'7', {'7'}}, {27, {27}},    {0, {}},       // would read as a two-code prefix
        {0xF1, {164}},                               // n with tilde: its code-page byte
        {0xE1, {160}}, {0xA1, {173}}, {0x4E2D, {}},  // a character the code page lacks
        {0x1F600, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(console::codes_of_character(c.ch)), c.expected) << "U+" << std::hex << static_cast<long>(c.ch);
    }
    // Each glyph of the code page above ASCII comes back as its byte.
    for (int byte = 128; byte < 256; ++byte) {
        const char32_t glyph = console::cp437_unicode(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(codes(console::codes_of_character(glyph)), std::vector<int>{byte}) << byte;
    }
}
