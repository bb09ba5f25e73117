// Voltara: the game on the terminal it was started in.
#include <clocale>
#include <cstdio>

#include "console/arguments.hpp"
#include "flow/programa.hpp"
#include "terminal/messages.hpp"
#include "terminal/terminal.hpp"

#ifndef VOLTARA_VERSION
#error "VOLTARA_VERSION comes from the project's version in the top CMakeLists.txt"
#endif

int main(int argc, char* argv[]) {
    if (argc > 1) {
        // Answered and gone before the terminal is touched. The locale only
        // decides how the Spanish letters of the answer are written.
        std::setlocale(LC_CTYPE, "");
        const bool utf8 = console::terminal::locale_utf8();
        const console::ArgumentsAnswer answer =
            console::answer_arguments(argc, argv, console::CommandLine::Terminal, VOLTARA_VERSION);
        return console::give_answer(answer, console::file_writer(stdout, utf8), console::file_writer(stderr, utf8));
    }
    return console::terminal::run_in_terminal([] { flow::programa(); });
}
