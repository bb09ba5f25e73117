// The session's waits: sleeping until a key, a signal or a deadline, and
// acting on the signals in the game's own thread: a quit unwinds the game,
// a resize repaints, Ctrl-Z stops, and a window too small pauses the game.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <ctime>

#include "console/front_end.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {

// --- Terminal ------------------------------------------------------------

Terminal::Terminal(CursesRenderer& renderer, int input_fd, int output_fd)
    : renderer_(renderer), input_fd_(input_fd), output_fd_(output_fd) {}

void Terminal::show(std::function<const Screen&()> shown, int rows) {
    shown_ = std::move(shown);
    rows_ = rows;
}

void Terminal::check_quit() const {
    if (const int sig = quit_signal()) throw Quit{sig};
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
    const long long start = monotonic_ns();
    // The terminal is the shell's while we are stopped, in its own modes.
    set_curses_active(false);
    endwin();
    stop_process();
    // A quit that came with the continue (bash's `kill %1` sends one, then
    // SIGCONT) ends the game before it writes a byte: the terminal is
    // already given back, and may be the shell's again.
    paused_ns_ += monotonic_ns() - start;
    check_quit();
    set_curses_active(true);
    // endwin took the keypad out of application mode and curses only puts
    // it back when it next reads; by then the arrows pressed since would
    // have come in the other encoding.
    keypad(stdscr, TRUE);
}

void Terminal::pause_while_small() {
    const long long start = monotonic_ns();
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
    paused_ns_ = paused_before + (monotonic_ns() - start);
}

bool Terminal::attend() {
    check_quit();
    bool repaint = false;
    if (take_stop()) {
        suspend();
        repaint = true;
    }
    if (take_repaint()) repaint = true;
    if (!repaint) return false;
    // Curses does not watch resizes itself (our handler has the signal), so
    // it learns the new size here: the size of the terminal drawn on.
    int rows = 0, columns = 0;
    if (size_for_curses(output_fd_, rows, columns)) resize_term(rows, columns);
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

}  // namespace console::terminal
