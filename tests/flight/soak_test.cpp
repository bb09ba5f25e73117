// A long flight: a million ticks across the four bands. Every render must
// show exactly the enemies that are inside the window, where they are, and
// the flight must not grow in memory.
#include <climits>

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "expected_bands.hpp"
#include "flight/jugar.hpp"
#include "flight/vuelo.hpp"
#include "flight_fixture.hpp"
#include "flow/partida.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOLTARA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VOLTARA_ASAN 1
#endif
#ifdef VOLTARA_ASAN
// The sanitizer runtime's own count; its header is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace flight;
using campaign::registro;

namespace {

std::size_t allocated_bytes() {
#ifdef VOLTARA_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    // The Windows C runtime keeps no running total: its heap is walked.
    std::size_t used = 0;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY) used += entry._size;
    }
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

bool is_enemy_glyph(std::uint8_t b) { return b == 219 || b == 221 || b == 31; }

// Checks what a tick's wait shows against the enemy table and the bands
// written out in expected_bands.hpp: every enemy glyph on screen is an
// active slot's, at its cell, and every active slot inside the window shows
// its band's glyph, the later one in the band's drawing order on a shared
// cell. A slot left out of the hiding would leave its glyph behind, where
// no enemy is at the next tick. Explosion frames show no enemies and are
// not checked.
struct Inspector : console::Renderer, console::Clock {
    long ticks = 0;
    long mismatches = 0;
    console::Screen shown;
    void render(const console::Screen& s) override { shown = s; }
    void wait(int ms) override {
        if (ms == kEsperaTick) check(shown);
    }
    void check(const console::Screen& s) {
        ++ticks;
        const flight_test::ExpectedBand* b = flight_test::expected_band(registro.Rango);
        if (!b) return;
        std::array<std::array<std::uint8_t, console::kColumns>, 25> expected{};
        for (int n : b->drawing) {
            const Enemigo& e = vuelo.enemigos[static_cast<std::size_t>(n - 1)];
            if (e.y >= 0 && e.y < s.rows() && e.x >= 0 && e.x < console::kColumns) {
                expected[static_cast<std::size_t>(e.y)][static_cast<std::size_t>(e.x)] = flight_test::glyph_of(*b, n);
            }
        }
        for (int row = 0; row < s.rows(); ++row) {
            for (int col = 0; col < console::kColumns; ++col) {
                const std::uint8_t want = expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                const std::uint8_t got = s.at(col, row);
                if (want ? got != want : is_enemy_glyph(got)) ++mismatches;
            }
        }
    }
};

}  // namespace

TEST(Soak, AMillionTicksAcrossTheFourBands) {
    console::HeadlessConsole con;
    Inspector inspector;
    console::install({&con.screen, &inspector, &con.keys, &inspector});
    flow::nueva_partida();
    long tick = 0;
    const int keys[] = {'d', 'f', 224, 75, 'd', 224, 77, 'f'};
    con.keys.pilot = [&]() -> std::optional<int> { return keys[tick % 8]; };

    const int bands[] = {0, 6, 16, 26};
    constexpr long kTicks = 1'000'000;
    std::size_t baseline = 0;
    for (long t = 0; t < kTicks; ++t) {
        tick = t;
        // A quarter of the run in each band; the rank is held in its band
        // and the recruits never run out, so the flight goes on and on.
        registro.Rango = bands[t * 4 / kTicks];
        registro.Num_vidas = 3;
        ++registro.Km_miss1;
        campaign::kilometros(registro.Km_miss1);
        jugar();
        if (t == 1000) baseline = allocated_bytes();
    }
    EXPECT_EQ(inspector.ticks, kTicks);
    EXPECT_EQ(inspector.mismatches, 0);
    EXPECT_LE(allocated_bytes(), baseline);
    // The slots that never came into play went on falling: the largest row
    // is about a million, far from any limit of an int.
    int deepest = 0;
    for (const auto& e : vuelo.enemigos) deepest = std::max(deepest, e.y);
    EXPECT_LT(deepest, INT_MAX / 1000);
    EXPECT_EQ(registro.Km_miss1, kTicks);
}
