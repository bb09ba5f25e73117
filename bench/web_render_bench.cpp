// What one render costs in the browser: the page's renderer drawing a whole
// first sortie (scripted keys, the virtual clock, so only drawing is timed),
// and whole-screen repaints (a colour change redraws every cell). Each is
// timed twice: the program's call alone, which leaves the view to be
// painted at the browser's next frame, and the call with that paint done
// at once, what a frame the player sees costs the page. Built by
// the web tests' build and run in headless Chromium by
// tests/web/measure.mjs, which prints the figures; nothing here is a test.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "console/operations.hpp"
#include "flight/despegar.hpp"
#include "flow/partida.hpp"
#include "web/page.hpp"
#include "web/web_renderer.hpp"

namespace {

// clang-format off
EM_JS(void, page_result, (const char* name, double median_us, double mean_us, double p99_us, double max_us, int n), {
    (window.benchResults = window.benchResults || []).push(
        { name: UTF8ToString(name), median_us, mean_us, p99_us, max_us, renders: n });
});
EM_JS(void, page_paint_now, (), {
    VoltaraTesting.screen.view;
});
// clang-format on

class TimedRenderer : public console::Renderer {
public:
    void render(const console::Screen& s) override {
        const double start = emscripten_get_now();
        web_.render(s);
        const double called = emscripten_get_now();
        page_paint_now();
        const double painted = emscripten_get_now();
        times_us.push_back((called - start) * 1000.0);
        painted_us.push_back((painted - start) * 1000.0);
    }
    void report(const char* name) {
        report_times(name, times_us);
        report_times((std::string(name) + ", painted").c_str(), painted_us);
        times_us.clear();
        painted_us.clear();
    }

private:
    static void report_times(const char* name, std::vector<double> t);
    std::vector<double> times_us;
    std::vector<double> painted_us;
    console::web::WebRenderer web_;
};

void TimedRenderer::report_times(const char* name, std::vector<double> t) {
    if (t.empty()) return;
    std::sort(t.begin(), t.end());
    double sum = 0;
    for (double v : t) sum += v;
    const auto at = [&](double q) {
        return t[std::min(t.size() - 1, static_cast<std::size_t>(q * static_cast<double>(t.size())))];
    };
    page_result(name, at(0.5), sum / static_cast<double>(t.size()), at(0.99), t.back(), static_cast<int>(t.size()));
}

const flight::Salida kMision1{.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5};

}  // namespace

int main() {
    console::web::prepare_page();
    console::HeadlessConsole con;
    TimedRenderer timed;
    console::install({&con.screen, &timed, &con.keys, &con.clock});

    // A first sortie, fired and swayed on every tick, as a player does.
    flow::nueva_partida();
    campaign::registro.Num_vidas = 50;
    long tick = 0;
    const int sway[] = {'d', 'f', 224, 75, 224, 77};
    con.keys.pilot = [&]() -> std::optional<int> { return sway[tick++ % 6]; };
    flight::despegar(kMision1);
    timed.report("flight tick");

    // A full screen whose colours change on every render.
    console::limpiar();
    for (int r = 0; r < 24; ++r) {
        console::gotoxy(0, r);
        for (int c = 0; c < console::kColumns; ++c) console::poner_byte(r % 2 ? 205 : 'A' + (c % 26));
    }
    const char* colours[] = {"F0", "0A"};
    for (int i = 0; i < 200; ++i) {
        console::color(colours[i % 2]);
        console::presentar();
    }
    timed.report("whole screen");
    console::install({});
    return 0;
}
