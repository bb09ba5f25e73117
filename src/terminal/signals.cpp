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
//
// A terminal that stops reading (a stopped terminal window, a pty nobody
// reads) must not hold a quit. Curses writes on a descriptor of its own;
// the first quit signal points it at /dev/null, so a write blocked on that
// terminal returns (the signal interrupts it: no SA_RESTART) and every
// later one costs nothing. The restore then holds what curses writes to give
// the terminal back in a pipe, and sends it through a description of the
// terminal of its own that never blocks, waiting only so long for room. The
// emergency restore writes the same way. Nothing waits on the terminal, and
// nothing touches it from a background process group (after `kill %1` on a
// stopped game, say), where that would stop the game again.
#include "terminal/signals.hpp"
#include "terminal/terminal.hpp"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace console::terminal {

namespace {

// --- What the handlers share with the game's thread ---------------------

volatile sig_atomic_t g_quit = 0;     // the quit signal that arrived first
volatile sig_atomic_t g_stop = 0;     // Ctrl-Z
volatile sig_atomic_t g_repaint = 0;  // resized, or continued after a stop
volatile sig_atomic_t g_active = 0;   // curses owns the screen now

// The settings of the terminal drawn on (standard output), and of the
// input's when it is another terminal, from before curses.
termios g_saved_out;
termios g_saved_in;
volatile sig_atomic_t g_have_saved_out = 0;
volatile sig_atomic_t g_have_saved_in = 0;

// The bytes that undo curses' modes, ready before any handler can need them.
char g_reset[512];
std::size_t g_reset_len = 0;

// Where curses' writes go: the output terminal, nowhere (after a quit), or
// held in a pipe (within restore()).
enum Route : int { kToTerminal, kToNowhere, kHeld };
volatile sig_atomic_t g_route = kToTerminal;
int g_curses_fd = -1;  // the descriptor curses writes on
std::FILE* g_curses_file = nullptr;
int g_null_fd = -1;           // /dev/null, to point it at
int g_private_out = -1;       // the output terminal, never blocking
int g_held = -1;              // the pipe's reading end while held
bool g_farewell_due = false;  // curses owned the screen as restore began
// A write of curses' may have been cut short in the middle of a sequence:
// the terminal had no room when a quit or a crash came.
volatile sig_atomic_t g_cut = 0;

// Cancel (CAN): ends an escape sequence left open by a cut write, so that
// the restore's first bytes are read as their own.
constexpr char kCancel = '\x18';
// How long the restore waits for a terminal that does not read.
constexpr long long kFarewellWaitNs = 500'000'000LL;

// While curses starts: the line that says the description is broken.
volatile sig_atomic_t g_starting = 0;
char g_start_failure[512];
std::size_t g_start_failure_len = 0;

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

// The C library keeps the two real-time signals below SIGRTMIN (32 and 33
// with glibc) for itself and refuses them a handler; they are left out.
template <typename F>
void for_each_quit_signal(F f) {
    for (int sig : kQuitSignals) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

// --- Writing without waiting on the terminal (safe in a handler) ---------

long long now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

bool output_has_room() {
    pollfd p{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT);
}

// Waits for room to write on `fd` until `deadline`: 1 if there is room,
// 0 to wait again, -1 to give up.
int room_by(int fd, long long deadline) {
    const long long left = deadline - now_ns();
    if (left <= 0) return -1;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>((left + 999'999) / 1'000'000));
    if (ready < 0 && errno != EINTR) return -1;
    if (ready <= 0) return 0;
    return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) ? -1 : 1;
}

// Writes `len` bytes to the output terminal, giving up once `wait_ns` has
// passed without room for them. Through the private description, which
// never blocks; without one, a byte at a time once poll says there is room.
bool write_within(const char* data, std::size_t len, long long wait_ns) {
    const long long deadline = now_ns() + wait_ns;
    const int fd = g_private_out >= 0 ? g_private_out : STDOUT_FILENO;
    while (len > 0) {
        const int room = room_by(fd, deadline);
        if (room < 0) return false;
        if (room == 0) continue;
        const ssize_t n = ::write(fd, data, g_private_out >= 0 ? len : 1);
        if (n > 0) {
            data += n;
            len -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Output stopped by Ctrl-S holds every write, the game's next frame and the
// restore's bytes alike, for as long as nobody types Ctrl-Q. A game that is
// ending lets it go on, so that no supervisor waits on a player's keyboard.
// TCOON undoes only a stop made by tcflow; a stop by Ctrl-S ends when the
// terminal stops obeying Ctrl-S, so IXON goes off and straight back on.
void restart_output() {
    if (!terminal_ours(STDOUT_FILENO)) return;
    tcflow(STDOUT_FILENO, TCOON);
    termios t;
    if (tcgetattr(STDOUT_FILENO, &t) != 0 || (t.c_iflag & IXON) == 0) return;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &t);
    t.c_iflag |= IXON;
    tcsetattr(STDOUT_FILENO, TCSANOW, &t);
}

// Sends a farewell (curses' own, or the emergency bytes) to the output
// terminal: once, bounded, and only while the terminal is the game's.
void send_farewell(const char* bytes, std::size_t len) {
    if (!terminal_ours(STDOUT_FILENO)) return;
    if (!output_has_room()) restart_output();
    if (g_cut && !write_within(&kCancel, 1, kFarewellWaitNs)) return;
    write_within(bytes, len, kFarewellWaitNs);
}

// TCSANOW: a terminal that does not read must not hold up a process that
// is leaving. Each terminal only while it is the game's.
void restore_settings() {
    if (g_have_saved_out && terminal_ours(STDOUT_FILENO)) tcsetattr(STDOUT_FILENO, TCSANOW, &g_saved_out);
    if (g_have_saved_in && terminal_ours(STDIN_FILENO)) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_in);
}

// Points curses' descriptor at /dev/null: a write blocked on the terminal
// ends when the signal that got here returns, and no later one waits.
void send_curses_nowhere() {
    if (g_route != kToTerminal || g_curses_fd < 0 || g_null_fd < 0) return;
    if (g_active && !output_has_room()) g_cut = 1;
    dup2(g_null_fd, g_curses_fd);
    g_route = kToNowhere;
}

void emergency_restore() {
    if (g_active) {
        g_active = 0;
        if (!output_has_room()) g_cut = 1;
        send_farewell(g_reset, g_reset_len);
    }
    restore_settings();
}

extern "C" void on_crash(int sig) {
    const int saved_errno = errno;
    emergency_restore();
    die_of(sig);
    errno = saved_errno;
}

// A fault (not a kill: the kernel's own codes are positive) while curses
// starts is the description's: said so, status 1.
extern "C" void on_fault(int sig, siginfo_t* info, void*) {
    if (g_starting && info != nullptr && info->si_code > 0) {
        emergency_restore();
        if (::write(STDERR_FILENO, g_start_failure, g_start_failure_len) < 0) {
            // Nothing more to be done: the status says it.
        }
        _exit(1);
    }
    on_crash(sig);
}

extern "C" void on_quit(int sig) {
    const int saved_errno = errno;
    if (!g_quit) g_quit = sig;
    send_curses_nowhere();
    if (g_active) restart_output();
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
// already have one. No SA_RESTART, so that a sleeping wait wakes up, and a
// write blocked on a terminal that does not read returns.
void install_handlers() {
    struct Old {
        int sig;
        struct sigaction action;
    };
    auto old = std::make_shared<std::vector<Old>>();
    auto install = [&](int sig, struct sigaction& sa) {
        sa.sa_mask = handled_signals();
        Old o{sig, {}};
        sigaction(sig, &sa, &o.action);
        old->push_back(o);
    };
    auto handle = [&](int sig, void (*handler)(int), int flags) {
        struct sigaction sa {};
        sa.sa_handler = handler;
        sa.sa_flags = flags;
        install(sig, sa);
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
    for (int sig : kCrashSignals) {
        struct sigaction sa {};
        sa.sa_sigaction = on_fault;
        sa.sa_flags = SA_ONSTACK | SA_SIGINFO;
        install(sig, sa);
    }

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

bool same_terminal(int a, int b) {
    struct stat sa {
    }, sb{};
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

// The output terminal opened anew, non-blocking: a description of its own,
// so that O_NONBLOCK reaches no other program that shares the shell's.
int open_private_output() {
    char name[256];
    const char* by_name = ttyname_r(STDOUT_FILENO, name, sizeof name) == 0 ? name : nullptr;
    for (const char* path : {static_cast<const char*>("/proc/self/fd/1"), by_name}) {
        if (path == nullptr) continue;
        const int fd = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (same_terminal(fd, STDOUT_FILENO)) return fd;
        close(fd);
    }
    return -1;
}

// Curses' descriptor and the others: opened before curses starts, closed
// after it is gone.
void open_outputs() {
    g_null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    g_private_out = open_private_output();
    g_curses_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_curses_fd >= 0) {
        g_curses_file = fdopen(g_curses_fd, "w");
        if (g_curses_file == nullptr) {
            close(g_curses_fd);
            g_curses_fd = -1;
        }
    }
    g_route = kToTerminal;
    g_cut = 0;
    on_exit_undo([] {
        if (g_held >= 0) close(g_held);
        if (g_curses_file != nullptr) std::fclose(g_curses_file);
        for (int fd : {g_private_out, g_null_fd}) {
            if (fd >= 0) close(fd);
        }
        g_held = g_curses_fd = g_private_out = g_null_fd = -1;
        g_curses_file = nullptr;
    });
}

// Holds what curses writes from now on in a pipe, for send_curses_farewell.
// Without a pipe, curses writes nowhere and the emergency bytes stand in.
void hold_curses_output() {
    if (g_curses_fd < 0 || g_route == kHeld) return;
    g_farewell_due = g_active != 0;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        send_curses_nowhere();
        return;
    }
    // Room for far more than curses writes to give a terminal back.
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    const sigset_t handled = handled_signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &handled, &before);
    dup2(ends[1], g_curses_fd);
    g_route = kHeld;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close(ends[1]);
    g_held = ends[0];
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
    hold_curses_output();
    auto& steps = undo_steps();
    while (!steps.empty()) {
        auto step = std::move(steps.back());
        steps.pop_back();
        step();
    }
    g_active = 0;
}

void take_signals() {
    if (tcgetattr(STDOUT_FILENO, &g_saved_out) == 0) g_have_saved_out = 1;
    if (isatty(STDIN_FILENO) && !same_terminal(STDIN_FILENO, STDOUT_FILENO) &&
        tcgetattr(STDIN_FILENO, &g_saved_in) == 0) {
        g_have_saved_in = 1;
    }
    on_exit_undo([] {
        restore_settings();
        g_have_saved_out = 0;
        g_have_saved_in = 0;
    });
    open_outputs();
    install_handlers();
    g_old_terminate = std::set_terminate(terminate_restoring);
    on_exit_undo([] { std::set_terminate(g_old_terminate); });
}

std::FILE* curses_output() { return g_curses_file != nullptr ? g_curses_file : stdout; }

void send_curses_farewell() {
    if (g_held < 0) {
        if (g_farewell_due) send_farewell(g_reset, g_reset_len);
        g_farewell_due = false;
        return;
    }
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(g_held, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    // What curses writes after its farewell is not for the terminal.
    if (g_null_fd >= 0) dup2(g_null_fd, g_curses_fd);
    g_route = kToNowhere;
    close(g_held);
    g_held = -1;
    if (g_farewell_due) send_farewell(bytes.data(), bytes.size());
    g_farewell_due = false;
}

void prepare_emergency_reset() {
    g_reset_len = 0;
    for (const char* cap : {"sgr0", "op", "rmkx", "cnorm", "rmcup"}) append_reset(cap);
}

void stop_process() {
    struct Saved {
        int sig;
        struct sigaction action;
    };
    std::vector<Saved> saved;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    auto to_default = [&saved, &dfl](int sig) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
        saved.push_back({sig, current});
        sigaction(sig, &dfl, nullptr);
    };
    for_each_quit_signal(to_default);
    to_default(SIGTSTP);
    sigset_t open;
    sigemptyset(&open);
    for (const Saved& s : saved) sigaddset(&open, s.sig);
    sigset_t before;
    pthread_sigmask(SIG_UNBLOCK, &open, &before);

    raise(SIGTSTP);  // returns once continued

    // Continued in the background (bg): stopped again, as any program that
    // needs its terminal, until the shell gives it back (fg). Unless the
    // shell lets background jobs at the terminal (SIGTTOU ignored or
    // blocked), or a quit has come; an orphaned job, which the stop signal
    // no longer stops, waits for its hangup.
    struct sigaction ttou {};
    sigaction(SIGTTOU, nullptr, &ttou);
    const bool held_back = ttou.sa_handler == SIG_DFL && sigismember(&before, SIGTTOU) == 0;
    while (held_back && !g_quit && !terminal_ours(STDOUT_FILENO)) {
        raise(SIGTTOU);
        if (terminal_ours(STDOUT_FILENO)) break;
        const timespec pause{0, 100'000'000L};
        nanosleep(&pause, nullptr);
    }

    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) sigaction(it->sig, &it->action, nullptr);
}

bool terminal_ours(int fd) {
    const pid_t foreground = tcgetpgrp(fd);
    return foreground < 0 || foreground == getpgrp();
}

void set_start_failure(const std::string& message) {
    g_starting = 0;
    g_start_failure_len = std::min(message.size(), sizeof g_start_failure);
    std::memcpy(g_start_failure, message.data(), g_start_failure_len);
    g_starting = g_start_failure_len > 0 ? 1 : 0;
}

bool real_size(int fd, winsize& ws) {
    ws = winsize{};
    return ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
}

void tell_curses_size(int& rows, int& columns) {
    rows = std::min(rows, kToldRows);
    columns = std::min(columns, kToldColumns);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(columns).c_str(), 1);
}

bool size_for_curses(int fd, int& rows, int& columns) {
    winsize ws{};
    if (!real_size(fd, ws)) return false;
    rows = ws.ws_row;
    columns = ws.ws_col;
    tell_curses_size(rows, columns);
    return true;
}

}  // namespace console::terminal
