/*
 * Builds each row of a menu box as one string and writes it whole, so that both edges line up.
 */
#include "flow/pantallas.hpp"

#include <string>

namespace flow {

namespace {

constexpr int kAncho = 41;

void borde(int izquierda, int relleno, int derecha) {
    std::string line = "\t\t";
    line.push_back(static_cast<char>(izquierda));
    line.append(kAncho, static_cast<char>(relleno));
    line.push_back(static_cast<char>(derecha));
    console::imprimir_linea(line);
}

}  // namespace

void caja_arriba() { borde(201, 205, 187); }
void caja_lado() { borde(186, ' ', 186); }
void caja_abajo() { borde(200, 205, 188); }

// `antes` plus the title's length must not exceed 41, or the unsigned padding count wraps. With 13
// and a 13-character title, 15 spaces follow.
void caja_titulo(int antes, std::string_view titulo) {
    std::string line = "\t\t\xBA";
    line.append(static_cast<std::size_t>(antes), ' ');
    line += titulo;
    line.append(static_cast<std::size_t>(kAncho - antes) - titulo.size(), ' ');
    line += "\xBA";
    console::imprimir_linea(line);
}

}  // namespace flow
