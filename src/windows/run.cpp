// The console's life around the game: a screen buffer of the game's own,
// the control handler, and giving the console back on every way out.
//
// The game draws in a screen buffer it creates and makes active, so the
// player's own buffer, its text, colours and cursor, is never written to:
// giving it back is making it active again, with the input mode and the
// cursor as they were. The output code page is never changed (the renderer
// writes UTF-16), so it needs nothing given back.
//
// Windows runs the control handler on a thread of its own. For Ctrl-C and
// Ctrl-Break it only records the event and sets an event object that every
// wait of the game watches, so the game unwinds in its own thread and the
// console is given back there. Two paths cannot wait for that: a second
// Ctrl-C when the game does not come back to a wait, and the closing of the
// window, after which Windows ends the process within a few seconds. They
// give the console back from the handler itself, with the same few calls.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "console/arguments.hpp"
#include "console/cp437.hpp"
#include "console/front_end.hpp"
#include "console/operations.hpp"
#include "console/screen.hpp"
#include "windows/windows_console.hpp"

namespace console::win {

namespace {

// --- What the control handler shares with the game's thread --------------

volatile LONG g_quit = 0;       // the first control event, plus one
HANDLE g_quit_event = nullptr;  // set with g_quit; wakes every wait
HANDLE g_done_event = nullptr;  // set once the console is given back

// The console as the player had it, saved before anything changes, and
// whether it is changed now.
struct Saved {
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    DWORD input_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    bool have_cursor = false;
};
Saved g_saved;
volatile LONG g_changed = 0;

// Windows waits this long for a handler of the window's closing before it
// ends the process itself; the game gets a little less to unwind.
constexpr DWORD kCloseGraceMs = 3000;

// Input one key at a time, with no echo, no escape sequences for keys, and
// no mouse events; Ctrl-C stays a control event, and a resize is an event.
// The rest (QuickEdit selection, insert mode) stays as the player set it.
DWORD game_input_mode(DWORD mode) {
    mode &=
        ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    return mode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

// Gives the console back: the player's buffer active, with its cursor, and
// the input mode. Once, from whichever thread comes first, with calls that
// are safe from any thread.
void restore_console() {
    if (InterlockedExchange(&g_changed, 0) == 0) return;
    SetConsoleActiveScreenBuffer(g_saved.output);
    if (g_saved.have_cursor) SetConsoleCursorInfo(g_saved.output, &g_saved.cursor);
    SetConsoleMode(g_saved.input, g_saved.input_mode);
}

BOOL WINAPI on_control(DWORD type) {
    const LONG before = InterlockedCompareExchange(&g_quit, static_cast<LONG>(type) + 1, 0);
    SetEvent(g_quit_event);
    if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) {
        if (before != 0) {
            // Pressed again: the game ends even if it never reaches a wait.
            restore_console();
            TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
        }
        return TRUE;
    }
    // The window is closing (or the session ending): Windows ends the
    // process when this returns. The game's thread gives the console back
    // if it can; a game that does not come back to a wait is not waited for.
    if (WaitForSingleObject(g_done_event, kCloseGraceMs) != WAIT_OBJECT_0) restore_console();
    return TRUE;
}

// --- Restore ---------------------------------------------------------------

std::terminate_handler g_old_terminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_old_filter = nullptr;
HANDLE g_buffer = INVALID_HANDLE_VALUE;
bool g_started = false;

// Everything undone, in the reverse order of start(); any number of times.
void restore() {
    restore_console();
    if (!g_started) return;
    g_started = false;
    if (g_buffer != INVALID_HANDLE_VALUE) CloseHandle(g_buffer);
    g_buffer = INVALID_HANDLE_VALUE;
    SetUnhandledExceptionFilter(g_old_filter);
    std::set_terminate(g_old_terminate);
    SetConsoleCtrlHandler(on_control, FALSE);
    SetEvent(g_done_event);
}

void terminate_restoring() {
    restore_console();
    // The old handler names the exception, now on the player's buffer.
    if (g_old_terminate) g_old_terminate();
    std::abort();
}

// A crash (an access violation, a stack overflow) gives the console back
// before Windows reports it.
LONG WINAPI on_crash(EXCEPTION_POINTERS* info) {
    restore_console();
    return g_old_filter ? g_old_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

// --- Starting ----------------------------------------------------------------

// Saves the console, installs the handlers and makes the game's buffer
// active. Returns false, with nothing left changed, if it cannot.
bool start(HANDLE input, HANDLE output, DWORD input_mode) {
    g_saved.input = input;
    g_saved.output = output;
    g_saved.input_mode = input_mode;
    g_saved.have_cursor = GetConsoleCursorInfo(output, &g_saved.cursor) != 0;
    if (g_quit_event == nullptr) g_quit_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_done_event == nullptr) g_done_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_quit_event == nullptr || g_done_event == nullptr) return false;
    ResetEvent(g_done_event);

