// The floor of a flight's output: tick by tick, the cells that change and
// the fewest bytes found that this terminal's own capabilities need to send
// them, beside what the game's renderer sent for the same tick.
//
// The flight is mission 1's first sortie from a new campaign (50 recruits,
// so that it always reaches its end), with a key every 100 ms of the
// virtual clock (left, d, f, right, d, f, over and over), drawn by the real
// renderer on a file for TERM (default xterm-256color) in the C.UTF-8
// locale, 80x25.
//
// Two floors, searched for by the painter (src/terminal/paint.hpp) from the
// model's own frames, the cursor carried from tick to tick:
//  - cells: every changed cell written (its glyph's UTF-8 bytes), between
//    runs of them the cheapest cursor move terminfo offers (cup, hpa, vpa,
//    cr, home, \b, \n and the other one-step moves and their counted forms)
//    or the cells between written again;
//  - all: besides, runs that turn blank erased (ech, el, el1), and every
//    scroll of a region by a row (csr with ri or ind, il and dl), up to
//    three a tick, tried and kept where the whole costs less.
// The renderer searches the same ways with fewer scroll regions a tick, so
// it can come close to the second floor but not below it: the summary counts
// the ticks where it did, which would mean a way the floor misses. Not
// tried by either: tab stops (the terminal's settings, which anyone may
// change), repeating a character (rep) and shifting part of a row (ich, dch).
//
//   floor_bench [--ticks] [TERM]
//
// --ticks prints every tick: its distance, the cells that changed, both
// floors and the renderer's bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/cp437.hpp"
#include "console/headless.hpp"
#include "console/screen.hpp"
#include "flight/despegar.hpp"
#include "flow/partida.hpp"
#include "terminal/paint.hpp"
#include "terminal/terminal.hpp"

// Last: curses' macros must not meet the model's member names.
#define NCURSES_NOMACROS
#include <curses.h>

namespace {

using console::terminal::Painter;
using console::terminal::Spot;
constexpr int kCols = console::kColumns;

// A window's cells, row-major.
using Frame = std::vector<std::uint8_t>;

// Each byte as the renderer sends it in a UTF-8 locale: its code-page glyph
// where that takes one cell, its ASCII stand-in otherwise.
std::array<console::terminal::Glyph, 256> utf8_glyphs() {
    std::array<console::terminal::Glyph, 256> glyphs;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const auto g = static_cast<wchar_t>(console::cp437_unicode(byte));
        char buf[MB_LEN_MAX];
        std::mbstate_t st{};
        const std::size_t n = wcwidth(g) == 1 ? std::wcrtomb(buf, g, &st) : static_cast<std::size_t>(-1);
        glyphs[static_cast<std::size_t>(b)].bytes =
            n == static_cast<std::size_t>(-1) ? std::string(1, console::cp437_ascii(byte)) : std::string(buf, n);
    }
    return glyphs;
}

// The cheapest way found from one frame to the next; the cells and the
// cursor are carried along.
struct Floor {
    const Painter& painter;
    Painter::Search search;
    std::vector<int> shown;
    Spot cursor{0, 0};

    long long tick(const Frame& want) {
        std::string bytes;
        return static_cast<long long>(painter.paint(shown, want, cursor, bytes, search));
    }
};

// The bytes written to a file so far.
long long size_of(FILE* f) {
    struct stat st {};
    return fstat(fileno(f), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// Renders through the real renderer and books, per tick, what it wrote and
// the model's cells as they were.
class Recorder : public console::Renderer {
public:
    Recorder(console::terminal::CursesRenderer& real, FILE* out) : real_(real), out_(out) {}
    void render(const console::Screen& s) override {
        const long long before = size_of(out_);
        real_.render(s);
        Tick& t = ticks[campaign::registro.Km_miss1];
        t.bytes += size_of(out_) - before;
        Frame f(static_cast<std::size_t>(s.rows()) * kCols);
        for (int r = 0; r < s.rows(); ++r) {
            for (int c = 0; c < kCols; ++c)
                f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)] = s.at(c, r);
        }
        t.frames.push_back(std::move(f));
        t.colour_changed = t.colour_changed || s.background() != bg_ || s.foreground() != fg_;
        bg_ = s.background();
        fg_ = s.foreground();
    }
    struct Tick {
        long long bytes = 0;
        std::vector<Frame> frames;
        bool colour_changed = false;
    };
    std::map<int, Tick> ticks;

private:
    console::terminal::CursesRenderer& real_;
    FILE* out_;
    int bg_ = -1, fg_ = -1;
};

double median(std::vector<long long> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2])
                 : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

