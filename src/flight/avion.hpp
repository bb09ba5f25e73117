#pragma once
// The player's plane: a three-line, seven-column sprite whose top-left cell
// is (ix, iy), and the explosion played when a recruit is lost.

namespace flight {

inline constexpr const char* avion_l1 = "   |   ";
inline constexpr const char* avion_l2 = ": |*| :";
inline constexpr const char* avion_l3 = "-*=0=*-";
inline constexpr const char* explosion_l1 = "*  *  *";
inline constexpr const char* explosion_l2 = " ***** ";
inline constexpr const char* explosion_l3 = "*  *  *";
inline constexpr const char* explosion_r1 = "   *   ";
inline constexpr const char* explosion_r2 = "  ***  ";
inline constexpr const char* explosion_r3 = "   *   ";
inline constexpr const char* borrar_avion = "       ";

inline constexpr int kEsperaExplosion = 380;

void dibujar_avion();
void borrar();
// Erase, move by (dx, dy), draw again.
void mover_avion(int dx, int dy);
// Two frames of 380 ms over the plane's cells, then the plane again.
void Explosion();

}  // namespace flight
