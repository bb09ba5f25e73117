// The terminal's life around the game: starting curses, acting on signals,
// and giving the terminal back on every way out.
//
// Everything done to the terminal is recorded as an undo step on a stack;
// restore() runs the steps last-in first-out and empties the stack, so it can
// be called from any exit path, any number of times.
//
// Signal handlers only set flags. Waits and reads sleep with the handled
// signals open and look at the flags when they wake (Terminal::sleep), so a
// signal is acted on in the game's own thread, where curses may be called:
// a quit signal unwinds the game as QuitSignal, Ctrl-Z and resizes repaint.
// Two paths cannot wait for that: a crash, and a second Ctrl-C when the game
// does not come back to a wait. They restore inside the handler with write()
// and tcsetattr() alone, from bytes prepared at start, and die of the signal.
//
// Every signal whose default action ends a process is one of the two: the
// game never dies of one with the terminal still in its modes.
#include "terminal/terminal.hpp"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "console/consola.hpp"
#include "console/screen.hpp"
#include "terminal/arguments.hpp"

namespace console {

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

// Dies of `sig` with its default action (a core dump, for some). Safe in a
// handler.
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

sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for_each_quit_signal([&set](int sig) { sigaddset(&set, sig); });
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGCONT);
    return set;
}

bool signal_waiting() { return g_quit || g_stop || g_repaint; }

long long now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// --- Restore -------------------------------------------------------------

std::vector<std::function<void()>>& undo_steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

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

std::terminate_handler g_old_terminate = nullptr;

void terminate_restoring() {
    restore();
    // The old handler names the exception, now on a readable terminal.
    if (g_old_terminate) g_old_terminate();
    std::abort();
}

// --- Starting ------------------------------------------------------------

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

void prepare_emergency_reset() {
    g_reset_len = 0;
    for (const char* cap : {"sgr0", "op", "rmkx", "cnorm", "rmcup"}) append_reset(cap);
}

// The terminal's own size, if it knows one.
bool real_size(int fd, winsize& ws) {
    ws = winsize{};
    return ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
}

bool size_at_least(int rows) {
    int height, width;
    getmaxyx(stdscr, height, width);
    return height >= rows && width >= kColumns;
}

}  // namespace

// --- Terminal ------------------------------------------------------------

Terminal::Terminal(CursesRenderer& renderer, int input_fd) : renderer_(renderer), input_fd_(input_fd) {}

void Terminal::show(std::function<const Screen&()> shown, int rows) {
    shown_ = std::move(shown);
    rows_ = rows;
}

void Terminal::check_quit() const {
    if (g_quit) throw QuitSignal{g_quit};
}

bool Terminal::input_gone() const {
    pollfd p{input_fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    // Readable with nothing to read is the end of the file, which a
    // terminal in the game's modes reports only once it has hung up; so is
    // a terminal that no longer answers (EIO).
    int waiting = 0;
    return (p.revents & POLLIN) && (ioctl(input_fd_, FIONREAD, &waiting) != 0 || waiting == 0);
}

void Terminal::suspend() {
    const long long start = now_ns();
    // The terminal is the shell's while we are stopped, in its own modes.
    g_active = 0;
    endwin();
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &ours);
    raise(SIGTSTP);  // returns once continued
    sigaction(SIGTSTP, &ours, nullptr);
    g_active = 1;
    // endwin took the keypad out of application mode and curses only puts
    // it back when it next reads; by then the arrows pressed since would
    // have come in the other encoding.
    keypad(stdscr, TRUE);
    paused_ns_ += now_ns() - start;
}

