#include "flow/informes.hpp"

#include <array>
#include <span>
#include <string_view>

#include "campaign/registro.hpp"
#include "console/consola.hpp"
#include "flow/dibujos.hpp"
#include "flow/estado.hpp"
#include "flow/pantallas.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

struct Pregunta {
    const char* linea_1;
    const char* linea_2;  // nullptr: a one-line question
    int correcta;
};

// Byte 164 is the n with a tilde of "ano".
const std::array<Pregunta, 3> kPreguntas = {{
    {"En que a\xA4o se inicio la segunda guerra mundial?", nullptr, 1939},
    {"En que a\xA4o termino la segunda guerra mundial?", nullptr, 1945},
    {"En que a\xA4o de la segunda guerra mundial", "Alemania tomo Francia?", 1940},
}};

struct Informe {
    const char* color;
    const char* titulo;
    std::span<const std::string_view> dibujo;
    // Asked only when exactly this many questions came before, so the
    // questions go strictly in order, each once.
    int preguntas;
};

const std::array<Informe, 4> kInformes = {{
    {"34", "MISSION COMPLETADA SOLDADO!", dibujos::bandera, 0},
    {"C0", "MISSION COMPLETADA CAMARADA!", dibujos::hoz_y_martillo, 1},
    {"F0", "HI FULHER!", dibujos::escudo, 2},
    {"F0", "HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!", dibujos::mapa_mundi, 3},
}};

void preguntar(int q) {
    const Pregunta& p = kPreguntas[static_cast<std::size_t>(q)];
    gotoxy(20, 4);
    imprimir("%s", p.linea_1);
    if (p.linea_2) {
        gotoxy(20, 5);
        imprimir("%s", p.linea_2);
    }
    esperar(1500);
    limpiar();

    gotoxy(20, 4);
    imprimir("Respuesta:");
    gotoxy(20, 6);
    int& contestacion = flujo.contestacion[static_cast<std::size_t>(q)];
    leer_numero(contestacion);
    // Right or wrong, the question is used up.
    if (contestacion == p.correcta) {
        gotoxy(20, 8);
        imprimir("HAS ACERTADO");
        ++flujo.preguntas;
        registro.Sueldo = campaign::recompensa(registro.Sueldo, 250);
        descartar_entrada();
        gotoxy(20, 10);
        imprimir("+250$");
    } else {
        gotoxy(20, 8);
        imprimir("HAS FALLADO!");
        ++flujo.preguntas;
    }
    esperar(2000);
    limpiar();
}

// A fixed text of the screen: nothing reads or checks it.
void codigo_final() {
    gotoxy(20, 4);
    imprimir("Has completado la ALFA del juego %cVoltara%c.", 34, 34);
    gotoxy(20, 7);
    imprimir("Generando codigo, espere...");
    const char* const pasos[] = {"0 %   ", "27 %   ", "48 %  ", "75 %   ", "100 %   "};
    for (const char* paso : pasos) {
        gotoxy(20, 8);
        esperar(1000);
        imprimir("%s", paso);
    }
    esperar(2000);
    gotoxy(20, 9);
    imprimir("Usuario: VOLTARA");
    gotoxy(20, 10);
    imprimir("PASSWORD: 5817");
    gotoxy(20, 15);
    imprimir("(Canjea tu codigo en el menu principal)");
    esperar(1500);
    leer_tecla();
    esperar(2000);
    limpiar();
}

// The offer; its prompt is not followed by a discard, so text left on the
// line answers the question that follows.
void formular_pregunta(int n, const Informe& inf) {
    gotoxy(20, 4);
    imprimir("Deseas formular la pregunta?");
    gotoxy(20, 6);
    imprimir("1 - SI");
    gotoxy(20, 8);
    imprimir("2 - NO");
    gotoxy(20, 10);
    int& respuesta = flujo.respuesta[static_cast<std::size_t>(n - 1)];
    leer_numero(respuesta);
    limpiar();
    if (respuesta != 1 || flujo.preguntas != inf.preguntas) return;
    if (n == 4) {
        codigo_final();
    } else {
        preguntar(n - 1);
    }
}

}  // namespace

void informe(int n) {
    const Informe& inf = kInformes[static_cast<std::size_t>(n - 1)];
    limpiar();
    color(inf.color);
    gotoxy(25, 9);
    imprimir_linea(inf.titulo);
    imprimir_linea("\n");
    dibujar(inf.dibujo);
    imprimir_linea("\n");
    esperar(2000);
    limpiar();
    formular_pregunta(n, inf);
}

}  // namespace flow
