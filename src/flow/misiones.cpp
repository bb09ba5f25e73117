/*
 * Plays one row of the mission table: jugar_mision shows the briefing, asks for orders and hands
 * over to volar for the sortie or to retirarse for the retreat. The row supplies the texts,
 * colours, bounds and amounts, so the routines hold no case for a particular mission. The outcome
 * goes into registro, which the mission menu reads again once jugar_mision returns.
 */
#include "flow/misiones.hpp"

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flow/dibujos.hpp"
#include "flow/estado.hpp"
#include "flow/pantallas.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

void castigar(const Mision& m) {
    switch (m.castigo) {
    case Castigo::Corazon:
        // This may take the last heart; on its next pass menu_misiones then spends a recruit, if
        // one is left, and restores three hearts.
        --registro.Corazones;
        campaign::Barra_salud(registro.Corazones);
        break;
    case Castigo::Recluta:
        --registro.Num_vidas;
        campaign::vidas(registro.Num_vidas);
        break;
    case Castigo::Dinero:
        registro.Sueldo = campaign::bono(registro.Sueldo, m.multa);
        descartar_entrada();
        campaign::sueldobase(registro.Sueldo);
        break;
    }
}

// A message that stays two seconds and then until a key is pressed.
void mensaje_y_tecla() {
    esperar(2000);
    leer_tecla();
    limpiar();
}

void volar(const Mision& m) {
    imprimir_linea(m.transmision);
    imprimir_linea(m.base);
    dibujar(m.despegue);
    if (m.despegue_con_espacios) {
        imprimir_linea("                                             ");
        imprimir_linea("");
    }
    esperar(4000);
    descartar_entrada();

    flight::despegar(m.salida);

    // The flight returns no result here: Rango after it decides. In mission 2, 15 or more is a
    // success, 5 to 14 is denied, and below 5 neither message appears.
    if (registro.Rango > m.completa_sobre) {
        gotoxy(20, 15);
        imprimir("%s", m.exito);
        mensaje_y_tecla();
        gotoxy(20, 4);
        imprimir("%s", m.ascenso);
        gotoxy(20, 6);
        imprimir("%s", m.insignia);
        gotoxy(10, 10);
        imprimir("%s", m.elogio);
        gotoxy(10, 12);
        imprimir("%s", m.linea_recompensa);
        // The amount paid and the amount shown are separate fields of the row, so recompensa and
        // linea_recompensa have to be changed together.
        registro.Sueldo = campaign::recompensa(registro.Sueldo, m.recompensa);
        descartar_entrada();
        mensaje_y_tecla();
    } else if (registro.Rango >= m.denegada_desde) {
        color("C");
        gotoxy(20, 15);
        imprimir("MISSION DENEGADA!");
        mensaje_y_tecla();
    }
}

void retirarse(const Mision& m) {
    color("C");
    gotoxy(20, 7);
    imprimir_linea(m.reprimenda);
    castigar(m);
    campana();
    esperar(2000);
    descartar_entrada();
    limpiar();
}

}  // namespace

void jugar_mision(const Mision& m) {
    color("A0");
    gotoxy(18, 2);
    imprimir("%s", m.titulo);
    imprimir("\n");
    dibujar(m.briefing);
    imprimir("\n");
    dibujar(dibujos::mapa_mundi);

    // The orders come back on anything but 1 or 2 while the recruit has
    // hearts; the briefing is not shown again.
    for (;;) {
        imprimir_linea("\n\n EMPEZAR MISSION\n");
        imprimir_linea(" 1- Cumplir ordenes\n");
        imprimir_linea(" 2- Retirarse\n");
        imprimir("   ");
        // An entry that is not a number repeats the last order, even one given in another mission:
        // after a 1 there, it starts the sortie here.
        leer_numero(flujo.orden);
        descartar_entrada();
        limpiar();
        descartar_entrada();
        color(m.color_ordenes);
        if (flujo.orden == 1) {
            volar(m);
            return;
        }
        if (flujo.orden == 2) {
            retirarse(m);
            return;
        }
        if (registro.Corazones == 0) return;
    }
}

}  // namespace flow
