// A whole campaign, from the title to the farewell, played by a player who
// reads the screen at every prompt and flies with a simple autopilot. The
// enemy sequence is fixed, so every run plays the same game.
#include <chrono>
#include <cstdio>

#include "campaign/registro.hpp"
#include "campaign_player.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::Autopilot;
using flow_test::FlowTest;
using flow_test::Player;

class Campaign : public FlowTest {};

TEST_F(Campaign, FromTheTitleToTheFarewell) {
    Autopilot pilot;
    Player player(con);
    con.keys.pilot = [&] { return pilot(); };
    con.keys.on_block = [&] { player(); };

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("campaign: %ld ticks, %.1f s of game time, %.3f s real\n", pilot.ticks,
                static_cast<double>(con.clock.elapsed_ms) / 1000.0, seconds);
    for (const auto& l : player.log) std::printf("  %s\n", l.c_str());

    EXPECT_EQ(registro.Rango, 101);
    EXPECT_EQ(flow::flujo.preguntas, 3);
    EXPECT_EQ(player.codes, 2);
    EXPECT_TRUE(captura.ever_showed("PASSWORD: 5817"));
    EXPECT_TRUE(on_screen("Hasta otra soldado."));
}
