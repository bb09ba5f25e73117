// The terminal type, asked of terminfo before curses starts. Kept apart
// because <term.h> defines a macro for every terminal capability, names that
// the screen model's header uses for its own members: that header comes
// first.
#include "terminal/terminal.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace console::terminal {

namespace {

bool has_string(const char* capname) {
    const char* s = tigetstr(const_cast<char*>(capname));
    // Curses' own answer for a capability that is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

}  // namespace

bool terminal_type_usable() {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    const bool usable = has_string("cup") && has_string("clear");
    // Only a question: curses reads the description again when it starts.
    del_curterm(cur_term);
    return usable;
}

}  // namespace console::terminal
