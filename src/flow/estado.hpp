#pragma once
// What the player typed at the prompts, kept for the whole run: an entry
// that is not a number leaves the value last given at that same prompt.
// The start values match no option.
#include <array>

#include "flow/misiones.hpp"

namespace flow {

struct Flujo {
    int eleccion = 0;  // main menu
    int mision = 0;    // mission menu
    int orden = 0;     // orders, shared by all the missions
    // One per row of the mission table: the reply to its debriefing's offer
    // of a question ("1 - SI", "2 - NO"), and the answer to the question
    // itself (a year).
    std::array<int, kMisiones.size()> respuesta_oferta{};
    std::array<int, kMisiones.size()> respuesta_pregunta{};
    int preguntas = 0;  // questions asked in this run
};

inline Flujo flujo;

}  // namespace flow
