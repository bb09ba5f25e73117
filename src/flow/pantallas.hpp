#pragma once
// Small drawing helpers shared by the menus and the missions.
#include <string_view>

#include "console/operations.hpp"

namespace flow {

// A drawing or a text of several lines, each line with puts.
template <typename Lines>
void dibujar(const Lines& lines) {
    for (std::string_view line : lines) console::imprimir_linea(line);
}

// A menu box of double lines, 41 columns inside, indented two tabs.
void caja_arriba();
void caja_lado();
// The title after `antes` spaces, padded with spaces to the right edge.
void caja_titulo(int antes, std::string_view titulo);
void caja_abajo();

}  // namespace flow
