#pragma once
// The status bar: five widgets at fixed cells of the top rows. Numbers are
// written with no padding, so the tail of a longer earlier text stays on
// screen until the next clear, as players of the original saw.

namespace campaign {

void vidas(int n);            // "RECLUTAS %d" at (2, 1)
void sueldobase(int sueldo);  // "SUELDO: %d$" at (2, 2)
void kilometros(int km);      // "%d KM" at (10, 5)
void Barra_salud(int n);      // three blanks at (72..74, 1), then n hearts
void nivel(int r);            // rank label at (30, 1), insignia at (40, 3)

}  // namespace campaign
