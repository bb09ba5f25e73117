/*
 * Runs the mission menu as a loop: each pass checks recruits and hearts, redraws the status bar
 * and the list, then reads a choice and acts on it, until 12 is given. Which missions are listed,
 * marked, playable or complete is not stored but worked out from registro.Rango and the bounds in
 * kMisiones. A sortie or debriefing runs inside the pass, so the next pass shows what it changed
 * in registro.
 */
#include "flow/menu_misiones.hpp"

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flow/estado.hpp"
#include "flow/informes.hpp"
#include "flow/misiones.hpp"
#include "flow/pantallas.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

constexpr int kSalir = 12;
// With twelve rows, 12 would both choose the last mission and end the loop.
static_assert(kMisiones.size() < static_cast<std::size_t>(kSalir), "the way out is no mission's number");

void entradas() {
    for (std::size_t i = 0; i < kMisiones.size(); ++i) {
        const Mision& m = kMisiones[i];
        // At Rango 10, mission 1 is complete (above 4), mission 2 incomplete (above 5, not above
        // 14), mission 3 has no mark and mission 4 is not listed.
        const int r = registro.Rango;
        if (r <= m.listada_sobre) continue;
        imprimir("\t\t%d - %s\n\n", static_cast<int>(i + 1), m.entrada);
        if (m.con_estado) {
            if (r > m.completa_sobre) {
                imprimir("\t\t\t C O M P L E T A D A ");
            } else if (r > m.pendiente_sobre) {
                imprimir("\t\t\t S I N  C O M P L E T A R ");
            }
        }
        imprimir_linea("\t\t\n");
    }
    imprimir("\t\t12 - SALIR DEL MENU %c\n", 175);
    imprimir("\n");
    imprimir(" %c Elegir missi%cn\n", 254, 162);
    imprimir("\n");
}

// A completed mission opens its debriefing; an open one starts; a closed
// one, like any unlisted choice, does nothing.
void elegir(int eleccion) {
    // Turning 0 away here keeps the index below from wrapping round to a huge value.
    if (eleccion < 1 || static_cast<std::size_t>(eleccion) > kMisiones.size()) return;
    const auto i = static_cast<std::size_t>(eleccion - 1);
    const Mision& m = kMisiones[i];
    // Tested first, because a completed mission also passes the test for an open one.
    if (registro.Rango > m.completa_sobre) {
        informe(i);
    } else if (registro.Rango >= m.abierta_desde) {
        jugar_mision(m);
    }
}

}  // namespace

void menu_misiones() {
    do {
        if (registro.Num_vidas == 0) {
            imprimir("ATENCION: No tienes mas reclutas, compra bonos de guerra.");
            return;
        }
        // A recruit whose hearts ran out outside a flight is replaced here.
        if (registro.Corazones == 0) {
            --registro.Num_vidas;
            campaign::vidas(registro.Num_vidas);
            registro.Corazones = 3;
            campaign::Barra_salud(3);
        }
        campaign::vidas(registro.Num_vidas);
        campaign::Barra_salud(registro.Corazones);
        campaign::nivel(registro.Rango);
        campaign::sueldobase(registro.Sueldo);
        descartar_entrada();
        imprimir_linea("\n");
        descartar_entrada();
        color("0A");

        imprimir("\n");
        caja_arriba();
        caja_titulo(13, "M I S S I O N");
        caja_abajo();
        imprimir("\n");
        entradas();

        imprimir("   ");
        leer_numero(flujo.mision);
        imprimir("\n");
        descartar_entrada();
        limpiar();
        elegir(flujo.mision);
    } while (flujo.mision != kSalir);
}

}  // namespace flow
