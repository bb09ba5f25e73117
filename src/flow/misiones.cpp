#include "flow/misiones.hpp"

#include <climits>

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/consola.hpp"
#include "flow/dibujos.hpp"
#include "flow/estado.hpp"
#include "flow/pantallas.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

// One mission per block, in the order of its fields.
// clang-format off
const std::array<Mision, 4> kMisiones = {{
    {INT_MIN, 4, INT_MIN, true, INT_MIN,
     "\tMission 1 - Ataque a Pearl Harbor\n\n", dibujos::briefing_1, "03",
     "\n\n\tTransmission: Aqui caza F2A Buffalo saliendo de base, cambio.",
     "\n\n\tBase: Aqui base a F2A Buffalo buen viaje, cambio y corto.\n\n\n", dibujos::despegue_1, false,
     {"03", 72, "USA", 5},
     INT_MIN, "MISSION SUPERADA SOLDADO", "Has ascendido a SOLDADO RASO!", "            <",
     "Los Estados Unidos de america recompensan tus esfuerzos soldado!", "          +150$", 150,
     "Capitan: Retirarse es de cobardes NOVATO!", Castigo::Corazon},
    {5, 14, 5, true, INT_MIN,
     "\tMission 2 - Abriendo paso en el Atlantico\n\n", dibujos::briefing_2, "04",
     "\n\n\tTransmission: Aqui bombardero N121PP llegando a objetivo, cambio.",
     "\n\n\tBase: Aqui base a N121PP luz verde contra objetivo, cambio y corto.\n\n\n", dibujos::despegue_2, false,
     {"04", 71, "URSS", 15},
     5, "MISSION SUPERADA CAMARADA", "Has ascendido a CABO!", "            <<",
     "Bien hecho Camarada, el pueblo te pagara por ello!", "          +100$", 100,
     "Mariscal: Camarada la retirada lleva al fusilamiento!", Castigo::Recluta},
    {15, 24, 14, true, INT_MIN,
     "\tMission 3 - Din Don STALIN\n\n", dibujos::briefing_3, "F0",
     "\n\n\tTransmission: Aqui Ju-87D saliendo de base, cambio.",
     "\n\n\tBase: Aqui base a Ju-87D buen viaje, cambio y corto.\n\n\n", dibujos::despegue_3, false,
     {"F0", 71, "NAZI", 25},
     15, "MISSION SUPERADA ROTTENFUHRER", "Has ascendido a CABO MAYOR!", "            <<=",
     "El Fuhrer recompensa tus esfuerzos con una cruz de hierro.", "           +50$", 50,
     "Obersturmfuhrer: Tu retirada sera sancionada escoria!", Castigo::Dinero200},
    {25, 99, INT_MAX, false, 24,
     "\tMission 4 - Lidera tu ejercito!\n\n", dibujos::briefing_4, "F0",
     "\n\n\tControles\n",
     "\n\n\tDISPARO: BASICO 'D'    MISIL 'F'\n\n\n", dibujos::titulo, true,
     {"E0", 71, "SCORE", 100},
     25, "\xAD" "HAS CONQUISTADO EL MUNDO!", "Has ascendido a COMANDANTE!", "          \xB3 * \xB3",
     "RECOMPENSA POR FINALIZAR EL JUEGO...", "           +100.000$", 100000,
     "VOLTARA: Tu retirada sera sancionada!", Castigo::Dinero100},
}};
// clang-format on

void castigar(Castigo c) {
    switch (c) {
    case Castigo::Corazon:
        --registro.Corazones;
        campaign::Barra_salud(registro.Corazones);
        break;
    case Castigo::Recluta:
        --registro.Num_vidas;
        campaign::vidas(registro.Num_vidas);
        break;
    case Castigo::Dinero200:
    case Castigo::Dinero100:
        registro.Sueldo = campaign::bono(registro.Sueldo, c == Castigo::Dinero200 ? 200 : 100);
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
    castigar(m.castigo);
    campana();
    esperar(2000);
    descartar_entrada();
    limpiar();
}

}  // namespace

const std::array<Mision, 4>& misiones() { return kMisiones; }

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
