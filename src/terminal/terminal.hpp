#pragma once
// The console on a real terminal, through curses.
//
// The game never sees curses: it writes into the screen model, and these
// back ends show the model, turn terminal keys into the game's key codes and
// sleep. Everything that changes the terminal is undone by one restore() on
// every way out, signals included (see signals.cpp).
//
// This header does not include curses, so that the program's own files never
// see its macros; the curses screen is only named by a forward declaration.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "console/front_end.hpp"
#include "console/key_codes.hpp"
#include "console/seams.hpp"

struct screen;  // curses' SCREEN

namespace console::terminal {

// How the renderer shows the bytes of code page 437.
enum class Glyphs {
    FromLocale,   // Unicode in a UTF-8 locale, line drawing otherwise
    Unicode,      // each byte as its code-page glyph
    LineDrawing,  // curses line-drawing characters, ASCII stand-ins otherwise
};

// Shows the model on a terminal that curses has set up. Built on a curses
// screen that is already initialised (the real terminal, or one made by
// newterm on any files), with the descriptor of the file curses writes to,
// and used while that screen lives.
//
// The model is drawn at the top-left corner. The renderer remembers what the
// terminal shows and sends, in one write, the fewest bytes it finds that
// change it into the model (paint.hpp): a flight tick sends only the cells
// that changed, with no attribute reset. Curses itself never draws. A
// terminal smaller than the model gets a short notice instead, and the whole
// model again once it is large enough.
class CursesRenderer : public Renderer {
public:
    CursesRenderer(::screen* term, int output, Glyphs glyphs = Glyphs::FromLocale);
    ~CursesRenderer() override;
    CursesRenderer(const CursesRenderer&) = delete;
    CursesRenderer& operator=(const CursesRenderer&) = delete;

    void render(const Screen& screen) override;

    // The next render redraws every cell and clears the terminal first: for a
    // terminal whose contents are unknown (after a resize or a stop).
    void repaint();
    // Whether the terminal has room for 80 columns and `rows` rows.
    bool fits(int rows) const;
    // Replaces whatever is shown with the notice asking for 80 x `rows`.
    void show_notice(int rows);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The game's codes for one key code curses reported (KEY_LEFT ...): none,
// one, or an arrow's prefix and code. Typed characters come as bytes, put
// together by KeyBytes.
KeyCodes decode_key(int key);

// Where waits and reads sleep, and act on the signals that woke them: a quit
// signal (SIGINT, SIGTERM, SIGHUP and every other whose default action ends
// a process and that no fault of the game's own raised) throws console::Quit
// with its number, a resize repaints the screen (or the notice), a
// Ctrl-Z gives the terminal back, stops, and repaints on return.
//
// A window too small for the game is a pause like Ctrl-Z: while the notice
// shows, the wait or read that saw the resize does not return, so no wait
// runs on and no flight tick passes; keys typed meanwhile are dropped (the
// player could not see what they typed at); the time does not count; and
// growing the window back repaints the screen as it was.
//
// It is the session of the game's clock (console::SessionClock): real time,
// in which time stopped by Ctrl-Z or behind the notice does not count, so no
// flight tick is cut short.
class Terminal final : public ClockSession {
public:
    // Keys come from `input_fd`; the game draws on the terminal of
    // `output_fd`, whose size curses is told.
    Terminal(CursesRenderer& renderer, int input_fd, int output_fd);

    // What to repaint after a resize or a stop, and the rows it needs; no
    // screen means the notice for 80 x `rows` (while the game has no screen
    // yet). The screen is asked for at each repaint, so it may be a view
    // that changes (console::shown).
    void show(std::function<const Screen&()> shown, int rows);

    // How the pause reaches the keys: `keep` takes in the keys typed before
    // it, for the game; `drop` throws away those typed since, and says
    // whether input can still come (`hung_up`: the terminal reported a
    // hangup).
    struct TypedKeys {
        std::function<void()> keep;
        std::function<bool(bool hung_up)> drop;
    };
    void typed_keys(TypedKeys hooks) { typed_ = std::move(hooks); }

