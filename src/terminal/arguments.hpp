#pragma once
// What the curses program answers when it is given arguments. The game takes
// none; like every Unix program it still answers --help and --version, and
// refuses anything else, all before the terminal is touched, so that these
// work in a pipe as well as on a terminal.
#include <cstdio>
#include <string>
#include <string_view>

namespace console::terminal {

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

// Writes the answer and says how to end: its status, or 1 (with one line on
// `err`) when `out` did not take it whole (a full disk, a closed output), so
// that a script never takes a lost answer for one given.
int give_answer(const ArgumentsAnswer& answer, std::FILE* out, std::FILE* err);

// Text from outside (an argument, a variable of the environment) as it may
// safely be shown on one line of any terminal: bytes other than printable
// ASCII (a line break, an escape sequence, letters of a charset this locale
// may not have) as \xHH.
std::string printable(std::string_view text);

}  // namespace console::terminal
