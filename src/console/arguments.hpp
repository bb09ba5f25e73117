#pragma once
// What the program answers when it is given arguments, on every platform
// whose front end has a command line (the terminal's and Windows'). The game
// takes none; like any command it still answers --help and --version and
// refuses anything else, all before the terminal or the console is touched,
// so that these work with the output in a pipe or a file as well.
//
// The texts are the program's own, not the game's screens, but they are
// written as the game writes its own: bytes of code page 437. Each front end
// writes them in the letters its output can show (`in_letters`, or the
// console's own characters), so the words are the same everywhere and only
// the letters change.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace console {

// Whose command line it is: the usage speaks of that platform only.
enum class CommandLine { Terminal, Windows };

// What to write and how to end, for a command line with at least one
// argument (with none, the game starts and this is never asked). Both texts
// are code page 437.
struct ArgumentsAnswer {
    int status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// `argv` holds `argc` arguments, the program's name first. `version` is the
// one the project was built as.
//
// --help: the usage, status 0. --version: name and version, status 0. The
// first of the two answers when both are given. Any other argument: one line
// on standard error naming it, status 2.
ArgumentsAnswer answer_arguments(int argc, const char* const argv[], CommandLine where, std::string_view version);

// A stream the answer goes to: it takes code-page text, writes it in the
// letters it can show, and says whether it took all of it.
using Writer = std::function<bool(std::string_view cp437)>;

// Writes the answer and says how to end: its status, or 1 (with one line on
// `err`) when `out` did not take it whole (a full disk, a closed output), so
// that a script never takes a lost answer for one given.
int give_answer(const ArgumentsAnswer& answer, const Writer& out, const Writer& err);

// A Writer on a C stream, in UTF-8 or in ASCII stand-ins (`in_letters`),
// flushed, so that a failed write is seen at once.
Writer file_writer(std::FILE* file, bool utf8);

// Code-page text as UTF-8, or as the ASCII stand-ins the game shows where
// the letters cannot be shown; line breaks stay line breaks.
std::string in_letters(std::string_view cp437, bool utf8);

// Text from outside (an argument, a variable of the environment) as it may
// safely be shown on one line of any terminal: bytes other than printable
// ASCII (a line break, an escape sequence, letters of a charset this locale
// may not have) as \xHH.
std::string printable(std::string_view text);

}  // namespace console
