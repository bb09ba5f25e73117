#pragma once
// The console's 16 colours, by the palette digit that COLOR takes (0 to F),
// as the console showed them. Every front end takes its colours from here:
// the page paints these, the terminal picks its own colour of the same
// number and decides between plain and reverse video by their brightness,
// and the Windows console's attributes show them.
#include <array>
#include <cstdint>

namespace console {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The digit's bits are the console's: 1 blue, 2 green, 4 red, 8 bright.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0x80},  // 1 blue
    {0x00, 0x80, 0x00},  // 2 green
    {0x00, 0x80, 0x80},  // 3 aqua
    {0x80, 0x00, 0x00},  // 4 red
    {0x80, 0x00, 0x80},  // 5 purple
    {0x80, 0x80, 0x00},  // 6 yellow
    {0xC0, 0xC0, 0xC0},  // 7 white
    {0x80, 0x80, 0x80},  // 8 grey
    {0x00, 0x00, 0xFF},  // 9 light blue
    {0x00, 0xFF, 0x00},  // A light green
    {0x00, 0xFF, 0xFF},  // B light aqua
    {0xFF, 0x00, 0x00},  // C light red
    {0xFF, 0x00, 0xFF},  // D light purple
    {0xFF, 0xFF, 0x00},  // E light yellow
    {0xFF, 0xFF, 0xFF},  // F bright white
}};

// How bright a colour looks, 0 to 255 (the luma of television's weights).
constexpr int luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

}  // namespace console