void Terminal::pause_while_small() {
    const long long start = now_ns();
    const long long paused_before = paused_ns_;
    struct Paused {
        bool& flag;
        explicit Paused(bool& f) : flag(f) { flag = true; }
        ~Paused() { flag = false; }
    } paused(small_);
    // What was typed before the window shrank was typed at the game.
    if (typed_.keep) typed_.keep();
    renderer_.show_notice(rows_);
    // Input is watched too, so that keys typed now are dropped as they
    // come and a terminal that goes away ends the pause.
    bool input_alive = true;
    while (input_alive && !renderer_.fits(rows_)) {
        const Wake wake = sleep(kForever, true);
        if ((wake == Wake::Input || wake == Wake::Hangup) && typed_.drop) {
            input_alive = typed_.drop(wake == Wake::Hangup);
        }
    }
    // The whole pause, a Ctrl-Z within it included, counts once.
    paused_ns_ = paused_before + (now_ns() - start);
}

bool Terminal::attend() {
    check_quit();
    bool repaint = false;
    if (g_stop) {
        g_stop = 0;
        suspend();
        repaint = true;
    }
    if (g_repaint) {
        g_repaint = 0;
        repaint = true;
    }
    if (!repaint) return false;
    // Curses does not watch resizes itself (our handler has the signal), so
    // it learns the new size here.
    winsize ws{};
    if (real_size(input_fd_, ws)) resize_term(ws.ws_row, ws.ws_col);
    renderer_.repaint();
    if (small_) {
        // Within the pause: the notice again, with the new size; the pause
        // itself sees when the game fits.
        if (!renderer_.fits(rows_)) renderer_.show_notice(rows_);
        check_quit();
        return false;
    }
    bool paused = false;
    if (shown_ && !renderer_.fits(rows_)) {
        pause_while_small();
        paused = true;
    }
    if (shown_) {
        renderer_.render(shown_());
    } else {
        renderer_.show_notice(rows_);
    }
    check_quit();
    return paused;
}

Terminal::Wake Terminal::sleep(long long timeout_ns, bool watch_input) {
    const sigset_t handled = handled_signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &handled, &before);
    if (signal_waiting()) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        attend();
        return Wake::Signal;
    }
    // Between the look at the flags and the sleep the signals stay blocked;
    // ppoll opens them only while it sleeps, so none slips through unseen.
    sigset_t open = before;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sigismember(&handled, sig) == 1) sigdelset(&open, sig);
    }
    timespec ts{};
    const timespec* limit = nullptr;
    if (timeout_ns >= 0) {
        ts.tv_sec = static_cast<time_t>(timeout_ns / 1'000'000'000LL);
        ts.tv_nsec = static_cast<long>(timeout_ns % 1'000'000'000LL);
        limit = &ts;
    }
    pollfd p{input_fd_, POLLIN, 0};
    const int r = ppoll(watch_input ? &p : nullptr, watch_input ? 1 : 0, limit, &open);
    const int err = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // After a pause the input seen before it is gone (taken in or dropped).
    if (attend()) return Wake::Signal;
    if (r > 0) return (p.revents & POLLIN) ? Wake::Input : Wake::Hangup;
    if (r == 0) return Wake::Timeout;
    return err == EINTR ? Wake::Signal : Wake::Hangup;
}

void TerminalClock::wait(int ms) {
    const long long paused_before = terminal_.paused_ns();
    const long long deadline = now_ns() + static_cast<long long>(ms) * 1'000'000LL;
    for (;;) {
        const long long left = deadline + (terminal_.paused_ns() - paused_before) - now_ns();
        if (left <= 0) {
            terminal_.check_quit();
            return;
        }
        terminal_.sleep(left, false);
    }
}

// --- The run -------------------------------------------------------------

namespace {

// Starts curses on standard input and output, each step with its undo.
// Returns null, with nothing left to undo, if curses cannot start.
SCREEN* start_curses() {
    if (tcgetattr(STDIN_FILENO, &g_saved_tty) == 0) {
        g_have_saved_tty = 1;
        on_exit_undo([] { tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_tty); });
    }
    install_handlers();
    g_old_terminate = std::set_terminate(terminate_restoring);
    on_exit_undo([] { std::set_terminate(g_old_terminate); });

    // Curses believes LINES and COLUMNS in the environment over the
    // terminal, at start and whenever it looks again (after endwin), and
    // they may be left over from another window: a terminal that knows its
    // size has the last word.
    winsize ws{};
    if (real_size(STDOUT_FILENO, ws)) use_tioctl(TRUE);
    SCREEN* term = newterm(nullptr, stdout, stdin);
    if (term == nullptr) {
        restore();
        return nullptr;
    }
    // endwin also puts back the shell's colours and attributes; from then
    // on nothing is left for the emergency restore to undo.
    on_exit_undo([term] {
        endwin();
        g_active = 0;
        delscreen(term);
    });
    prepare_emergency_reset();
    g_active = 1;

    cbreak();
    noecho();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);  // a lone Escape must not hold up the next key
    typeahead(-1);     // a key pressed mid-update must not cut a frame short
    on_exit_undo([] {
        echo();
        nocbreak();
    });
    curs_set(0);
    on_exit_undo([] { curs_set(1); });
    // Until a screen has been through endwin once, ncurses flushes its
    // output after every cursor move, so a flight tick would reach the
    // terminal in a dozen writes. One round trip now, before anything is
    // drawn, makes every later frame a single write.
    doupdate();
    endwin();
    doupdate();
    keypad(stdscr, TRUE);  // endwin took it out of application mode
    return term;
}

