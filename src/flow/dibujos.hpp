#pragma once
// The game's pictures and mission briefings, as plain data. Each element is
// one screen line without its line break: the game writes it with
// imprimir_linea, which adds the break. The array sizes are the line counts.
//
// The console is 80 columns wide and a line that reaches the last column
// wraps, leaving an empty line after it; so no line, once its tabs (a stop
// every 8 columns) are expanded from the column where it is written, goes
// past column 79.
#include <array>
#include <string_view>

namespace flow::dibujos {

// The title banner, two tabs in.
extern const std::array<std::string_view, 9> titulo;
// The fighter under the title: 74 columns wide, from column 0.
extern const std::array<std::string_view, 13> avion;

// The globe at the right of the main menu. Line i is written right after the
// text of the menu's row i, and brings its own one or two tabs and the spaces
// that take it from there to the globe's column.
extern const std::array<std::string_view, 16> globo;

// The world map, 20 lines of at most 73 columns, seven spaces in, drawn
// only with : . , ' and `.
extern const std::array<std::string_view, 20> mapa_mundi;

// The pictures shown before take-off in missions 1 to 3.
extern const std::array<std::string_view, 25> despegue_1;
extern const std::array<std::string_view, 22> despegue_2;
extern const std::array<std::string_view, 9> despegue_3;

// Debriefing emblems: the flag (two tabs in), the hammer and sickle beside a
// star (two tabs in) and the shield (three tabs in).
extern const std::array<std::string_view, 13> bandera;
extern const std::array<std::string_view, 11> hoz_y_martillo;
extern const std::array<std::string_view, 12> escudo;

// The briefings of missions 1 to 4, each line one space in.
extern const std::array<std::string_view, 6> briefing_1;
extern const std::array<std::string_view, 7> briefing_2;
extern const std::array<std::string_view, 10> briefing_3;
extern const std::array<std::string_view, 7> briefing_4;

}  // namespace flow::dibujos
