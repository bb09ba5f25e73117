// Voltara: the game in the Windows console it was started in (or the one
// Windows opens for it on a double click).
#include "flow/programa.hpp"
#include "windows/windows_console.hpp"

#ifndef VOLTARA_VERSION
#error "VOLTARA_VERSION comes from the project's version in the top CMakeLists.txt"
#endif

int main(int argc, char* argv[]) {
    // Answered and gone before the console is touched, with or without one.
    if (argc > 1) return console::win::answer_command_line(argc, argv, VOLTARA_VERSION);
    return console::win::run_in_console([] { flow::programa(); });
}
