#pragma once
// The enemy bands as the game was drawn up, written out by hand: which slots
// take part at each rank, with which glyph, in which order they are drawn
// and hidden, and whether the missile flies in them. The flight tests check
// the screen against these, never against the game's own table, so a slip
// in that table cannot agree with itself.
#include <array>
#include <cstdint>
#include <vector>

namespace flight_test {

struct ExpectedBand {
    int from, to;  // rank points, inclusive
    bool missile;
    // Glyph byte of slots 1 to 13; 0 for a slot that sits out.
    std::array<std::uint8_t, 13> glyph;
    std::vector<int> drawing;  // slot numbers in drawing order
    std::vector<int> hiding;   // slot numbers in the order they are blanked
};

// 219 is the full block, 221 the half block, 31 the falling triangle.
// Laid out as a table: a column per slot.
// clang-format off
inline const std::array<ExpectedBand, 4> kExpectedBands = {{
    // slot:             1    2    3    4    5    6    7    8    9   10   11   12   13
    {0, 5, false, {219, 219, 219, 219, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {1, 2, 3, 4},
     {1, 2, 3, 4}},
    {6, 15, true, {219, 221, 221, 221, 219, 219, 221, 0, 0, 0, 0, 0, 0},
     {1, 5, 6, 7, 2, 3, 4},
     {1, 5, 6, 7, 2, 3, 4}},
    {16, 25, false, {219, 31, 219, 219, 219, 31, 31, 31, 31, 31, 0, 0, 0},
     {1, 5, 6, 7, 2, 8, 9, 10, 4, 3},
     {1, 5, 6, 7, 2, 3, 4, 8, 9, 10}},
    {26, 100, true, {219, 221, 219, 219, 219, 31, 221, 221, 31, 31, 31, 219, 219},
     {1, 5, 6, 7, 2, 8, 9, 10, 4, 3, 11, 12, 13},
     {1, 5, 6, 7, 2, 3, 4, 8, 9, 10, 11, 12, 13}},
}};
// clang-format on

// The band of these rank points, or nullptr outside 0..100.
inline const ExpectedBand* expected_band(int rango) {
    for (const ExpectedBand& b : kExpectedBands) {
        if (rango >= b.from && rango <= b.to) return &b;
    }
    return nullptr;
}

inline std::uint8_t glyph_of(const ExpectedBand& b, int slot) { return b.glyph[static_cast<std::size_t>(slot - 1)]; }

}  // namespace flight_test
