#pragma once
// One tick of the flight, the heart of the game.

namespace flight {

inline constexpr int kEsperaTick = 70;
inline constexpr int kFilaTope = 4;        // projectiles stop, enemies return here
inline constexpr int kFilaFondo = 20;      // an enemy past this row returns
inline constexpr int kColumnaMinima = 4;   // the left arrow stops here
inline constexpr int kColumnaMaxima = 69;  // the right arrow moves only up to here
inline constexpr int kCuentasPorPaso = 8;  // returns of slot 1 per rank step
inline constexpr int kPagaPorPaso = 10;    // dollars per rank step

// Draws the projectiles and enemies, waits 70 ms, moves everything on by one
// row, takes at most one key code, tests crashes and counts toward the next
// rank step, in the fifteen steps the game has always taken.
void jugar();

// A random column from 6 to 75: rand() % 70 + 6.
int columna_aleatoria();

}  // namespace flight
