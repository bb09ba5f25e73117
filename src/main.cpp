// For now the program shows a new campaign's status bar and waits for a key.
#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/consola.hpp"
#include "console/terminal.hpp"

int main() {
    return console::run_in_terminal([] {
        const campaign::Registro& r = campaign::registro;
        console::limpiar();
        campaign::vidas(r.Num_vidas);
        campaign::Barra_salud(r.Corazones);
        console::gotoxy(35, 1);
        campaign::nivel(r.Rango);
        campaign::sueldobase(r.Sueldo);
        console::leer_tecla();
    });
}
