// Voltara: the game on the terminal it was started in.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "flow/programa.hpp"
#include "terminal/arguments.hpp"
#include "terminal/terminal.hpp"

#ifndef VOLTARA_VERSION
#error "VOLTARA_VERSION comes from the project's version in the top CMakeLists.txt"
#endif

int main(int argc, char* argv[]) {
    if (argc > 1) {
        // Answered and gone before the terminal is touched. The locale only
        // decides how the Spanish letters of the answer are written.
        std::setlocale(LC_CTYPE, "");
        const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        const console::terminal::ArgumentsAnswer answer =
            console::terminal::answer_arguments(argc, argv, utf8, VOLTARA_VERSION);
        return console::terminal::give_answer(answer, stdout, stderr);
    }
    return console::terminal::run_in_terminal([] { flow::programa(); });
}
