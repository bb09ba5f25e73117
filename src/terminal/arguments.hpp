#pragma once
// What the curses program answers when it is given arguments. The game takes
// none; like every Unix program it still answers --help and --version, and
// refuses anything else, all before the terminal is touched, so that these
// work in a pipe as well as on a terminal.
#include <string>
#include <string_view>

namespace console {

// What to write and how to end, for a command line with at least one
// argument (with none, the game starts and this is never asked).
struct ArgumentsAnswer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// `argv` holds `argc` arguments, the program's name first. `utf8` says
// whether the locale shows UTF-8: the Spanish letters go out as such, or as
// plain ASCII stand-ins, as the game shows them. `version` is the one the
// project was built as.
//
// --help: the usage, status 0. --version: name and version, status 0. The
// first of the two answers when both are given. Any other argument: one line
// on standard error naming it, status 2.
ArgumentsAnswer answer_arguments(int argc, const char* const argv[], bool utf8, std::string_view version);

}  // namespace console
