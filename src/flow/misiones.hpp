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

// Bounds on Rango that every rank passes: a mission open from the start, a
// state or an entry shown at any rank, a mission denied at any rank short
// of complete; and a bound no rank passes.
inline constexpr int kBelowEveryRank = INT_MIN;
inline constexpr int kAboveEveryRank = INT_MAX;

enum class Castigo {
    Corazon,  // one heart
    Recluta,  // one recruit
    Dinero,   // the row's `multa` in dollars
};

// The screen of a completed mission, when the menu chooses it again.
struct Informe {
    const char* color;                         // the whole screen's colour
    const char* titulo;                        // at (25, 9)
    std::span<const std::string_view> dibujo;  // under the title
};

// A history question, at (20, 4) and (20, 5).
struct Pregunta {
    const char* linea_1;
    const char* linea_2;  // nullptr: a one-line question
    int correcta;         // the year that earns the reward
};

struct Mision {
    // How the mission menu lists, opens and marks the mission.
    const char* entrada;  // the entry's text after "<n> - "
    int abierta_desde;    // can be started from this Rango
    int completa_sobre;   // complete when Rango is above this: "C O M P L E T A D A" under the entry
    int pendiente_sobre;  // "S I N  C O M P L E T A R" under the entry when Rango is above this
    bool con_estado;      // whether the menu shows a state text at all
    int listada_sobre;    // the entry is listed when Rango is above this

    // Briefing and orders.
    const char* titulo;                          // the briefing's heading, at (18, 2)
    std::span<const std::string_view> briefing;  // the briefing's text, over the world map
    const char* color_ordenes;                   // the screen's colour once the orders are answered
    const char* transmision;                     // the plane's radio line before the take-off drawing
    const char* base;                            // the base's reply under it
    // The pre-flight drawing; the last mission shows the title banner, a
    // line of 45 spaces and an empty line under its controls.
    std::span<const std::string_view> despegue;
    bool despegue_con_espacios;
    flight::Salida salida;  // the flight screen and how long the sortie lasts

    // Outcome.
    int denegada_desde;            // "MISSION DENEGADA!" when Rango is from this to completa_sobre
    const char* exito;             // at (20, 15) when the sortie completes the mission
    const char* ascenso;           // then on a new screen, at (20, 4)
    const char* insignia;          // the new rank's insignia, at (20, 6)
    const char* elogio;            // at (10, 10)
    const char* linea_recompensa;  // at (10, 12)
    int recompensa;                // dollars paid with that line
    const char* reprimenda;        // at (20, 7) on a retreat
    Castigo castigo;               // what the retreat costs
    int multa;                     // dollars, for Castigo::Dinero

    // Once complete.
    Informe informe;
    // The question the debriefing offers. The questions go strictly in the
    // table's order; a debriefing without one (the last) offers the
    // completion code instead, once every question has been asked.
    std::optional<Pregunta> pregunta;
};