// The game on a started terminal. Everything here that holds curses
// windows ends before restore() deletes the curses screen.
void play(SCREEN* term, const std::function<void()>& game) {
    CursesRenderer renderer(term);
    Terminal terminal(renderer, STDIN_FILENO);

    // Too small to start: the notice, until the window grows. What is typed
    // meanwhile is dropped, as behind the notice in play.
    constexpr int kRowsMinimum = 24;
    terminal.show(nullptr, kRowsMinimum);
    if (!size_at_least(kRowsMinimum)) {
        renderer.show_notice(kRowsMinimum);
        // Input is watched, so that a terminal closed meanwhile ends the
        // game here too.
        while (!size_at_least(kRowsMinimum)) {
            if (terminal.sleep(Terminal::kForever, true) == Terminal::Wake::Signal) continue;
            flushinp();
            if (terminal.input_gone()) throw EndOfInput();
        }
        flushinp();
    }
    // A terminal of exactly 24 rows gets a 24-row window, as the console
    // did; any other gets the console's usual 25.
    Screen screen(LINES == kRowsMinimum ? kRowsMinimum : kRowsDefault);
    renderer.repaint();

    TerminalKeys keys(terminal);
    TerminalClock clock(terminal);
    struct Installed {
        Installed(const Backends& b) { install(b); }
        ~Installed() { install({}); }
    } installed({&screen, &renderer, &keys, &clock});
    // A repaint shows what the game shows: the view, if scrolled back.
    terminal.show([]() -> const Screen& { return mostrada(); }, screen.rows());
    game();
}

}  // namespace

int run_in_terminal(const std::function<void()>& game) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("voltara: hace falta un terminal: la entrada y la salida estandar deben ser un terminal.\n", stderr);
        return 1;
    }
    if (!terminal_type_usable()) {
        // Shown as an unknown argument is: the name may hold anything.
        const char* name = std::getenv("TERM");
        const std::string shown = printable(name ? name : "");
        std::fprintf(stderr,
                     "voltara: terminal desconocido o sin cursor direccionable (TERM=%s): no se puede dibujar en el.\n",
                     shown.c_str());
        return 1;
    }
    std::setlocale(LC_ALL, "");

    try {
        SCREEN* term = start_curses();
        if (term == nullptr) {
            std::fputs("voltara: no se pudo preparar el terminal.\n", stderr);
            return 1;
        }
        play(term, game);
        restore();
        return 0;
    } catch (const EndOfInput&) {
        restore();
        return 0;
    } catch (const QuitSignal& quit) {
        restore();
        die_of(quit.number);
        return 128 + quit.number;
    } catch (...) {
        restore();
        throw;
    }
}

}  // namespace console
