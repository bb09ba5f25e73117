#pragma once
// The program's own lines outside the game's screen (the answers to its
// arguments, why it cannot start), in the letters the locale can show.
#include <string_view>

namespace console::terminal {

// Whether the locale of the program's characters (LC_CTYPE, once set from
// the environment) is UTF-8. If not, the Spanish letters go out as ASCII
// stand-ins, as the game shows them.
bool locale_utf8();

// One line of code-page text on standard error.
void say(std::string_view cp437);

}  // namespace console::terminal