// One mission per block, every field named, in the order of the struct. In
// the menu entries byte 241 is a plus-minus sign and 207 a currency sign; in
// the questions 164 is the n with a tilde of "ano".
// clang-format off
inline constexpr auto kMisiones = std::to_array<Mision>({
    {.entrada = "Mission +",
     .abierta_desde = kBelowEveryRank,
     .completa_sobre = 4,
     .pendiente_sobre = kBelowEveryRank,
     .con_estado = true,
     .listada_sobre = kBelowEveryRank,
     .titulo = "\tMission 1 - Ataque a Pearl Harbor\n\n",
     .briefing = dibujos::briefing_1,
     .color_ordenes = "03",
     .transmision = "\n\n\tTransmission: Aqui caza F2A Buffalo saliendo de base, cambio.",
     .base = "\n\n\tBase: Aqui base a F2A Buffalo buen viaje, cambio y corto.\n\n\n",
     .despegue = dibujos::despegue_1,
     .despegue_con_espacios = false,
     .salida = {.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5},
     .denegada_desde = kBelowEveryRank,
     .exito = "MISSION SUPERADA SOLDADO",
     .ascenso = "Has ascendido a SOLDADO RASO!",
     .insignia = "            <",
     .elogio = "Los Estados Unidos de america recompensan tus esfuerzos soldado!",
     .linea_recompensa = "          +150$",
     .recompensa = 150,
     .reprimenda = "Capitan: Retirarse es de cobardes NOVATO!",
     .castigo = Castigo::Corazon,
     .multa = 0,
     .informe = {.color = "34", .titulo = "MISSION COMPLETADA SOLDADO!", .dibujo = dibujos::bandera},
     .pregunta = Pregunta{.linea_1 = "En que a\xA4o se inicio la segunda guerra mundial?",
                          .linea_2 = nullptr,
                          .correcta = 1939}},
    {.entrada = "Mission \xF1",
     .abierta_desde = 5,
     .completa_sobre = 14,
     .pendiente_sobre = 5,
     .con_estado = true,
     .listada_sobre = kBelowEveryRank,
     .titulo = "\tMission 2 - Abriendo paso en el Atlantico\n\n",
     .briefing = dibujos::briefing_2,
     .color_ordenes = "04",
     .transmision = "\n\n\tTransmission: Aqui bombardero N121PP llegando a objetivo, cambio.",
     .base = "\n\n\tBase: Aqui base a N121PP luz verde contra objetivo, cambio y corto.\n\n\n",
     .despegue = dibujos::despegue_2,
     .despegue_con_espacios = false,
     .salida = {.color = "04", .columna = 71, .etiqueta = "URSS", .limite = 15},
     .denegada_desde = 5,
     .exito = "MISSION SUPERADA CAMARADA",
     .ascenso = "Has ascendido a CABO!",
     .insignia = "            <<",
     .elogio = "Bien hecho Camarada, el pueblo te pagara por ello!",
     .linea_recompensa = "          +100$",
     .recompensa = 100,
     .reprimenda = "Mariscal: Camarada la retirada lleva al fusilamiento!",
     .castigo = Castigo::Recluta,
     .multa = 0,
     .informe = {.color = "C0", .titulo = "MISSION COMPLETADA CAMARADA!", .dibujo = dibujos::hoz_y_martillo},
     .pregunta = Pregunta{.linea_1 = "En que a\xA4o termino la segunda guerra mundial?",
                          .linea_2 = nullptr,
                          .correcta = 1945}},
    {.entrada = "Mission \xF1",
     .abierta_desde = 15,
     .completa_sobre = 24,
     .pendiente_sobre = 14,
     .con_estado = true,
     .listada_sobre = kBelowEveryRank,
     .titulo = "\tMission 3 - Din Don STALIN\n\n",
     .briefing = dibujos::briefing_3,
     .color_ordenes = "F0",
     .transmision = "\n\n\tTransmission: Aqui Ju-87D saliendo de base, cambio.",
     .base = "\n\n\tBase: Aqui base a Ju-87D buen viaje, cambio y corto.\n\n\n",
     .despegue = dibujos::despegue_3,
     .despegue_con_espacios = false,
     .salida = {.color = "F0", .columna = 71, .etiqueta = "NAZI", .limite = 25},
     .denegada_desde = 15,
     .exito = "MISSION SUPERADA ROTTENFUHRER",
     .ascenso = "Has ascendido a CABO MAYOR!",
     .insignia = "            <<=",
     .elogio = "El Fuhrer recompensa tus esfuerzos con una cruz de hierro.",
     .linea_recompensa = "           +50$",
     .recompensa = 50,
     .reprimenda = "Obersturmfuhrer: Tu retirada sera sancionada escoria!",
     .castigo = Castigo::Dinero,
     .multa = 200,
     .informe = {.color = "F0", .titulo = "HI FULHER!", .dibujo = dibujos::escudo},
     .pregunta = Pregunta{.linea_1 = "En que a\xA4o de la segunda guerra mundial",
                          .linea_2 = "Alemania tomo Francia?",
                          .correcta = 1940}},
    {.entrada = "Lidera tu ejercito \xCF",
     .abierta_desde = 25,
     .completa_sobre = 99,
     .pendiente_sobre = kAboveEveryRank,
     .con_estado = false,
     .listada_sobre = 24,
     .titulo = "\tMission 4 - Lidera tu ejercito!\n\n",
     .briefing = dibujos::briefing_4,
     .color_ordenes = "F0",
     .transmision = "\n\n\tControles\n",
     .base = "\n\n\tDISPARO: BASICO 'D'    MISIL 'F'\n\n\n",
     .despegue = dibujos::titulo,
     .despegue_con_espacios = true,
     .salida = {.color = "E0", .columna = 71, .etiqueta = "SCORE", .limite = 100},
     .denegada_desde = 25,
     .exito = "\xAD" "HAS CONQUISTADO EL MUNDO!",
     .ascenso = "Has ascendido a COMANDANTE!",
     .insignia = "          \xB3 * \xB3",
     .elogio = "RECOMPENSA POR FINALIZAR EL JUEGO...",
     .linea_recompensa = "           +100.000$",
     .recompensa = 100000,
     .reprimenda = "VOLTARA: Tu retirada sera sancionada!",
     .castigo = Castigo::Dinero,
     .multa = 100,
     .informe = {.color = "F0",
                 .titulo = "HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!",
                 .dibujo = dibujos::mapa_mundi},
     .pregunta = std::nullopt},
});
// clang-format on

// Briefing, orders and then the sortie or the retreat; back to the menu.
void jugar_mision(const Mision& m);

}  // namespace flow
