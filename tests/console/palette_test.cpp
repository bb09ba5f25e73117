// The console's colours, the one table every front end draws with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/palette.hpp"

namespace {

std::string hex(console::Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

}  // namespace

TEST(Palette, TheConsolesSixteenColoursByDigit) {
    const char* const expected[16] = {
        "#000000", "#000080", "#008000", "#008080", "#800000", "#800080", "#808000", "#c0c0c0",
        "#808080", "#0000ff", "#00ff00", "#00ffff", "#ff0000", "#ff00ff", "#ffff00", "#ffffff",
    };
    for (int d = 0; d < 16; ++d) EXPECT_EQ(hex(console::kPalette[static_cast<std::size_t>(d)]), expected[d]) << d;
}

// A terminal without colours shows a screen whose text is darker than its
// background in reverse video: so every colour the game sets must read.
TEST(Palette, BrightnessTellsDarkTextOnALightScreen) {
    struct Case {
        const char* colour;  // as COLOR takes it: background, foreground
        bool dark_on_light;
    };
    const Case cases[] = {
        {"07", false}, {"0A", false}, {"0C", false}, {"0F", false}, {"03", false}, {"04", false},
        {"F0", true},  {"E0", true},  {"C0", true},  {"A0", true},  {"34", true},
    };
    for (const Case& c : cases) {
        const auto digit = [](char ch) { return static_cast<std::size_t>(ch <= '9' ? ch - '0' : ch - 'A' + 10); };
        const int back = console::luma(console::kPalette[digit(c.colour[0])]);
        const int fore = console::luma(console::kPalette[digit(c.colour[1])]);
        EXPECT_EQ(back > fore, c.dark_on_light) << c.colour;
    }
    EXPECT_EQ(console::luma({0, 0, 0}), 0);
    EXPECT_EQ(console::luma({255, 255, 255}), 255);
}
