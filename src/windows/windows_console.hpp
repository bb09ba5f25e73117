#pragma once
// The console on Windows: the console the game was designed for, through the
// Win32 console API.
//
// The game never sees Windows: it writes into the screen model, and these
// back ends show the model in a screen buffer of our own, turn console key
// events into the game's key codes and wait on the console's handles.
// Everything that changes the console is undone by one restore on every way
// out (see run.cpp). Only the files of src/windows include this header.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/front_end.hpp"
#include "console/key_codes.hpp"
#include "console/seams.hpp"

namespace console {
class Screen;
}

namespace console::win {

// Shows the model in a console screen buffer with WriteConsoleOutputW.
//
// The model is drawn at the top-left corner of the window. The renderer
// remembers every cell it wrote, so a frame sends only the rectangle that
// bounds the changed cells, in one call. The whole-screen colour is the
// console's own attribute (the palette digits are the console's colours),
// and it covers the whole window as the COLOR command did. A window smaller
// than the model gets a short notice instead, and the whole model again once
// it is large enough.
class ConsoleRenderer : public Renderer {
public:
    explicit ConsoleRenderer(HANDLE buffer);

    void render(const Screen& screen) override;

    // The next render clears the window and redraws every cell: for a window
    // whose contents are unknown (after a resize).
    void repaint();
    // Whether the window has room for 80 columns and `rows` rows.
    bool fits(int rows) const;
    // Replaces whatever is shown with the notice asking for 80 x `rows`.
    void show_notice(int rows);
    // Whether the notice, not the model, is what the window shows.
    bool notice_shown() const { return notice_; }
    // Whether the window's size or place changed since the last render.
    bool window_moved() const;
    // WriteConsoleOutputW calls so far: a frame is at most one.
    long long writes() const { return writes_; }

private:
    struct Window {
        SHORT left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Window&) const = default;
    };
    Window window() const;
    // A buffer at least as large as both the window and the model, so that
    // the player can always make the window large enough.
    void fit_buffer(const Window& w, int rows);
    void clear_window(const Window& w, WORD attributes);
    void show_cursor(bool visible);

    // The rectangle that bounds the changed cells, in the model's cells.
    struct Rect {
        int top, bottom, left, right;
        bool any() const { return bottom >= 0; }
    };
    // A frame's steps, in order.
    // The model as cells, in the whole screen's attribute.
    void make_frame(const Screen& screen, WORD attributes);
    // Whether the window must be cleared and every cell drawn again.
    bool must_repaint(const Window& w, WORD attributes) const;
    void repaint_window(const Window& w, WORD attributes);
    Rect changed_cells(int rows) const;
    // The changed rectangle, in one WriteConsoleOutputW.
    void write_cells(const Window& w, const Rect& changed, int rows);
    void place_cursor(const Window& w, const Screen& screen);
    void ring_bell();

    HANDLE out_;
    std::vector<CHAR_INFO> frame_;  // the model as cells, row-major
    std::vector<CHAR_INFO> shown_;  // what the console holds there now
    Window drawn_{};                // the window the last render drew in
    bool full_ = true;
    bool notice_ = false;
    int cursor_ = -1;  // the visibility last set; -1: unknown
    BellTally bells_;
    long long writes_ = 0;
};

// The game's codes for one key event: none, one, or an extended key's
// prefix and code. Key releases are no key; characters are Unicode, and
// those of code page 437 arrive as their byte there, as the console's
// _getch delivered them.
KeyCodes decode_key_event(const KEY_EVENT_RECORD& event);

// Whether a control event has asked the game to end, and which
// (CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT ...). The control
// handler sets it, on a thread of its own.
bool quit_requested(DWORD& type);

// Where waits and reads sleep: on the console's input and on the event the
// control handler sets. Each wake takes every input event waiting: keys go
// to the queue, a new window size repaints, and mouse, focus and menu
// events are dropped. While the small-window notice shows, the game stands
// still: waits do not run and keys typed meanwhile are dropped.
class Session final : public ClockSession {
public:
    Session(ConsoleRenderer& renderer, HANDLE input, HANDLE quit_event);

    // Whether the game's screen is installed: before that, a repaint shows
    // the notice for `rows` rows, afterwards it is the game's to show.
    void show_game(bool installed, int rows);

    // Sleeps until a quit, `timeout_ms` (INFINITE: no limit) or console
    // input, then acts on what came. Never spins.
    void sleep(DWORD timeout_ms);
    // Takes every input event waiting, without waiting; how many it took.
    DWORD drain();
    // While the notice shows, waits for the window to grow, then repaints.
    void hold_while_small();
    // Throws console::Quit, with the control event's type, if a quit has
    // come; nothing else.
    void check_quit() const override;

    KeyQueue& queue() { return queue_; }
    bool ended() const { return ended_; }
    // Nanoseconds the game has stood still behind the notice so far.
    long long held_ns() const override { return held_ns_; }

    // The clock's view (console::SessionClock): real time, in which the
    // time behind the notice does not count.
    void hold() override { hold_while_small(); }
    void sleep_ns(long long most_ns) override;

private:
    void repaint();
    // Reads at most `most` input events into `records` without waiting; how
    // many it read. None when nothing waits or the input has ended.
    DWORD read_events(INPUT_RECORD* records, DWORD most);
    // A key event's codes onto the queue; other events dropped.
    void take_event(const INPUT_RECORD& record);

    ConsoleRenderer& renderer_;
    HANDLE input_;
    HANDLE quit_event_;
    KeyQueue queue_;
    bool installed_ = false;
    int rows_ = 0;
    int empty_reads_ = 0;
    bool ended_ = false;
    long long held_ns_ = 0;
};

// Console keys as the game's codes. Keys wait in the queue until a poll or a
// read takes them, so keys typed during a wait reach the next read.
class ConsoleKeys : public KeySource {
public:
    explicit ConsoleKeys(Session& session) : session_(session) {}
    bool poll() override;
    int read() override;

private:
    Session& session_;
};

// Runs the game in the console of standard input and output and gives the
// console back as it found it, whatever way the game ends. Returns 0 when
// the game returns or its input ends; 1 (with one line on standard error)
// when there is no console; STATUS_CONTROL_C_EXIT after Ctrl-C or
// Ctrl-Break, as Windows reports a program those keys ended; rethrows any
// other exception once the console is restored.
int run_in_console(const std::function<void()>& game);

// The program's own text (code page 437, as console::answer_arguments gives
// it) on the standard handle `which` (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE),
// never through the C runtime, whose text mode would turn "\n" into
// "\r\n". On a console: its characters, in UTF-16, whatever the console's
// code page. To a pipe or a file: the bytes the terminal's program writes,
// UTF-8 when the console's output code page is UTF-8 and plain ASCII
// stand-ins otherwise (or with no console at all), so that no code page
// ever shows them as other letters. Says whether all of it was taken.
bool write_text(DWORD which, std::string_view cp437);

// voltara.exe given arguments: --help, --version or a refusal, answered as
// the terminal's program answers them, on a console or to a pipe or a
// file; the status to end with.
int answer_command_line(int argc, const char* const argv[], std::string_view version);

}  // namespace console::win