    enum class Wake { Input, Timeout, Signal, Hangup };
    // Sleeps until a signal arrives, or `timeout` passes (null: no limit),
    // or, if `watch_input`, the input has a byte or has ended. Acts on the
    // signals before returning. Never spins: signals are blocked between the
    // look at the flags and the sleep, and the sleep unblocks them.
    Wake sleep(long long timeout_ns, bool watch_input);
    static constexpr long long kForever = -1;

    // Throws console::Quit if a quit signal has arrived; nothing else.
    void check_quit() const override;
    // Whether the input has ended for good: the terminal hung up or went
    // away, so no read can ever deliver again. Never waits.
    bool input_gone() const;
    // Acts on every signal that has arrived. Returns whether it paused for
    // a window too small.
    bool attend();

    // Nanoseconds spent stopped (Ctrl-Z) or behind the small-window notice
    // so far: waits do not count them.
    long long held_ns() const override { return paused_ns_; }
    void sleep_ns(long long most_ns) override { sleep(most_ns, false); }
    int input_fd() const { return input_fd_; }

private:
    void suspend();
    void pause_while_small();

    CursesRenderer& renderer_;
    int input_fd_;
    int output_fd_;
    std::function<const Screen&()> shown_;
    int rows_ = 0;
    long long paused_ns_ = 0;
    bool small_ = false;  // in the small-window pause
    TypedKeys typed_;
};

// Terminal keys as the game's codes. Keys wait in the terminal until a poll
// or a read takes them, so keys typed during a wait reach the next read.
class TerminalKeys : public KeySource {
public:
    explicit TerminalKeys(Terminal& terminal);
    ~TerminalKeys() override;

    bool poll() override;
    int read() override;

private:
    // Takes every key curses has into the queue, without waiting.
    void drain();
    // Takes in what the terminal has: keys typed before the notice.
    void keep_typed();
    // Drains and throws away what came: keys typed behind the notice.
    bool drop_typed(bool hung_up);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Terminal& terminal_;
};

// Whether terminfo describes the terminal that TERM names, and it can move
// the cursor to a cell and clear the screen, which every screen of the game
// needs (TERM=dumb cannot). Asked before curses starts, so that a terminal
// it cannot drive is never written to.
bool terminal_type_usable();

// Whether the description that TERM names holds up: the game's start, its
// frames and its farewell, rehearsed with curses on /dev/null in a process
// of its own, neither crash nor hang nor draw a complaint from curses. A
// description that terminfo lacks, or that cannot move the cursor, passes
// here: terminal_type_usable() says so. Asked before the terminal is
// touched.
bool terminal_description_sound();
// The one line that says the description is broken, in Spanish, as the
// locale shows it.
std::string broken_description_line();

// The largest terminal the game starts on, a side at a time: more than any
// screen shows. A size beyond it (a terminal that reports 0 x 0 with
// LINES=30000 in the environment, a mistaken `stty rows`) is refused.
inline constexpr int kMostRows = 1000;
inline constexpr int kMostColumns = 2000;
// The largest terminal curses is told of. It keeps several cells of memory
// for each cell of the terminal, and the game draws at the top left corner
// only: a larger terminal, however large it grows, is one of this size to
// curses, and its cells beyond stay blank.
inline constexpr int kToldRows = 250;
inline constexpr int kToldColumns = 500;
// The size curses would start with, found as curses finds it (what the
// terminal says, LINES and COLUMNS, the description, 24 x 80), in `rows`
// and `columns`; and the line that refuses it, or nothing when it is within
// kMostRows x kMostColumns.
std::string size_refusal_line(int& rows, int& columns);

// Runs the game on the terminal of standard input and output and gives the
// terminal back as it found it, whatever way the game ends. Returns 0 when
// the game returns or its input ends, 1 (with one line on standard error)
// when there is no usable terminal; dies of a quit signal the way the shell
// expects; rethrows any other exception once the terminal is restored.
int run_in_terminal(const std::function<void()>& game);

}  // namespace console::terminal