double mean(const std::vector<long long>& v) {
    long long sum = 0;
    for (long long x : v) sum += x;
    return v.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    bool each_tick = false;
    const char* term_name = "xterm-256color";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ticks") == 0) {
            each_tick = true;
        } else {
            term_name = argv[i];
        }
    }
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        std::fprintf(stderr, "floor_bench: the C.UTF-8 locale is needed\n");
        return 1;
    }
    constexpr int kRows = console::kRowsDefault;
    setenv("LINES", std::to_string(kRows).c_str(), 1);
    setenv("COLUMNS", std::to_string(kCols).c_str(), 1);
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* term = out && in ? newterm(term_name, out, in) : nullptr;
    if (term == nullptr) {
        std::fprintf(stderr, "floor_bench: curses cannot start TERM=%s\n", term_name);
        return 1;
    }
    // As the game sets curses up (run.cpp).
    typeahead(-1);
    curs_set(0);
    doupdate();
    endwin();
    doupdate();
    Painter painter(kRows, kRows, kCols, utf8_glyphs());
    painter.erase_in_colour(tigetflag("bce") > 0);

    std::map<int, Recorder::Tick> ticks;
    {
        console::Screen screen;
        console::ScriptedKeys keys;
        console::VirtualClock clock;
        console::terminal::CursesRenderer renderer(term, fileno(out));
        Recorder recorder(renderer, out);
        console::install({&screen, &recorder, &keys, &clock});

        // A key every 100 ms of the game's clock; an arrow is two codes.
        constexpr int kLeft[] = {224, 75}, kRight[] = {224, 77};
        const std::vector<std::vector<int>> pattern = {{kLeft[0], kLeft[1]},   {'d'}, {'f'},
                                                       {kRight[0], kRight[1]}, {'d'}, {'f'}};
        long long sent = 0;
        std::deque<int> typed;
        keys.pilot = [&]() -> std::optional<int> {
            for (; sent <= clock.elapsed_ms / 100; ++sent) {
                for (int code : pattern[static_cast<std::size_t>(sent) % pattern.size()]) typed.push_back(code);
            }
            if (typed.empty()) return std::nullopt;
            const int code = typed.front();
            typed.pop_front();
            return code;
        };
        flow::nueva_partida();
        campaign::registro.Num_vidas = 50;
        renderer.repaint();
        flight::despegar(flight::Salida{.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5});
        ticks = std::move(recorder.ticks);
        console::install({});
    }
    set_term(term);
    endwin();
    delscreen(term);
    std::fclose(out);
    std::fclose(in);

    // The first tick draws the whole screen; the rest are the flight.
    const std::vector<int> cleared(static_cast<std::size_t>(kRows) * kCols, ' ');
    Floor cells_only{painter, Painter::Search{false, 0, 0}, cleared};
    Floor all_ways{painter, Painter::Search{true, -1, 3}, cleared};
    std::vector<long long> floors, cell_floors, measured, cells;
    long long cheaper = 0;
    Frame shown(static_cast<std::size_t>(kRows) * kCols, ' ');
    if (each_tick) std::printf("%6s %6s %12s %10s %9s\n", "km", "cells", "floor cells", "floor all", "renderer");
    bool first = true;
    for (const auto& [km, t] : ticks) {
        long long floor_bytes = 0, cell_bytes = 0, changed = 0;
        for (const Frame& f : t.frames) {
            for (std::size_t i = 0; i < f.size(); ++i) changed += shown[i] != f[i] ? 1 : 0;
            cell_bytes += cells_only.tick(f);
            floor_bytes += all_ways.tick(f);
            shown = f;
        }
        if (each_tick) std::printf("%6d %6lld %12lld %10lld %9lld\n", km, changed, cell_bytes, floor_bytes, t.bytes);
        if (first || t.colour_changed) {
            first = false;
            continue;
        }
        floors.push_back(floor_bytes);
        cell_floors.push_back(cell_bytes);
        measured.push_back(t.bytes);
        cells.push_back(changed);
        if (t.bytes < floor_bytes) ++cheaper;
    }
    const double per_second = 1000.0 / 70.0;
    std::printf("TERM=%s, 80x25, mission 1's first sortie: %zu ticks after the first, at %.1f ticks a second\n",
                term_name, floors.size(), per_second);
    std::printf("%-28s %10s %10s %10s\n", "", "mean", "median", "bytes/s");
    std::printf("%-28s %10.1f %10.1f\n", "cells changed a tick", mean(cells), median(cells));
    std::printf("%-28s %10.1f %10.1f %10.0f\n", "floor, cells: bytes a tick", mean(cell_floors), median(cell_floors),
                mean(cell_floors) * per_second);
    std::printf("%-28s %10.1f %10.1f %10.0f\n", "floor, all: bytes a tick", mean(floors), median(floors),
                mean(floors) * per_second);
    std::printf("%-28s %10.1f %10.1f %10.0f\n", "renderer, bytes a tick", mean(measured), median(measured),
                mean(measured) * per_second);
    std::printf("renderer / floor all: %.2f; ticks the renderer sent in fewer bytes than that floor: %lld\n",
                mean(floors) > 0 ? mean(measured) / mean(floors) : 0.0, cheaper);
    return 0;
}
