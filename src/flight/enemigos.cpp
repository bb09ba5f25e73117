#include "flight/enemigos.hpp"

namespace flight {

namespace {

constexpr std::uint8_t B = 219;  // full block
constexpr std::uint8_t H = 221;  // half block
constexpr std::uint8_t T = 31;   // falling triangle
constexpr std::uint8_t _ = 0;    // not in this band

// Laid out as a table: a column per slot.
// clang-format off
const std::array<Banda, 4> kBandas = {{
    // slot:           1  2  3  4  5  6  7  8  9 10 11 12 13
    {0, 5, false, {B, B, B, B, _, _, _, _, _, _, _, _, _},
     {1, 2, 3, 4},
     {1, 2, 3, 4}},
    {6, 15, true, {B, H, H, H, B, B, H, _, _, _, _, _, _},
     {1, 5, 6, 7, 2, 3, 4},
     {1, 5, 6, 7, 2, 3, 4}},
    {16, 25, false, {B, T, B, B, B, T, T, T, T, T, _, _, _},
     {1, 5, 6, 7, 2, 8, 9, 10, 4, 3},
     {1, 5, 6, 7, 2, 3, 4, 8, 9, 10}},
    {26, 100, true, {B, H, B, B, B, T, H, H, T, T, T, B, B},
     {1, 5, 6, 7, 2, 8, 9, 10, 4, 3, 11, 12, 13},
     {1, 5, 6, 7, 2, 3, 4, 8, 9, 10, 11, 12, 13}},
}};
// clang-format on

}  // namespace

const Banda* banda(int rango) {
    for (const Banda& b : kBandas) {
        if (rango >= b.desde && rango <= b.hasta) return &b;
    }
    return nullptr;
}

}  // namespace flight
