// Preloaded into the game (LD_PRELOAD) by start_fault.sh: curses'
// start_color crashes, as it does on a description damaged in a way the
// game's rehearsal on /dev/null never meets, so only where standard output
// is a terminal, which the rehearsal's is not. The game must take the crash
// for the description's: the terminal given back, one line, status 1.
#include <dlfcn.h>
#include <unistd.h>

extern "C" int start_color() {
    // A fault of the kernel's, as a bad pointer inside curses gives, not a
    // signal sent.
    if (isatty(STDOUT_FILENO)) {
        static volatile int* const nowhere = nullptr;
        *nowhere = 1;
    }
    using StartColor = int (*)();
    const auto real = reinterpret_cast<StartColor>(dlsym(RTLD_NEXT, "start_color"));
    return real != nullptr ? real() : -1;
}
