// What looking back costs: writing a long screen that scrolls (each row that
// leaves the top is kept), clearing a screen (which keeps the rows it wipes),
// and composing the view that a scroll key shows over the most rows the
// screen keeps.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "console/scroll.hpp"

namespace {

// A briefing-sized screen: 60 lines of text written from a clear, 36 of
// which scroll off a 25-row window; the clear keeps the 24 left on the
// window by the last pass. The kept rows are full after a few passes, so
// this is the steady cost, the oldest rows giving way.
void BM_WriteLongScreen(benchmark::State& state) {
    const char* line = " Atencion, tropas: a formar filas! La ofensiva se dirige al objetivo.\n";
    console::Screen screen;
    for (auto _ : state) {
        screen.clear();
        for (int i = 0; i < 60; ++i) screen.write(line);
        benchmark::DoNotOptimize(screen.history_size());
    }
    state.counters["kept_rows"] = screen.history_size();
}
BENCHMARK(BM_WriteLongScreen);

// A message screen, a text on each row of the window, drawn and cleared
// onto kept rows that are full: every wiped row taken up into the ring.
void BM_DrawAndClearWindow(benchmark::State& state) {
    console::Screen screen;
    for (int i = 0; i < console::kHistoryRows; ++i) screen.write("Base: Aqui base a F2A Buffalo, cambio.\n");
    for (auto _ : state) {
        for (int r = 0; r < screen.rows(); ++r) {
            screen.gotoxy(20, r);
            screen.write("MISSION SUPERADA SOLDADO");
        }
        screen.clear();
        benchmark::DoNotOptimize(screen.history_size());
    }
    state.counters["kept_rows"] = screen.history_size();
}
BENCHMARK(BM_DrawAndClearWindow);

// One scroll key: the view moved by half a window and composed again.
void BM_ComposeView(benchmark::State& state) {
    console::Screen live;
    for (int i = 0; i < console::kHistoryRows + 24; ++i) live.write("::::::: .,:::::::''::' ,:::\n");
    console::ScrollView view;
    int step = 12;
    for (auto _ : state) {
        view.move(live, step);
        if (view.back() == live.history_size() || !view.scrolled()) step = -step;
        benchmark::DoNotOptimize(view.compose(live).at(0, 0));
    }
    state.counters["kept_rows"] = live.history_size();
}
BENCHMARK(BM_ComposeView);

}  // namespace

BENCHMARK_MAIN();
