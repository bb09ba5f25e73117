// The signals and the undo steps: how the terminal is given back on every
// way out.
//
// Everything done to the terminal is recorded as an undo step on a stack;
// restore() runs the steps last-in first-out and empties the stack, so it can
// be called from any exit path, any number of times.
//
// Signal handlers only set flags. Waits and reads sleep with the handled
// signals open and look at the flags when they wake (Terminal::sleep), so a
// signal is acted on in the game's own thread, where curses may be called:
// a quit signal unwinds the game as console::Quit, Ctrl-Z and resizes repaint.
// Two paths cannot wait for that: a crash, and a second Ctrl-C when the game
// does not come back to a wait. They restore inside the handler with write()
// and tcsetattr() alone, from bytes prepared at start, and die of the signal.
//
// Every signal whose default action ends a process is one of the two: the
// game never dies of one with the terminal still in its modes.
#include "terminal/signals.hpp"

#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace console::terminal {

namespace {

// --- What the handlers share with the game's thread ---------------------

volatile sig_atomic_t g_quit = 0;     // the quit signal that arrived first
volatile sig_atomic_t g_stop = 0;     // Ctrl-Z
volatile sig_atomic_t g_repaint = 0;  // resized, or continued after a stop
volatile sig_atomic_t g_active = 0;   // curses owns the screen now

// The emergency restore: the terminal settings from before curses and the
// bytes that undo curses' modes, ready before any handler can need them.
termios g_saved_tty;
volatile sig_atomic_t g_have_saved_tty = 0;
char g_reset[512];
std::size_t g_reset_len = 0;

// Asked from outside (a key, a closed window, a supervisor, a limit on
// processor time or file size, a stray kill): the game unwinds and restores
// in its own thread. The real-time signals, whose default also ends a
// process, join them (see for_each_quit_signal).
constexpr int kQuitSignals[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// The game's own faults, after which it cannot go on (a breakpoint and a
// forbidden system call among them): restored from inside the handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

template <typename F>
void for_each_quit_signal(F f) {
    for (int sig : kQuitSignals) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

// Output stopped by Ctrl-S holds every write, the game's next frame and the
// restore's bytes alike, for as long as nobody types Ctrl-Q. A game that is
// ending lets it go on, so that no supervisor waits on a player's keyboard.
// TCOON undoes only a stop made by tcflow; a stop by Ctrl-S ends when the
// terminal stops obeying Ctrl-S, so IXON goes off and straight back on.
// Safe in a handler.
void restart_output() {
    if (!g_active) return;
    tcflow(STDOUT_FILENO, TCOON);
    termios t;
    if (tcgetattr(STDOUT_FILENO, &t) != 0 || (t.c_iflag & IXON) == 0) return;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &t);
    t.c_iflag |= IXON;
    tcsetattr(STDOUT_FILENO, TCSANOW, &t);
}

void emergency_restore() {
    if (g_active) {
        restart_output();
        g_active = 0;
        std::size_t done = 0;
        while (done < g_reset_len) {
            const ssize_t n = ::write(STDOUT_FILENO, g_reset + done, g_reset_len - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
    }
    // TCSANOW: a terminal that stopped reading (Ctrl-S) must not hold up a
    // dying process.
    if (g_have_saved_tty) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_tty);
}

extern "C" void on_crash(int sig) {
    const int saved_errno = errno;
    emergency_restore();
    die_of(sig);
    errno = saved_errno;
}

extern "C" void on_quit(int sig) {
    const int saved_errno = errno;
    if (!g_quit) g_quit = sig;
    restart_output();
    if (sig == SIGINT) {
        // Pressing Ctrl-C twice quits even if the game never reaches a wait.
        struct sigaction again {};
        again.sa_handler = on_crash;
        sigemptyset(&again.sa_mask);
        sigaction(SIGINT, &again, nullptr);
    }
    errno = saved_errno;
}

extern "C" void on_stop(int) { g_stop = 1; }
extern "C" void on_repaint(int) { g_repaint = 1; }

// --- The undo steps ------------------------------------------------------

std::vector<std::function<void()>>& undo_steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::terminate_handler g_old_terminate = nullptr;

void terminate_restoring() {
    restore();
    // The old handler names the exception, now on a readable terminal.
    if (g_old_terminate) g_old_terminate();
    std::abort();
}

// Handlers go in before curses starts: curses leaves alone the signals that
// already have one. No SA_RESTART, so that a sleeping wait wakes up.
void install_handlers() {
    struct Old {
        int sig;
        struct sigaction action;
    };
    auto old = std::make_shared<std::vector<Old>>();
    auto handle = [&](int sig, void (*handler)(int), int flags) {
        struct sigaction sa {};
        sa.sa_handler = handler;
        sa.sa_flags = flags;
        sa.sa_mask = handled_signals();
        Old o{sig, {}};
        sigaction(sig, &sa, &o.action);
        old->push_back(o);
    };
    for_each_quit_signal([&handle](int sig) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        // A signal the shell told us to ignore (nohup, a background job)
        // stays ignored.
        if (current.sa_handler == SIG_IGN) return;
        handle(sig, on_quit, 0);
    });
    handle(SIGTSTP, on_stop, 0);
    handle(SIGWINCH, on_repaint, 0);
    handle(SIGCONT, on_repaint, 0);

    // The crash handlers run on a stack of their own, so that even a stack
    // overflow gives the terminal back.
    static char alt_stack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = alt_stack;
    ss.ss_size = sizeof alt_stack;
    sigaltstack(&ss, nullptr);
    for (int sig : kCrashSignals) handle(sig, on_crash, SA_ONSTACK);

    on_exit_undo([old] {
        for (auto it = old->rbegin(); it != old->rend(); ++it) sigaction(it->sig, &it->action, nullptr);
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    });
}

// Appends a terminfo string to the emergency bytes, without its padding
// delays ("$<5>"), which only curses knows how to send.
void append_reset(const char* capname) {
    const char* s = tigetstr(const_cast<char*>(capname));
    // Curses' own answer for a capability that is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            while (*s && *s != '>') ++s;
            if (!*s) break;
            continue;
        }
        if (g_reset_len < sizeof g_reset) g_reset[g_reset_len++] = *s;
    }
}

}  // namespace

