#pragma once
// A fresh program run for flight tests: a new run's state and a headless
// console whose renderer keeps what each render showed, so
// that a test sees the enemies that are on screen only during the wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.hpp"
#include "flight/vuelo.hpp"
#include "flow/partida.hpp"

namespace flight_test {

struct Captura : console::Renderer {
    std::vector<console::Screen> shown;
    void render(const console::Screen& s) override { shown.push_back(s); }
};

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        flow::nueva_partida();
        console::install({&con.screen, &captura, &con.keys, &con.clock});
    }

    flight::Enemigo& slot(int n) { return flight::vuelo.enemigos[static_cast<std::size_t>(n - 1)]; }

    // Every slot far below the window, out of the way of crashes: the
    // active ones return to row 4 on the next tick.
    void clear_sky() {
        for (auto& e : flight::vuelo.enemigos) e = {30, 500};
    }

    // What the last render (the tick's wait) showed at a cell.
    std::uint8_t shown_at(int col, int row) const { return captura.shown.back().at(col, row); }

    console::HeadlessConsole con;
    Captura captura;
};

}  // namespace flight_test
