// A stand-in game for the real-terminal tests. It takes the terminal as the
// game does, draws one line, waits for a key, then leaves in the way its
// argument names: ways the real game should never take, but after which the
// terminal must still be given back.
//   throw      an exception out of the game
//   terminate  std::terminate inside the game
//   overflow   a stack overflow (SIGSEGV on an exhausted stack)
//   hang       never returns nor waits again: only a second Ctrl-C ends it
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "console/operations.hpp"
#include "terminal/terminal.hpp"

namespace {

// Never reached; kept out of the compiler's sight so that it cannot prove
// the recursion endless and fold it away.
volatile int g_bottom = -1;

int descend(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == g_bottom) return 0;
    return descend(depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    return console::terminal::run_in_terminal([&mode] {
        console::imprimir("JUEGO DE PRUEBA: %s", mode.c_str());
        console::leer_tecla();
        if (mode == "throw") throw std::runtime_error("fallo de prueba");
        if (mode == "terminate") std::terminate();
        if (mode == "overflow") descend(0);
        if (mode == "hang") {
            for (;;) pause();
        }
    });
}
