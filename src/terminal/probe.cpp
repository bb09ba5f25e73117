// The terminal type, asked of terminfo before curses starts. Kept apart
// because <term.h> defines a macro for every terminal capability, names that
// the screen model's header uses for its own members.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "terminal/terminal.hpp"

namespace console {

bool terminal_type_known() {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    // Only a question: curses reads the description again when it starts.
    del_curterm(cur_term);
    return true;
}

}  // namespace console
