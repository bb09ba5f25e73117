#pragma once
// A sortie: the flight screen, then flight ticks until the rank passes the
// mission's limit or the recruits are gone.

namespace flight {

// What sets one mission's sortie apart.
struct Salida {
    const char* color;     // the flight screen's colour code
    int columna;           // the column of the label, on row 3
    const char* etiqueta;  // the faction label over the status bar ("USA" ...)
    int limite;            // the sortie goes on while Rango <= limite
};

void despegar(const Salida& salida);

}  // namespace flight