    g_started = true;
    SetConsoleCtrlHandler(on_control, TRUE);
    g_old_terminate = std::set_terminate(terminate_restoring);
    g_old_filter = SetUnhandledExceptionFilter(on_crash);

    g_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (g_buffer == INVALID_HANDLE_VALUE) {
        restore();
        return false;
    }
    // Marked changed before the change, so that a handler that runs in
    // between gives back what may already be changed.
    InterlockedExchange(&g_changed, 1);
    if (!SetConsoleActiveScreenBuffer(g_buffer) || !SetConsoleMode(input, game_input_mode(input_mode))) {
        restore();
        return false;
    }
    return true;
}

// The console of standard input and output under the game.
class ConsolePlatform : public Platform {
public:
    bool start() override {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD input_mode = 0, output_mode = 0;
        if (!GetConsoleMode(input, &input_mode) || !GetConsoleMode(output, &output_mode)) {
            write_text(STD_ERROR_HANDLE,
                       "voltara: hace falta una consola: la entrada y la salida est\xa0ndar deben ser una consola.\n");
            return false;
        }
        if (!win::start(input, output, input_mode)) {
            write_text(STD_ERROR_HANDLE, "voltara: no se pudo preparar la consola.\n");
            return false;
        }
        return true;
    }

    void play(const std::function<void()>& game) override {
        ConsoleRenderer renderer(g_buffer);
        Session session(renderer, g_saved.input, g_quit_event);

        // Too small to start: the notice, until the window grows.
        session.show_game(false, kRowsDefault);
        if (!renderer.fits(kRowsDefault)) {
            renderer.show_notice(kRowsDefault);
            while (!renderer.fits(kRowsDefault)) session.sleep(INFINITE);
        }
        Screen screen(kRowsDefault);
        renderer.repaint();

        ConsoleKeys keys(session);
        SessionClock clock(session);
        Installed installed({&screen, &renderer, &keys, &clock});
        // A repaint shows what the game shows, from now until the seams go.
        session.show_game(true, kRowsDefault);
        game();
    }

    void restore() override { win::restore(); }

    // As Windows reports a program that Ctrl-C or Ctrl-Break ended.
    int quit_status(const Quit&) override { return static_cast<int>(STATUS_CONTROL_C_EXIT); }
};

}  // namespace

bool quit_requested(DWORD& type) {
    const LONG quit = g_quit;
    if (quit == 0) return false;
    type = static_cast<DWORD>(quit - 1);
    return true;
}

int run_in_console(const std::function<void()>& game) {
    ConsolePlatform platform;
    return run_guarded(platform, game);
}

namespace {

// All of `text` to a console, whatever its code page: ASCII as itself (a
// line break stays one), every other glyph of the code page as its one
// UTF-16 unit.
bool write_to_console(HANDLE handle, std::string_view cp437) {
    std::wstring text;
    for (const char ch : cp437) {
        const auto byte = static_cast<std::uint8_t>(ch);
        text += static_cast<wchar_t>(byte < 0x80 ? char32_t{byte} : cp437_unicode(byte));
    }
    const wchar_t* at = text.data();
    for (DWORD left = static_cast<DWORD>(text.size()); left > 0;) {
        DWORD done = 0;
        if (!WriteConsoleW(handle, at, left, &done, nullptr) || done == 0) return false;
        at += done;
        left -= done;
    }
    return true;
}

// All of `text` to a pipe or a file, in the letters its reader can show.
bool write_to_file(HANDLE handle, std::string_view cp437) {
    const std::string bytes = in_letters(cp437, GetConsoleOutputCP() == CP_UTF8);
    const char* at = bytes.data();
    for (DWORD left = static_cast<DWORD>(bytes.size()); left > 0;) {
        DWORD done = 0;
        if (!WriteFile(handle, at, left, &done, nullptr) || done == 0) return false;
        at += done;
        left -= done;
    }
    return true;
}

}  // namespace

bool write_text(DWORD which, std::string_view cp437) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return write_to_console(handle, cp437);
    return write_to_file(handle, cp437);
}

int answer_command_line(int argc, const char* const argv[], std::string_view version) {
    const ArgumentsAnswer answer = answer_arguments(argc, argv, CommandLine::Windows, version);
    return give_answer(
        answer, [](std::string_view text) { return write_text(STD_OUTPUT_HANDLE, text); },
        [](std::string_view text) { return write_text(STD_ERROR_HANDLE, text); });
}

}  // namespace console::win
