// The terminal, asked before curses starts on it: whether terminfo describes
// it, whether that description is sound, and whether its size is one a
// screen can show. Kept apart because <term.h> defines a macro for every
// terminal capability, names that the screen model's header uses for its own
// members: that header comes first.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/arguments.hpp"
#include "console/front_end.hpp"
#include "console/screen.hpp"
#include "terminal/messages.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {
namespace {

// Frames of the game's kinds, in both ways of showing its glyphs: colours,
// line drawing, accented letters, the cursor, a bell, the notice. Here,
// where the names of the screen model are not yet terminfo's macros.
void draw_rehearsal(::screen* term) {
    for (const Glyphs glyphs : {Glyphs::LineDrawing, Glyphs::Unicode}) {
        CursesRenderer renderer(term, STDOUT_FILENO, glyphs);
        Screen screen;
        screen.set_color("1E");
        screen.write("\xc9\xcd\xbb \xb3\xdb\xb0 RECLUTAS \xa4\x82\r\n\x07");
        renderer.render(screen);
        screen.set_color("4F");
        screen.cursor_visible = true;
        renderer.render(screen);
        renderer.show_notice(kRowsDefault);
        renderer.repaint();
        renderer.render(screen);
    }
}

}  // namespace
}  // namespace console::terminal

// After the screen model's header: see above.
#include <curses.h>
#include <term.h>

namespace console::terminal {

namespace {

bool has_string(const char* capname) {
    const char* s = tigetstr(const_cast<char*>(capname));
    // Curses' own answer for a capability that is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

// A line of the game's, written as the game writes its texts (bytes of code
// page 437), as this locale shows it.
std::string shown(std::string_view cp437) {
    std::setlocale(LC_CTYPE, "");
    return in_letters(cp437, locale_utf8());
}

// A number in the environment as curses reads one: any base strtol knows,
// and nothing after it; -1 when absent or no such number.
int env_number(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return -1;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || value < 0 || value > INT_MAX || errno != 0) return -1;
    return static_cast<int>(value);
}

// How the rehearsal child ends, besides crashing.
constexpr int kRehearsed = 0;
constexpr int kNotDescribed = 3;  // terminal_type_usable() says what is wrong

// The start of curses and a few frames, on /dev/null, in the child: what the
// game asks of the description, from its start to its farewell. Never
// returns.
[[noreturn]] void rehearse() {
    // A crash here is the description's, not the game's: no core of it.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
#ifdef __linux__
    prctl(PR_SET_DUMPABLE, 0);
#endif
    std::setlocale(LC_ALL, "");
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) _exit(kNotDescribed);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    // Standard error is the pipe the parent reads for complaints. On
    // /dev/null, curses takes its size from these.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);

    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) _exit(kNotDescribed);
    const bool addressable = has_string("cup") && has_string("clear");
    del_curterm(cur_term);
    if (!addressable) _exit(kNotDescribed);

    SCREEN* term = newterm(nullptr, fdopen(STDOUT_FILENO, "w"), fdopen(STDIN_FILENO, "r"));
    if (term == nullptr) _exit(kNotDescribed);
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    doupdate();
    endwin();
    doupdate();
    prepare_emergency_reset();
    draw_rehearsal(term);
    nodelay(stdscr, TRUE);
    wgetch(stdscr);
    curs_set(1);
    endwin();
    delscreen(term);
    _exit(kRehearsed);
}

// What the rehearsal showed: complaints on its standard error, or no end
// within the wait.
struct Watched {
    bool complained = false;
    bool hung = false;
};

// Starts the rehearsal in a child, its standard error the pipe's writing
// end; the child's id, negative if there is none.
pid_t start_rehearsal(const int ends[2]) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
#ifdef __linux__
    // A child left hanging does not outlive a game killed meanwhile.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    dup2(ends[1], STDERR_FILENO);
    close(ends[0]);
    close(ends[1]);
    rehearse();
}

