/*
 * Writes campaign values into the console's screen model, moving the cursor before each text; they
 * reach the display at the next presentar.
 */
#include "campaign/barra.hpp"

#include "campaign/rango.hpp"
#include "console/operations.hpp"

namespace campaign {

using console::gotoxy;
using console::imprimir;

namespace {
constexpr int kHeart = 3;
constexpr int kHeartsColumn = 72;
}  // namespace

void vidas(int n) {
    gotoxy(2, 1);
    imprimir("RECLUTAS %d", n);
}

void sueldobase(int sueldo) {
    gotoxy(2, 2);
    imprimir("SUELDO: %d$", sueldo);
}

void kilometros(int km) {
    gotoxy(10, 5);
    imprimir("%d KM", km);
}

void Barra_salud(int n) {
    // Blanking first removes lost hearts: going from 3 to 2 leaves column 74 empty, and zero
    // leaves all three blank.
    for (int col = kHeartsColumn; col < kHeartsColumn + 3; ++col) {
        gotoxy(col, 1);
        imprimir(" ");
    }
    for (int v = 0; v < n; ++v) {
        gotoxy(kHeartsColumn + v, 1);
        console::poner_byte(kHeart);
    }
}

void nivel(int r) {
    gotoxy(30, 1);
    const Peldano* p = peldano(r);
    // Outside 0..1000 the previous label and insignia stay on screen.
    if (!p) return;
    imprimir("%s\n", p->etiqueta.c_str());
    gotoxy(40, 3);
    imprimir("%s", p->insignia.c_str());
}

}  // namespace campaign