void die_of(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

int quit_signal() { return g_quit; }

bool take_stop() {
    if (!g_stop) return false;
    g_stop = 0;
    return true;
}

bool take_repaint() {
    if (!g_repaint) return false;
    g_repaint = 0;
    return true;
}

bool signal_waiting() { return g_quit || g_stop || g_repaint; }

sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for_each_quit_signal([&set](int sig) { sigaddset(&set, sig); });
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGCONT);
    return set;
}

void set_curses_active(bool active) { g_active = active ? 1 : 0; }

void on_exit_undo(std::function<void()> step) { undo_steps().push_back(std::move(step)); }

// The emergency restore stays armed until curses has given the terminal
// back (the undo step of newterm says so): a second Ctrl-C that cuts curses'
// own restore short still leaves the terminal as it was.
void restore() {
    auto& steps = undo_steps();
    while (!steps.empty()) {
        auto step = std::move(steps.back());
        steps.pop_back();
        step();
    }
    g_active = 0;
}

void take_signals() {
    if (tcgetattr(STDIN_FILENO, &g_saved_tty) == 0) {
        g_have_saved_tty = 1;
        on_exit_undo([] { tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_tty); });
    }
    install_handlers();
    g_old_terminate = std::set_terminate(terminate_restoring);
    on_exit_undo([] { std::set_terminate(g_old_terminate); });
}

void prepare_emergency_reset() {
    g_reset_len = 0;
    for (const char* cap : {"sgr0", "op", "rmkx", "cnorm", "rmcup"}) append_reset(cap);
}

bool real_size(int fd, winsize& ws) {
    ws = winsize{};
    return ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
}

}  // namespace console::terminal