// Reads the child's standard error until it closes or the wait is over.
Watched watch_rehearsal(int from) {
    // Far more than the rehearsal takes, even on a busy machine.
    constexpr long long kWaitNs = 10'000'000'000LL;
    const long long deadline = monotonic_ns() + kWaitNs;
    Watched seen;
    for (;;) {
        const long long left = deadline - monotonic_ns();
        if (left <= 0) {
            seen.hung = true;
            return seen;
        }
        pollfd p{from, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>((left + 999'999) / 1'000'000));
        if (ready < 0 && errno != EINTR) return seen;
        if (ready <= 0) continue;
        char chunk[256];
        const ssize_t n = ::read(from, chunk, sizeof chunk);
        if (n > 0) {
            seen.complained = true;
        } else if (n == 0 || errno != EINTR) {
            return seen;  // the child is gone (or the pipe broke)
        }
    }
}

// Where the description gives a side that nothing else gave.
void described_size(int& rows, int& cols) {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return;
    if (rows <= 0) rows = tigetnum(const_cast<char*>("lines"));
    if (cols <= 0) cols = tigetnum(const_cast<char*>("cols"));
    del_curterm(cur_term);
}

// As curses finds the size: what the terminal says of either side, then
// LINES and COLUMNS over it, then the description, then 24 x 80. Returns
// what gave it, in the refusal's words.
std::string size_as_curses_finds(winsize& ws, int& rows, int& cols) {
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    rows = ws.ws_row;
    cols = ws.ws_col;
    const int lines_env = env_number("LINES");
    const int cols_env = env_number("COLUMNS");
    if (lines_env > 0) rows = lines_env;
    if (cols_env > 0) cols = cols_env;
    if (rows <= 0 || cols <= 0) described_size(rows, cols);
    if (rows <= 0) rows = 24;
    if (cols <= 0) cols = kColumns;
    // By whether LINES, then COLUMNS, gave a side.
    static const char* const kTold[2][2] = {
        {"la descripci\xa2n del terminal le da", "COLUMNS y la descripci\xa2n del terminal le dan"},
        {"LINES y la descripci\xa2n del terminal le dan", "LINES y COLUMNS dan al terminal"},
    };
    return kTold[lines_env > 0 ? 1 : 0][cols_env > 0 ? 1 : 0];
}

}  // namespace

bool terminal_type_usable() {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    const bool usable = has_string("cup") && has_string("clear");
    // Only a question: curses reads the description again when it starts.
    del_curterm(cur_term);
    return usable;
}

// Curses trusts a compiled description it can read: a damaged one gets
// complaints on standard error, or a crash deep inside curses (a name of an
// extended capability that points anywhere), which no question asked of
// terminfo in this process could foresee. So the game's start is rehearsed
// first in a process of its own, on /dev/null: a crash, a hang or a
// complaint there costs nothing, and the game refuses the description.
bool terminal_description_sound() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return true;  // unchecked: the start is still contained
    const pid_t child = start_rehearsal(ends);
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return true;
    }
    close(ends[1]);
    const Watched seen = watch_rehearsal(ends[0]);
    close(ends[0]);
    if (seen.hung) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (seen.hung || seen.complained || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == kRehearsed || WEXITSTATUS(status) == kNotDescribed;
}

std::string broken_description_line() {
    const char* name = std::getenv("TERM");
    return shown("voltara: la descripci\xa2n del terminal (TERM=" + printable(name ? name : "") +
                 ") est\xa0 da\xa4"
                 "ada: no se puede usar.\n");
}

std::string size_refusal_line(int& rows, int& cols) {
    rows = 0;
    cols = 0;
    std::string told;
    winsize ws{};
    if (real_size(STDOUT_FILENO, ws)) {
        rows = ws.ws_row;
        cols = ws.ws_col;
        told = "el terminal dice medir";
    } else {
        told = size_as_curses_finds(ws, rows, cols);
    }
    if (rows <= kMostRows && cols <= kMostColumns) return {};
    return shown("voltara: " + told + " " + std::to_string(rows) + " filas y " + std::to_string(cols) +
                 " columnas, m\xa0s de las que muestra cualquier pantalla (" + std::to_string(kMostRows) + " filas y " +
                 std::to_string(kMostColumns) + " columnas como mucho): no se puede dibujar en \x82l.\n");
}

}  // namespace console::terminal
