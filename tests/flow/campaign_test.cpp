// A whole campaign, from the title to the farewell, played by a player who
// reads the screen at every prompt and flies with a simple autopilot. The
// enemy sequence is fixed, so every run plays the same game.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
    console::install({&con.screen, &captura, &con.keys, &player.clock()});

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("campaign: %ld ticks, %.1f s of game time, %.3f s real\n", pilot.ticks,
                static_cast<double>(con.clock.elapsed_ms) / 1000.0, seconds);
    for (const auto& l : player.log) std::printf("  %s\n", l.c_str());

    // Step by step: the missions in order with the rank each ended at, the
    // bonds with the money each was bought from, the answers as the game
    // judged them. Each outcome fits its mission's bounds (won above 4, 14,
    // 24 and 99; denied from 15 to 24 and from 25 to 99), and the money
    // before each bond follows from the one before: 10 dollars a rank step,
    // the rewards, 250 a right answer, 50 a bond (100 - 2*50 + 60 + 150 +
    // 250 + 100 + 100 + 80 = 740, and so on).
    const std::vector<std::string> expected_log = {
        "bond at 100$",
        "bond at 50$",
        "mission 1 won at 6",
        "answer 1939 right",
        "mission 2 won at 16",
        "answer 1941 wrong",
        "mission 3 denied at 24",
        "bond at 740$",
        "bond at 690$",
        "bond at 640$",
        "bond at 590$",
        "bond at 540$",
        "mission 3 won at 26",
        "answer 1940 right",
        "mission 4 denied at 39",
        "bond at 940$",
        "bond at 890$",
        "bond at 840$",
        "bond at 790$",
        "bond at 740$",
        "mission 4 denied at 67",
        "bond at 970$",
        "bond at 920$",
        "bond at 870$",
        "bond at 820$",
        "bond at 770$",
        "mission 4 denied at 94",
        "bond at 990$",
        "bond at 940$",
        "bond at 890$",
        "bond at 840$",
        "bond at 790$",
        "mission 4 won at 101",
        "code",
        "code",
    };
    EXPECT_EQ(player.log, expected_log);

    // The money at the end is the start, 10 dollars for each of the 101
    // rank steps, the four rewards, 250 for each of the two right answers,
    // less 50 for each of the 22 bonds; no retreat, so no penalty.
    constexpr int kRankSteps = 101, kRightAnswers = 2, kBonds = 22;
    constexpr int kMoney = 100810;
    static_assert(kMoney == 100 + 10 * kRankSteps + (150 + 100 + 50 + 100000) + 250 * kRightAnswers - 50 * kBonds);
    EXPECT_EQ(registro.Sueldo, kMoney);
    // 3 recruits and 22 bought, 24 lost on the way; the tick that lost the
    // last one of a sortie refilled the hearts.
    EXPECT_EQ(registro.Num_vidas, 1);
    EXPECT_EQ(registro.Corazones, 3);
    EXPECT_EQ(registro.Rango, kRankSteps);
    // One kilometre before every tick of every sortie.
    EXPECT_EQ(registro.Km_miss1, 13546);
    EXPECT_EQ(flow::flujo.preguntas, 3);
    EXPECT_EQ(player.codes, 2);
    EXPECT_TRUE(captura.ever_showed("PASSWORD: 5817"));
    EXPECT_TRUE(on_screen("Hasta otra soldado."));
}
