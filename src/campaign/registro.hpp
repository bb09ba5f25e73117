#pragma once
// The campaign record: one campaign lives for the whole program run and is
// never saved. A new run starts it afresh, with the rest of the run's state,
// through flow::nueva_partida.

namespace campaign {

struct Registro {
    int Sueldo = 100;   // dollars; retreat penalties may take it below zero
    int Num_vidas = 3;  // recruits: the player's lives
    int Corazones = 3;  // hearts of the current recruit, 0 to 3
    int Rango = 0;      // rank points: rank label, enemy band, open missions
    // The distance, one more before every flight tick of every mission and
    // never reset in a run: despite its name, not mission 1's alone.
    int Km_miss1 = 0;
};

inline Registro registro;

// Money arithmetic; the caller stores the result back into Sueldo.
inline int bono(int a, int b) { return a - b; }
inline int recompensa(int a, int b) { return a + b; }

}  // namespace campaign
