#pragma once
// The campaign's shape: one row per mission, in the order they are flown,
// with everything that sets a mission apart, from its entry in the mission
// menu to the question its debriefing offers; and one routine that plays any
// of them. The number of missions is the table's size: the menu offers
// choice n for row n - 1, and the prompts keep one value per row.
#include <array>
#include <climits>
#include <optional>
#include <span>
#include <string_view>

#include "flight/despegar.hpp"
#include "flow/dibujos.hpp"

namespace flow {

enum class Castigo {
    Corazon,  // one heart
    Recluta,  // one recruit
    Dinero,   // the row's `multa` in dollars
};

// The screen of a completed mission, when the menu chooses it again.
struct Informe {
    const char* color;
    const char* titulo;  // at (25, 9)
    std::span<const std::string_view> dibujo;
};

// A history question, at (20, 4) and (20, 5).
struct Pregunta {
    const char* linea_1;
    const char* linea_2;  // nullptr: a one-line question
    int correcta;
};

struct Mision {
    // How the mission menu lists, opens and marks the mission.
    const char* entrada;  // the entry's text after "<n> - "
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
    int multa;  // dollars, for Castigo::Dinero

    // Once complete.
    Informe informe;
    // The question the debriefing offers. The questions go strictly in the
    // table's order; a debriefing without one (the last) offers the
    // completion code instead, once every question has been asked.
    std::optional<Pregunta> pregunta;
};

// One mission per block, in the order of its fields. In the menu entries
// byte 241 is a plus-minus sign and 207 a currency sign; in the questions
// 164 is the n with a tilde of "ano".
// clang-format off
inline constexpr auto kMisiones = std::to_array<Mision>({
    {"Mission +", INT_MIN, 4, INT_MIN, true, INT_MIN,
     "\tMission 1 - Ataque a Pearl Harbor\n\n", dibujos::briefing_1, "03",
     "\n\n\tTransmission: Aqui caza F2A Buffalo saliendo de base, cambio.",
     "\n\n\tBase: Aqui base a F2A Buffalo buen viaje, cambio y corto.\n\n\n", dibujos::despegue_1, false,
     {"03", 72, "USA", 5},
     INT_MIN, "MISSION SUPERADA SOLDADO", "Has ascendido a SOLDADO RASO!", "            <",
     "Los Estados Unidos de america recompensan tus esfuerzos soldado!", "          +150$", 150,
     "Capitan: Retirarse es de cobardes NOVATO!", Castigo::Corazon, 0,
     {"34", "MISSION COMPLETADA SOLDADO!", dibujos::bandera},
     Pregunta{"En que a\xA4o se inicio la segunda guerra mundial?", nullptr, 1939}},
    {"Mission \xF1", 5, 14, 5, true, INT_MIN,
     "\tMission 2 - Abriendo paso en el Atlantico\n\n", dibujos::briefing_2, "04",
     "\n\n\tTransmission: Aqui bombardero N121PP llegando a objetivo, cambio.",
     "\n\n\tBase: Aqui base a N121PP luz verde contra objetivo, cambio y corto.\n\n\n", dibujos::despegue_2, false,
     {"04", 71, "URSS", 15},
     5, "MISSION SUPERADA CAMARADA", "Has ascendido a CABO!", "            <<",
     "Bien hecho Camarada, el pueblo te pagara por ello!", "          +100$", 100,
     "Mariscal: Camarada la retirada lleva al fusilamiento!", Castigo::Recluta, 0,
     {"C0", "MISSION COMPLETADA CAMARADA!", dibujos::hoz_y_martillo},
     Pregunta{"En que a\xA4o termino la segunda guerra mundial?", nullptr, 1945}},
    {"Mission \xF1", 15, 24, 14, true, INT_MIN,
     "\tMission 3 - Din Don STALIN\n\n", dibujos::briefing_3, "F0",
     "\n\n\tTransmission: Aqui Ju-87D saliendo de base, cambio.",
     "\n\n\tBase: Aqui base a Ju-87D buen viaje, cambio y corto.\n\n\n", dibujos::despegue_3, false,
     {"F0", 71, "NAZI", 25},
     15, "MISSION SUPERADA ROTTENFUHRER", "Has ascendido a CABO MAYOR!", "            <<=",
     "El Fuhrer recompensa tus esfuerzos con una cruz de hierro.", "           +50$", 50,
     "Obersturmfuhrer: Tu retirada sera sancionada escoria!", Castigo::Dinero, 200,
     {"F0", "HI FULHER!", dibujos::escudo},
     Pregunta{"En que a\xA4o de la segunda guerra mundial", "Alemania tomo Francia?", 1940}},
    {"Lidera tu ejercito \xCF", 25, 99, INT_MAX, false, 24,
     "\tMission 4 - Lidera tu ejercito!\n\n", dibujos::briefing_4, "F0",
     "\n\n\tControles\n",
     "\n\n\tDISPARO: BASICO 'D'    MISIL 'F'\n\n\n", dibujos::titulo, true,
     {"E0", 71, "SCORE", 100},
     25, "\xAD" "HAS CONQUISTADO EL MUNDO!", "Has ascendido a COMANDANTE!", "          \xB3 * \xB3",
     "RECOMPENSA POR FINALIZAR EL JUEGO...", "           +100.000$", 100000,
     "VOLTARA: Tu retirada sera sancionada!", Castigo::Dinero, 100,
     {"F0", "HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!", dibujos::mapa_mundi},
     std::nullopt},
});
// clang-format on

// Briefing, orders and then the sortie or the retreat; back to the menu.
void jugar_mision(const Mision& m);

}  // namespace flow
