/*
 * Runs the game from the title screen to the farewell, with the main menu as a loop between them.
 * Each pass draws the menu, reads a choice into flujo, clears the screen and carries the choice
 * out, so whatever an option prints appears above the next menu. Money and recruits live in
 * registro, shared with the missions.
 */
#include "flow/programa.hpp"

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flow/dibujos.hpp"
#include "flow/estado.hpp"
#include "flow/menu_misiones.hpp"
#include "flow/pantallas.hpp"
#include "flow/partida.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

constexpr int kSalir = 5;

void titulo() {
    imprimir_linea("\n\n");
    color("F0");
    dibujar(dibujos::titulo);
    imprimir_linea("                                  ");
    dibujar(dibujos::avion);
    esperar(4000);
    limpiar();
}

// Each option line goes on with one line of the globe at its right.
void menu() {
    // The globe's lines carry spacing that fits the text at their left, so changing an option's
    // length shifts the globe on that row. The rows below use g[0] to g[15] once each, in order.
    const auto& g = dibujos::globo;
    color("F");
    imprimir("\n");
    caja_arriba();
    caja_lado();
    caja_titulo(17, "M E N U");
    caja_lado();
    caja_abajo();

    imprimir("\n\t\t1 - INICIAR JUEGO %c", 43);
    imprimir_linea(g[0]);
    imprimir("\t\t\t");
    imprimir_linea(g[1]);
    imprimir("\t\t2 - COMPRAR BONOS DE GUERRA ($)");
    imprimir_linea(g[2]);
    imprimir("\t\t\t");
    imprimir_linea(g[3]);
    imprimir("\t\t3 - GUARDAR %c", 223);
    imprimir_linea(g[4]);
    imprimir("\t\t\t");
    imprimir_linea(g[5]);
    imprimir("\t\t4 - CARGAR %c", 220);
    imprimir_linea(g[6]);
    imprimir("\t\t\t");
    imprimir_linea(g[7]);
    imprimir("\t\t5 - SALIR %c", 175);
    imprimir_linea(g[8]);
    for (std::size_t i = 9; i < 13; ++i) {
        imprimir("\t\t\t");
        imprimir_linea(g[i]);
    }
    imprimir(" %c Elegir opci%cn", 254, 162);
    imprimir_linea(g[13]);
    imprimir("\t\t\t\t");
    imprimir_linea(g[14]);
    imprimir("\t\t\t");
    imprimir_linea(g[15]);
}

void bonos_de_guerra() {
    // Exactly 50 is enough and 49 is not; the price also stands in the message and in the call to
    // bono, so the three change together.
    if (registro.Sueldo > 49) {
        ++registro.Num_vidas;
        campaign::vidas(registro.Num_vidas);
        imprimir("\nFelicidades, tienes un nuevo recluta. (-50$)");
        registro.Sueldo = campaign::bono(registro.Sueldo, 50);
        descartar_entrada();
    } else {
        imprimir("No tienes suficiente $");
    }
}

void despedida() {
    imprimir_linea("\n\t\tHasta otra soldado.\n");
    dibujar(dibujos::titulo);
    imprimir("                                             \n\n\n");
    esperar(4000);
    pausa();
}

}  // namespace

int programa() {
    nueva_partida();
    return partida();
}

// Plays on with the state it finds; for a new game nueva_partida has to run first, as in programa.
int partida() {
    titulo();
    // The screen is not cleared between passes: a war-bond message stays
    // above the menu drawn below it.
    do {
        menu();
        imprimir("   ");
        // An entry that is not a number repeats the last choice: after a 2 it tries to buy another
        // bond.
        leer_numero(flujo.eleccion);
        imprimir("\n");
        descartar_entrada();
        limpiar();
        switch (flujo.eleccion) {
        case 1:
            // menu_misiones draws its status bar before setting any colour itself, so the colour
            // is set here.
            color("0A");
            menu_misiones();
            break;
        case 2:
            bonos_de_guerra();
            break;
        default:  // 3 and 4, save and load, do nothing
            break;
        }
    } while (flujo.eleccion != kSalir);
    despedida();
    return 0;
}

}  // namespace flow
