#pragma once
// The four missions: one table of what sets them apart, one routine that
// plays any of them.
#include <array>
#include <span>
#include <string_view>

#include "flight/despegar.hpp"

namespace flow {

enum class Castigo {
    Corazon,    // one heart
    Recluta,    // one recruit
    Dinero200,  // 200 dollars
    Dinero100,  // 100 dollars
};

struct Mision {
    // When the mission menu lists, opens and marks the mission.
    int abierta_desde;    // can be started from this Rango
    int completa_sobre;   // complete when Rango is above this
    int pendiente_sobre;  // "sin completar" shown when Rango is above this
    bool con_estado;      // whether the menu shows a state text at all
    int listada_sobre;    // the entry is listed when Rango is above this

    // Briefing and orders.
    const char* titulo;
    std::span<const std::string_view> briefing;
    const char* color_ordenes;
    const char* transmision;
    const char* base;
    // The pre-flight drawing; the last mission shows the title banner, a
    // line of 45 spaces and an empty line under its controls.
    std::span<const std::string_view> despegue;
    bool despegue_con_espacios;
    flight::Salida salida;

    // Outcome.
    int denegada_desde;  // denied when Rango is from this to completa_sobre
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
