#pragma once
// The four missions: one table of what sets them apart, one routine that
// plays any of them.
#include <array>
#include <string_view>

#include "flight/despegar.hpp"

namespace flow {

enum class Castigo {
    Corazon,     // one heart
    Recluta,     // one recruit
    Dinero200,   // 200 dollars
    Dinero100,   // 100 dollars
};

struct Mision {
    // When the mission menu lists, opens and marks the mission.
    int abierta_desde;      // can be started from this Rango
    int completa_sobre;     // complete when Rango is above this
    int pendiente_sobre;    // "sin completar" shown when Rango is above this
    bool con_estado;        // whether the menu shows a state text at all
    int listada_sobre;      // the entry is listed when Rango is above this

    // Briefing and orders.
    const char* titulo;
    int briefing;           // which of the four briefings
    const char* color_ordenes;
    const char* transmision;
    const char* base;
    int despegue;           // which pre-flight drawing (4: the controls)
    flight::Salida salida;

    // Outcome.
    int denegada_desde;     // denied when Rango is from this to completa_sobre
    const char* exito;
    const char* ascenso;
    const char* insignia;
    const char* elogio;
    const char* linea_recompensa;
    int recompensa;
    const char* reprimenda;
    Castigo castigo;
};

// Missions 1 to 4, at index 0 to 3.
const std::array<Mision, 4>& misiones();

// Briefing, orders and then the sortie or the retreat; back to the menu.
void jugar_mision(const Mision& m);

}  // namespace flow
