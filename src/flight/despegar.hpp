#pragma once
// A sortie: the flight screen, then flight ticks until the rank passes the
// mission's limit or the recruits are gone.

namespace flight {

struct Salida {
    const char* color;  // colour code of the flight screen
    int columna;        // column of the faction label on row 3
    const char* etiqueta;
    int limite;  // the sortie goes on while Rango <= limite
};

void despegar(const Salida& salida);

}  // namespace flight
