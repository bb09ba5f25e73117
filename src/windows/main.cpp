// Voltara: the game in the Windows console it was started in (or the one
// Windows opens for it on a double click).
#include "flow/programa.hpp"
#include "windows/consola_windows.hpp"

int main() {
    return console::win::run_in_console([] { flow::programa(); });
}
