// A stand-in game for the tests of voltara.exe under wine. It takes the
// console as the game does, draws one line, waits for a key, then leaves in
// the way its argument names: ways the real game should never take, but
// after which the console must still be given back.
//   throw      an exception out of the game
//   terminate  std::terminate inside the game
//   crash      an access violation
//   hang       never returns nor waits again: only a second Ctrl-C ends it
#include <exception>
#include <stdexcept>
#include <string>

#include "console/operations.hpp"
#include "windows/windows_console.hpp"

namespace {

// Out of the compiler's sight, so that the write below stays a write.
int* volatile g_nowhere = nullptr;

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    return console::win::run_in_console([&mode] {
        console::imprimir("JUEGO DE PRUEBA: %s", mode.c_str());
        console::leer_tecla();
        if (mode == "throw") throw std::runtime_error("fallo de prueba");
        if (mode == "terminate") std::terminate();
        if (mode == "crash") *g_nowhere = 1;
        if (mode == "hang") {
            for (;;) Sleep(1000);
        }
    });
}
