#include "flight/avion.hpp"

#include "console/operations.hpp"
#include "flight/vuelo.hpp"

namespace flight {

namespace {

// Each line after its own gotoxy: puts ends a line with a newline that
// would send the next one to column 0.
void sprite(const char* l1, const char* l2, const char* l3) {
    const char* lines[] = {l1, l2, l3};
    for (int i = 0; i < 3; ++i) {
        console::gotoxy(vuelo.ix, vuelo.iy + i);
        console::imprimir_linea(lines[i]);
    }
}

}  // namespace

void dibujar_avion() { sprite(avion_l1, avion_l2, avion_l3); }

void borrar() { sprite(borrar_avion, borrar_avion, borrar_avion); }

void mover_avion(int dx, int dy) {
    borrar();
    vuelo.ix += dx;
    vuelo.iy += dy;
    dibujar_avion();
}

void Explosion() {
    sprite(explosion_l1, explosion_l2, explosion_l3);
    console::esperar(kEsperaExplosion);
    sprite(explosion_r1, explosion_r2, explosion_r3);
    console::esperar(kEsperaExplosion);
    dibujar_avion();
}

}  // namespace flight
