// Every byte the game writes has its code-page-437 glyph and a readable
// ASCII stand-in.
#include <gtest/gtest.h>

#include "console/cp437.hpp"

// Checks both lookups by byte: cp437_unicode against a sample of glyphs, cp437_ascii over all 256
// values.
TEST(Cp437, GlyphsOfTheBytesTheGameUses) {
    const std::pair<int, char32_t> table[] = {
        {3, U'\u2665'},   {31, U'\u25BC'},  {34, U'"'},       {43, U'+'},       {92, U'\\'},      {130, U'\u00E9'},
        {160, U'\u00E1'}, {162, U'\u00F3'}, {164, U'\u00F1'}, {173, U'\u00A1'}, {175, U'\u00BB'}, {179, U'\u2502'},
        {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'},
        {205, U'\u2550'}, {207, U'\u2567'}, {219, U'\u2588'}, {220, U'\u2584'}, {221, U'\u258C'}, {223, U'\u2580'},
        {241, U'\u00B1'}, {254, U'\u25A0'},
    };
    for (auto [byte, glyph] : table) {
        EXPECT_EQ(console::cp437_unicode(static_cast<std::uint8_t>(byte)), glyph) << byte;
    }
}

TEST(Cp437, StandInsArePrintableAsciiForEveryByte) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        char c = console::cp437_ascii(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(c >= 32 && c < 127) << b;
    }
    // Any printable character passes the range check, so these pin two results: 162 loses its
    // accent and a plain letter stays itself.
    EXPECT_EQ(console::cp437_ascii(162), 'o');
    EXPECT_EQ(console::cp437_ascii('A'), 'A');
}
