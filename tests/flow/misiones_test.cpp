// The missions: orders, sorties and their outcomes, retreats and penalties.
#include "campaign/registro.hpp"
#include "flight/vuelo.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::FlowTest;

// Checks the missions from briefing to outcome: what a retreat costs, when a flight is refused,
// and what a win pays at the rank bounds. Tests prepare registro, and for flights also the global
// flight::vuelo, then script the path through both menus to the orders prompt, where 1 flies and 2
// retreats. A sortie's result rests on the rank it ends with, so the tests steer it through the
// starting rank and the tick count. The window of 80 rows keeps a mission's title in view above
// its orders.
class Missions : public FlowTest {
protected:
    Missions() : FlowTest(80) {}
};

TEST_F(Missions, RetreatPenalties) {
    struct Case {
        int rango;
        int mission;
        const char* reprimand;
        int recruits, hearts, money;
    };
    // A new game has 3 recruits, 3 hearts and 100$. Mission 1 takes a heart, mission 2 a recruit,
    // mission 3 200$ and mission 4 100$; money may go below zero, as 100 - 200 = -100 shows.
    const Case cases[] = {
        {0, 1, "Capitan: Retirarse es de cobardes NOVATO!", 3, 2, 100},
        {5, 2, "Mariscal: Camarada la retirada lleva al fusilamiento!", 2, 3, 100},
        {15, 3, "Obersturmfuhrer: Tu retirada sera sancionada escoria!", 3, 3, -100},
        {25, 4, "VOLTARA: Tu retirada sera sancionada!", 3, 3, 0},
    };
    for (const Case& c : cases) {
        new_game();
        registro.Rango = c.rango;
        script(then_leave({{"", "1\n"}, {"", std::to_string(c.mission) + "\n"}, {"EMPEZAR MISSION", "2\n"}},
                          "Elegir missi"));
        EXPECT_TRUE(run());
        EXPECT_TRUE(captura.ever_showed(std::string(20, ' ') + c.reprimand)) << c.mission;
        EXPECT_EQ(registro.Num_vidas, c.recruits) << c.mission;
        EXPECT_EQ(registro.Corazones, c.hearts) << c.mission;
        EXPECT_EQ(registro.Sueldo, c.money) << c.mission;
        EXPECT_TRUE(captura.ever_showed("SUELDO: " + std::to_string(c.money) + "$")) << c.mission;
    }
}

TEST_F(Missions, TheBriefingShowsOnceAndUnlistedOrdersAskAgain) {
    script(then_leave({{"", "1\n"},
                       {"", "1\n"},
                       {"Mission 1 - Ataque a Pearl Harbor", "9\n"},
                       {" 1- Cumplir ordenes", "abc\n"},  // letters: the 9 again
                       {" 2- Retirarse", "2\n"}}));
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Corazones, 2);
    int briefings = 0;
    bool previous = false;
    for (const auto& s : captura.shown) {
        bool now = s.find("Ataque a Pearl Harbor") != std::string::npos;
        // Counts the renders where the title appears after one without it, so a briefing that
        // stays in view over several renders counts once: no, yes, yes, no gives 1.
        briefings += now && !previous;
        previous = now;
    }
    EXPECT_EQ(briefings, 1);
}

TEST_F(Missions, FlyingWithNoRecruitsIsDenied) {
    // On entering the mission menu the last recruit replaces the one without hearts, which leaves
    // none in reserve. The menu still offers its missions that once, so the order to fly can be
    // given and refused.
    registro.Num_vidas = 1;
    registro.Corazones = 0;
    script({{"", "1\n"},
            {"RECLUTAS 0", "1\n"},
            {"EMPEZAR MISSION", "1\n"},
            {"MISSION DENEGADA!", "k"},
            {"ATENCION", "5\n"},
            {"", "x"}});
    EXPECT_TRUE(run());
    // The radio messages come before the refusal, but no distance is flown.
    EXPECT_EQ(registro.Km_miss1, 0);
    EXPECT_TRUE(captura.ever_showed("Transmission: Aqui caza F2A Buffalo saliendo de base, cambio."));
    EXPECT_EQ(con.screen.background(), 0);
}

