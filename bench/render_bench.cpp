// What a flight costs the terminal: a whole first sortie drawn by the
// terminal's renderer (TERM=xterm-256color, a UTF-8 locale where there is
// one) on a file, with scripted keys and the virtual clock, so that only
// drawing is timed. Counters: bytes and write calls sent to the terminal per
// tick, mean and max, and the time per tick. (floor_bench sets these bytes
// beside the fewest a tick can take; line_bench measures the real binary.)
//
// Counting writes. The renderer writes each frame with write(2) on the
// descriptor curses writes to, and curses (ncurses 6) empties its own
// buffer the same way, never through stdio; a FILE made by fopencookie has
// no descriptor, so their output would never reach its cookie. Instead this
// program counts the write(2) calls made on that one descriptor by
// interposing write(): both call it through the dynamic linker, and the
// wrapper passes every call on to the kernel unchanged. What it counts is
// exactly what a terminal would receive, call by call.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "flight/despegar.hpp"
#include "flow/partida.hpp"
#include "terminal/terminal.hpp"

namespace {

int g_counted_fd = -1;
long long g_writes = 0;
long long g_bytes = 0;

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    const long r = syscall(SYS_write, fd, buf, count);
    if (fd == g_counted_fd && fd >= 0) {
        ++g_writes;
        if (r > 0) g_bytes += r;
    }
    return static_cast<ssize_t>(r);
}

#define NCURSES_NOMACROS
#include <curses.h>

namespace {

// Renders through curses and books what each render sent to the tick it
// belongs to (the distance counts one per tick).
class MeteredRenderer : public console::Renderer {
public:
    explicit MeteredRenderer(console::terminal::CursesRenderer& real) : real_(real) {}
    void render(const console::Screen& s) override {
        const long long writes = g_writes, bytes = g_bytes;
        real_.render(s);
        Tick& t = ticks[campaign::registro.Km_miss1];
        t.writes += g_writes - writes;
        t.bytes += g_bytes - bytes;
    }
    struct Tick {
        long long writes = 0;
        long long bytes = 0;
    };
    std::map<int, Tick> ticks;

private:
    console::terminal::CursesRenderer& real_;
};

const flight::Salida kMision1{.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5};

// One whole first sortie per iteration: a fresh campaign and flight, the
// terminal repainted from scratch. piloted:0 keeps its hands off the keys, as
// a player who only watches; piloted:1 fires and sways on every tick.
void BM_RenderSortie(benchmark::State& state) {
    if (!std::setlocale(LC_ALL, "C.UTF-8")) std::setlocale(LC_ALL, "");
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    g_counted_fd = fileno(out);
    const long long bytes_at_start = g_bytes;
    SCREEN* term = newterm("xterm-256color", out, in);
    if (!term) {
        state.SkipWithError("curses cannot start TERM=xterm-256color");
        return;
    }
    // As the game sets curses up: no look for typeahead, which would flush
    // the output early whenever input is pending (and /dev/null always is).
    typeahead(-1);
    curs_set(0);
    // primed: curses has been through one endwin() and refresh, as run.cpp
    // has it: until then ncurses 6.4 empties its buffer after every cursor
    // move of an update of its own. The frames are the renderer's own
    // writes, one each, so both should count the same.
    if (state.range(1) == 1) {
        doupdate();
        endwin();
        doupdate();
    }
    {
        console::Screen screen;
        console::ScriptedKeys keys;
        console::VirtualClock clock;
        console::terminal::CursesRenderer renderer(term, fileno(out));
        MeteredRenderer metered(renderer);
        console::install({&screen, &metered, &keys, &clock});

        const bool piloted = state.range(0) == 1;
        long tick = 0;
        const int sway[] = {'d', 'f', 224, 75, 224, 77};
        keys.pilot = [&]() -> std::optional<int> {
            if (!piloted) return std::nullopt;
            return sway[tick++ % 6];
        };

        long long ticks = 0;
        for (auto _ : state) {
            flow::nueva_partida();
            campaign::registro.Num_vidas = 50;
            metered.ticks.clear();
            tick = 0;
            renderer.repaint();
            flight::despegar(kMision1);
            ticks += campaign::registro.Km_miss1;
        }

        // The last sortie's figures: every sortie from the same start flies
        // the same ticks.
        long long writes = 0, bytes = 0, max_writes = 0, max_bytes = 0, steady_max_bytes = 0;
        for (const auto& [km, t] : metered.ticks) {
            writes += t.writes;
            bytes += t.bytes;
            max_writes = std::max(max_writes, t.writes);
            max_bytes = std::max(max_bytes, t.bytes);
            if (km > 1) steady_max_bytes = std::max(steady_max_bytes, t.bytes);
        }
        const double n = static_cast<double>(std::max<std::size_t>(metered.ticks.size(), 1));
        state.counters["ticks_per_sortie"] = static_cast<double>(metered.ticks.size());
        state.counters["bytes_per_tick"] = static_cast<double>(bytes) / n;
        state.counters["bytes_per_tick_max"] = static_cast<double>(max_bytes);
        state.counters["bytes_first_tick"] = static_cast<double>(metered.ticks.begin()->second.bytes);
        state.counters["bytes_per_tick_max_after_first"] = static_cast<double>(steady_max_bytes);
        state.counters["writes_per_tick"] = static_cast<double>(writes) / n;
        state.counters["writes_per_tick_max"] = static_cast<double>(max_writes);
        state.counters["recruits_left"] = campaign::registro.Num_vidas;
        // Seconds per tick, drawing included.
        state.counters["time_per_tick"] =
            benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetItemsProcessed(ticks);
        console::install({});
    }
    set_term(term);
    endwin();
    delscreen(term);
    g_counted_fd = -1;

    // Every byte counted is in the file, and nothing else: the count saw all.
    std::fflush(out);
    struct stat st {};
    fstat(fileno(out), &st);
    if (st.st_size != g_bytes - bytes_at_start) state.SkipWithError("the count missed some of curses' output");
    std::fclose(out);
    std::fclose(in);
}

}  // namespace

BENCHMARK(BM_RenderSortie)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"piloted", "primed"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
