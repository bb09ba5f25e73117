#pragma once
// A run's state: the campaign record, the flight and the values typed at the
// prompts. As the game was designed, it is global and lives for the whole
// run; this is the one place that starts all of it afresh, for the program
// and for every test that plays a new game.
#include "campaign/registro.hpp"
#include "flight/vuelo.hpp"
#include "flow/estado.hpp"

namespace flow {

inline void nueva_partida() {
    campaign::registro = {};
    flight::vuelo = {};
    flujo = {};
}

}  // namespace flow
