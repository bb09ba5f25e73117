// Voltara: the game on the terminal it was started in.
#include "console/terminal.hpp"
#include "flow/programa.hpp"

int main() {
    return console::run_in_terminal([] { flow::programa(); });
}
