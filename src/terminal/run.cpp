// The run: the checks before the terminal is touched, curses' start with
// an undo step for each thing it changes, and the game played on it, with
// the terminal given back on every way out (console::run_guarded).
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "console/arguments.hpp"
#include "console/front_end.hpp"
#include "console/operations.hpp"
#include "console/screen.hpp"
#include "terminal/messages.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {

namespace {

bool size_at_least(int rows) {
    int height, width;
    getmaxyx(stdscr, height, width);
    return height >= rows && width >= kColumns;
}

// Starts curses on standard input and output, for a terminal of `rows` x
// `columns`, each step with its undo.
// Returns null, with nothing left to undo, if curses cannot start.
SCREEN* start_curses(int rows, int columns) {
    take_signals();

    // Curses believes LINES and COLUMNS in the environment over the
    // terminal, at start and whenever it looks again (after endwin), and
    // they may be left over from another window: the size found as curses
    // would find it, with a terminal that knows its size having the last
    // word, is what they say.
    tell_curses_size(rows, columns);
    SCREEN* term = newterm(nullptr, curses_output(), stdin);
    if (term == nullptr) {
        set_start_failure("");
        restore();
        return nullptr;
    }
    // endwin also puts back the shell's colours and attributes; once they
    // are sent, nothing is left for the emergency restore to undo.
    on_exit_undo([term] {
        endwin();
        send_curses_farewell();
        set_curses_active(false);
        delscreen(term);
    });
    prepare_emergency_reset();
    set_curses_active(true);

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
void play_on(SCREEN* term, const std::function<void()>& game) {
    // Frames go where curses writes, which a quit points away from a
    // terminal that no longer reads.
    CursesRenderer renderer(term, fileno(curses_output()));
    // Curses has started, colours and all.
    set_start_failure("");
    Terminal terminal(renderer, STDIN_FILENO, STDOUT_FILENO);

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
    SessionClock clock(terminal);
    const Installed installed({&screen, &renderer, &keys, &clock});
    // A repaint shows what the game shows: the view, if scrolled back.
    terminal.show([]() -> const Screen& { return shown(); }, screen.rows());
    game();
}

// The terminal as the platform the game runs on.
class TerminalPlatform : public Platform {
public:
    bool start() override {
        // Set first, so that even the lines below say their Spanish letters
        // as the locale can show them.
        std::setlocale(LC_ALL, "");
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            say("voltara: hace falta un terminal: la entrada y la salida est\xa0ndar deben ser un terminal.\n");
            return false;
        }
        // Before anything reads the description in this process.
        if (!terminal_description_sound()) {
            std::fputs(broken_description_line().c_str(), stderr);
            return false;
        }
        if (!terminal_type_usable()) {
            // Shown as an unknown argument is: the name may hold anything.
            const char* name = std::getenv("TERM");
            say("voltara: el juego no puede dibujar en este terminal (TERM=" + printable(name ? name : "") +
                "): su tipo es desconocido o no tiene cursor direccionable.\n");
            return false;
        }
        int rows = 0, columns = 0;
        if (const std::string refused = size_refusal_line(rows, columns); !refused.empty()) {
            std::fputs(refused.c_str(), stderr);
            return false;
        }
        // What the rehearsal could not foresee is still the description's.
        set_start_failure(broken_description_line());
        term_ = start_curses(rows, columns);
        if (term_ == nullptr) {
            say("voltara: no se pudo preparar el terminal.\n");
            return false;
        }
        return true;
    }
    void play(const std::function<void()>& game) override { play_on(term_, game); }
    void restore() override { terminal::restore(); }
    // Dies of the signal, the way the shell expects, once the terminal is
    // back.
    int quit_status(const Quit& quit) override {
        die_of(quit.reason);
        return 128 + quit.reason;
    }

private:
    SCREEN* term_ = nullptr;
};

}  // namespace

int run_in_terminal(const std::function<void()>& game) {
    TerminalPlatform platform;
    return run_guarded(platform, game);
}

}  // namespace console::terminal