TEST_F(Missions, CompletingTheLastMissionPaysOneHundredThousand) {
    registro.Rango = 99;
    // Enough recruits that losing some does not end the sortie before its second rank step.
    registro.Num_vidas = 100;
    flight::vuelo.repeticion = 7;  // a rank step on the first tick
    script(then_leave({{"", "1\n"},
                       {"4 - Lidera tu ejercito", "4\n"},
                       {"Mission 4 - Lidera tu ejercito!", "1\n"},
                       {"\xADHAS CONQUISTADO EL MUNDO!", "k"},
                       {"RECOMPENSA POR FINALIZAR EL JUEGO...", "k"}},
                      "Elegir missi"));
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Rango, 101);
    EXPECT_TRUE(captura.ever_showed("DISPARO: BASICO 'D'    MISIL 'F'"));
    EXPECT_TRUE(captura.ever_showed("SCORE"));
    EXPECT_TRUE(captura.ever_showed("Has ascendido a COMANDANTE!"));
    EXPECT_TRUE(captura.ever_showed("          \xB3 * \xB3"));
    EXPECT_TRUE(captura.ever_showed("           +100.000$"));
    // The 100 at the start, 10 for each of the two rank steps from 99 to 101, and the reward.
    EXPECT_EQ(registro.Sueldo, 100 + 20 + 100000);
}

TEST_F(Missions, EachMissionIsWonOrDeniedAtItsBoundAndPaysItsReward) {
    // The last recruit, with one heart, is lost on the first tick; a count
    // already at seven makes that tick a rank step as well. So each sortie
    // ends at the rank it began at, or one above: just inside the mission's
    // denied range or just past its bound.
    struct Case {
        int mission;
        int rango;  // the rank it is flown from
        bool step;  // whether the first tick is a rank step
        const char* outcome;
        const char* reward_line;  // "" when denied
        int money;
    };
    // In the first pair a step takes rank 4 to 5, which wins mission 1 and pays 100 + 10 + 150 =
    // 260; without it the rank stays at 4, and neither the 10 nor the reward is paid.
    const Case cases[] = {
        {1, 4, true, "MISSION SUPERADA SOLDADO", "          +150$", 100 + 10 + 150},
        {1, 4, false, "MISSION DENEGADA!", "", 100},
        {2, 14, true, "MISSION SUPERADA CAMARADA", "          +100$", 100 + 10 + 100},
        {2, 14, false, "MISSION DENEGADA!", "", 100},
        {3, 24, true, "MISSION SUPERADA ROTTENFUHRER", "           +50$", 100 + 10 + 50},
        {3, 24, false, "MISSION DENEGADA!", "", 100},
        {4, 99, true, "\xADHAS CONQUISTADO EL MUNDO!", "           +100.000$", 100 + 10 + 100000},
        {4, 99, false, "MISSION DENEGADA!", "", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + (c.step ? " with a step" : " without"));
        new_game();
        registro.Rango = c.rango;
        registro.Num_vidas = 1;
        registro.Corazones = 1;
        // The case relies on take-off keeping this count and the slot set below.
        flight::vuelo.repeticion = c.step ? 7 : 0;
        // Slot 13 in the crash row, in the plane's width: every band tests it.
        flight::vuelo.enemigos[12] = {42, 18};
        std::vector<Step> steps = {{"", "1\n"},
                                   {"Elegir missi", std::to_string(c.mission) + "\n"},
                                   {"EMPEZAR MISSION", "1\n"},
                                   {c.outcome, "k"}};
        // A win has a second pause, on the reward screen; a denied mission goes on without one.
        if (*c.reward_line) steps.push_back({c.reward_line, "k"});
        // With the last recruit lost, the mission menu sends the player back, so the next prompt
        // is the main menu's.
        steps.push_back({"Elegir opci", "5\n"});
        steps.push_back({"", "x"});
        script(steps);
        EXPECT_TRUE(run());
        EXPECT_EQ(steps_left(), 0u);
        EXPECT_EQ(registro.Num_vidas, 0);
        EXPECT_EQ(registro.Rango, c.rango + (c.step ? 1 : 0));
        EXPECT_EQ(registro.Sueldo, c.money);
        // Mission 4 has a victory text of its own, so both are looked for; a denied sortie must
        // show neither.
        EXPECT_EQ(captura.ever_showed("MISSION SUPERADA") || captura.ever_showed("HAS CONQUISTADO"), c.step);
    }
}
