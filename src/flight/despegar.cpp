#include "flight/despegar.hpp"

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flight/avion.hpp"
#include "flight/jugar.hpp"
#include "flight/vuelo.hpp"

namespace flight {

void despegar(const Salida& salida) {
    campaign::Registro& r = campaign::registro;
    console::limpiar();
    console::color(salida.color);

    campaign::vidas(r.Num_vidas);
    campaign::Barra_salud(r.Corazones);
    console::gotoxy(35, 1);
    campaign::nivel(r.Rango);
    console::gotoxy(salida.columna, 3);
    console::imprimir("%s", salida.etiqueta);

    // Only the plane starts afresh: enemies, projectiles and counters carry
    // over from the last sortie.
    vuelo.ix = 40;
    vuelo.iy = 19;
    dibujar_avion();

    // The distance is never reset: it counts across every sortie of a run.
    while (r.Num_vidas > 0 && r.Rango <= salida.limite) {
        ++r.Km_miss1;
        campaign::kilometros(r.Km_miss1);
        jugar();
    }
}

}  // namespace flight
