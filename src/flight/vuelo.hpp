#pragma once
// The flight's state: it lives for the whole program run and carries over
// from one sortie to the next; only a new sortie puts the plane back at its
// start. A new run starts it afresh, enemy sequence included, through
// flow::nueva_partida.
#include <cstdint>

#include "flight/enemigos.hpp"
#include "flight/generador.hpp"

namespace flight {

struct Vuelo {
    // The plane's top-left cell; its nose is at (ix + 3, iy).
    int ix = 40;
    int iy = 19;

    TablaEnemigos enemigos = kEnemigosIniciales;

    // The bullet: in flight or at rest on the nose. Its row is an offset
    // from iy, so a climb of the plane carries a flying bullet up with it.
    bool disparo = false;
    int dd = 0;  // row offset from iy, 0 or negative
    int xb = 0;  // plane column it was fired from; its column is xb + 3
    // The missile, likewise, in column xm + 5.
    bool misil = false;
    int dm = 0;
    int xm = 0;

    // Counts since the last rank step: one per return of slot 1, plus one
    // on the first tick of a run, since condicion starts false.
    int repeticion = 0;
    bool condicion = false;

    std::uint32_t semilla = kSemillaInicial;
};

inline Vuelo vuelo;

}  // namespace flight
