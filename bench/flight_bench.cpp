// The cost of one flight tick in each band, headless: scripted keys (a
// pilot that fires and sways) and the virtual clock, so that only the
// game's own work is measured.
#include <benchmark/benchmark.h>

#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "flight/jugar.hpp"
#include "flow/partida.hpp"

namespace {

void BM_Jugar(benchmark::State& state) {
    console::HeadlessConsole con;
    flow::nueva_partida();
    const int rango = static_cast<int>(state.range(0));
    long tick = 0;
    const int keys[] = {'d', 'f', 224, 75, 224, 77};
    con.keys.pilot = [&]() -> std::optional<int> { return keys[tick % 6]; };
    for (auto _ : state) {
        // Keep the band and the recruits fixed while the tick runs on.
        campaign::registro.Rango = rango;
        campaign::registro.Num_vidas = 3;
        flight::jugar();
        ++tick;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Jugar)->Arg(0)->Arg(6)->Arg(16)->Arg(26)->ArgName("rango");
BENCHMARK_MAIN();
