#pragma once
// What the player typed at the prompts, kept for the whole run: an entry
// that is not a number leaves the value last given at that same prompt.
// The start values match no option.
#include <array>

namespace flow {

struct Flujo {
    int eleccion = 0;                   // main menu
    int mision = 0;                     // mission menu
    int orden = 0;                      // orders, shared by the four missions
    std::array<int, 4> respuesta{};     // the offer of each debriefing
    std::array<int, 3> contestacion{};  // the answer to each question
    int preguntas = 0;                  // questions asked in this run
};

inline Flujo flujo;

}  // namespace flow
