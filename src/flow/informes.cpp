#include "flow/informes.hpp"

#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flow/estado.hpp"
#include "flow/misiones.hpp"
#include "flow/pantallas.hpp"

namespace flow {

using namespace console;
using campaign::registro;

namespace {

// The questions go strictly in the table's order, each once: a debriefing
// takes its offer only when as many questions have been asked as the
// missions before it carry.
int preguntas_antes(std::size_t i) {
    int n = 0;
    for (std::size_t j = 0; j < i; ++j) n += kMisiones[j].pregunta.has_value();
    return n;
}

void preguntar(std::size_t i, const Pregunta& p) {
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
    int& answer = flujo.respuesta_pregunta[i];
    leer_numero(answer);
    // Right or wrong, the question is used up.
    if (answer == p.correcta) {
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
void formular_pregunta(std::size_t i) {
    gotoxy(20, 4);
    imprimir("Deseas formular la pregunta?");
    gotoxy(20, 6);
    imprimir("1 - SI");
    gotoxy(20, 8);
    imprimir("2 - NO");
    gotoxy(20, 10);
    int& reply = flujo.respuesta_oferta[i];
    leer_numero(reply);
    limpiar();
    if (reply != 1 || flujo.preguntas != preguntas_antes(i)) return;
    if (const auto& p = kMisiones[i].pregunta) {
        preguntar(i, *p);
    } else {
        codigo_final();
    }
}

}  // namespace

void informe(std::size_t i) {
    const Informe& inf = kMisiones[i].informe;
    limpiar();
    color(inf.color);
    gotoxy(25, 9);
    imprimir_linea(inf.titulo);
    imprimir_linea("\n");
    dibujar(inf.dibujo);
    imprimir_linea("\n");
    esperar(2000);
    limpiar();
    formular_pregunta(i);
}

}  // namespace flow
