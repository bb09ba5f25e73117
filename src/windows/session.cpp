// Waiting on the console: input events, the quit event, the small-window
// pause, and the clock built on them.
#include <algorithm>

#include "console/operations.hpp"
#include "windows/windows_console.hpp"

namespace console::win {

namespace {

// A window resized within a larger buffer sends no event: waits look at
// its size this often.
constexpr DWORD kLookMs = 500;

// How long an input that woke a wait with nothing in it is left alone.
constexpr DWORD kRetryMs = 50;

// After this many reads in a row that find events announced but get none,
// the input has ended.
constexpr int kMaxEmptyReads = 3;

}  // namespace

Session::Session(ConsoleRenderer& renderer, HANDLE input, HANDLE quit_event)
    : renderer_(renderer), input_(input), quit_event_(quit_event) {}

void Session::show_game(bool installed, int rows) {
    installed_ = installed;
    rows_ = rows;
}

void Session::repaint() {
    renderer_.repaint();
    if (installed_) {
        // The console layer knows what is to be shown (the live window or a
        // view scrolled back over it).
        presentar();
    } else if (!renderer_.fits(rows_)) {
        renderer_.show_notice(rows_);
    }
}

DWORD Session::drain() {
    DWORD taken = 0;
    bool resized = false;
    while (!ended_) {
        INPUT_RECORD records[64];
        const DWORD got = read_events(records, 64);
        if (got == 0) break;
        taken += got;
        for (DWORD i = 0; i < got; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized = true;
            } else {
                take_event(records[i]);
            }
        }
    }
    if (resized) repaint();
    return taken;
}

DWORD Session::read_events(INPUT_RECORD* records, DWORD most) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting)) {
        ended_ = true;
        return 0;
    }
    if (waiting == 0) return 0;
    DWORD got = 0;
    if (!ReadConsoleInputW(input_, records, std::min<DWORD>(waiting, most), &got)) {
        ended_ = true;
        return 0;
    }
    if (got == 0) {
        if (++empty_reads_ >= kMaxEmptyReads) ended_ = true;
        return 0;
    }
    empty_reads_ = 0;
    return got;
}

void Session::take_event(const INPUT_RECORD& record) {
    // Mouse, focus and menu events are no keys of the game; keys typed at
    // the notice are dropped, unseen by the player.
    if (record.EventType != KEY_EVENT || renderer_.notice_shown()) return;
    const KeyCodes k = decode_key_event(record.Event.KeyEvent);
    const int repeats = std::max<int>(record.Event.KeyEvent.wRepeatCount, 1);
    for (int r = 0; r < repeats; ++r) queue_.push(k);
}

void Session::sleep(DWORD timeout_ms) {
    check_quit();
    HANDLE handles[2] = {quit_event_, input_};
    const DWORD count = ended_ ? 1 : 2;
    const DWORD r = WaitForMultipleObjects(count, handles, FALSE, std::min(timeout_ms, kLookMs));
    if (r == WAIT_FAILED) {
        // The input is gone; what is left of the wait must not spin.
        ended_ = true;
        Sleep(std::min(timeout_ms, kLookMs));
    } else if (r == WAIT_OBJECT_0 + 1 && drain() == 0) {
        // Input that says it is ready and has nothing: waited on again at
        // once it would spin, so it is looked at again a little later.
        Sleep(kRetryMs);
    }
    if (renderer_.window_moved()) repaint();
    check_quit();
}

void Session::check_quit() const {
    DWORD type = 0;
    if (quit_requested(type)) throw Quit{static_cast<int>(type)};
}

void Session::hold_while_small() {
    if (!renderer_.notice_shown()) return;
    const long long start = monotonic_ns();
    while (renderer_.notice_shown()) {
        sleep(kLookMs);
    }
    held_ns_ += monotonic_ns() - start;
}

void Session::sleep_ns(long long most_ns) {
    // Whole milliseconds, rounded up: a wait never ends early.
    constexpr long long kNsPerMs = 1'000'000;
    sleep(static_cast<DWORD>((most_ns + kNsPerMs - 1) / kNsPerMs));
}

}  // namespace console::win
