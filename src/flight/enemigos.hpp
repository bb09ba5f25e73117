#pragma once
// The enemy table and the bands that bring its slots into play.
//
// Thirteen slots, numbered 1..13 in the order the game stores and moves
// them, each a (column, row) cell. Every slot falls on every tick for the
// whole run, active or not; a band only says which slots are drawn, which
// can be shot back to the top, and with which glyph. Slots that are not
// active keep falling far below the window, unseen, and still count in the
// crash test.
#include <array>
#include <cstdint>
#include <vector>

namespace flight {

inline constexpr int kSlots = 13;

struct Enemigo {
    int x;  // column
    int y;  // row
};

using TablaEnemigos = std::array<Enemigo, kSlots>;

// Where each slot starts a program run.
inline constexpr TablaEnemigos kEnemigosIniciales = {{
    {12, 8},
    {17, 12},
    {58, 6},
    {70, 9},
    {18, 11},
    {19, 13},
    {20, 14},
    {13, 9},
    {18, 14},
    {54, 24},
    {70, 22},
    {3, 29},
    {50, 3},
}};

struct Banda {
    int desde;  // first rank point of the band
    int hasta;  // last, inclusive
    bool con_misil;
    // Glyph byte of each slot (index slot - 1); 0 when the slot sits out.
    std::array<std::uint8_t, kSlots> glifo;
    // Slot numbers in drawing order: a later slot's glyph wins a shared cell.
    std::vector<int> orden_dibujo;
    // Slot numbers in the order their cells are blanked.
    std::vector<int> orden_ocultar;
};

// The band of these rank points, or nullptr outside 0..100 (no slot active).
const Banda* banda(int rango);

// The crash test's order: slot 2 is tested twice, as the game always did.
inline constexpr std::array<int, 14> kOrdenChoque = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

}  // namespace flight
