// The mission menu: its entries and marks, replacements and the way back.
#include "campaign/registro.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::FlowTest;

// Checks what the mission menu shows and where its choices lead as rank, recruits and hearts
// change. Tests set registro before the run, script the replies and compare the captured screens
// and registro afterwards. menu_at() also takes a copy of the menu at its prompt, for tests on its
// layout. Replacing a recruit without hearts, and sending the player back when no recruits are
// left, happen on a pass through the menu, so the scripts must bring the game round to it again.
class MissionMenu : public FlowTest {
protected:
    // The mission menu as shown at its prompt, with `rango` points.
    std::string menu_at(int rango) {
        registro.Rango = rango;
        std::string menu;
        script(then_leave({{"", "1\n"}}, "Elegir missi"));
        // Wraps the script's own hook, so script() has to come first. The copy is taken before
        // inner() replies and changes the screen, and the empty() test keeps the first one when
        // the prompt blocks again. The hook refers to the local menu, so it is meant for the run()
        // below and no later one.
        con.keys.on_block = [this, &menu, inner = con.keys.on_block] {
            if (menu.empty() && on_screen("Elegir missi")) menu = con.screen.text();
            inner();
        };
        EXPECT_TRUE(run());
        return menu;
    }
};

TEST_F(MissionMenu, EntriesAndMarksFollowTheRank) {
    struct Case {
        int rango;
        const char* mission1;  // the text two rows under each entry, or ""
        const char* mission2;
        const char* mission3;
        bool fourth;
    };
    const char* done = " C O M P L E T A D A";
    const char* open = " S I N  C O M P L E T A R";
    // Ranks on both sides of the bounds 5, 15 and 25, where missions 1, 2 and 3 become complete.
    // Mission 2 gets its open mark from 6, one above its bound, while mission 3 has it at 15
    // already.
    const Case cases[] = {
        {0, open, "", "", false},      {4, open, "", "", false},
        {5, done, "", "", false},  // mission 2 open, yet no text
        {6, done, open, "", false},    {14, done, open, "", false},
        {15, done, done, open, false}, {24, done, done, open, false},
        {25, done, done, done, true},  {100, done, done, done, true},
    };
    for (const Case& c : cases) {
        new_game();
        const std::string menu = menu_at(c.rango);
        for (auto [entry, text] : {std::pair{"1 - Mission +", c.mission1}, std::pair{"2 - Mission \xF1", c.mission2},
                                   std::pair{"3 - Mission \xF1", c.mission3}}) {
            const std::size_t at = menu.find(entry);
            // The offsets below need a real position: from npos the sum would wrap to 0 and the
            // second row of the screen would pass for the state line.
            ASSERT_NE(at, std::string::npos) << c.rango << " " << entry;
            // The entry's line, an empty line, then the state line.
            std::size_t state = menu.find('\n', menu.find('\n', at) + 1) + 1;
            std::string line = menu.substr(state, menu.find('\n', state) - state);
            // An entry without text must still have its state row, left empty; a marked one is
            // indented by 24 spaces.
            EXPECT_EQ(line, *text ? std::string(24, ' ') + text : "") << c.rango << " " << entry;
        }
        EXPECT_EQ(menu.find("4 - Lidera tu ejercito \xCF") != std::string::npos, c.fourth) << c.rango;
        EXPECT_NE(menu.find("12 - SALIR DEL MENU \xAF"), std::string::npos);
    }
}

TEST_F(MissionMenu, MissionTwoStartsAtRankFive) {
    registro.Rango = 5;
    script(then_leave({{"", "1\n"}, {"Elegir missi", "2\n"}, {"EMPEZAR MISSION", "2\n"}}));
    EXPECT_TRUE(run());
    // From 3 recruits to 2.
    EXPECT_EQ(registro.Num_vidas, 2);  // the retreat's penalty
    EXPECT_TRUE(captura.ever_showed("Mariscal: Camarada la retirada lleva al fusilamiento!"));
}

TEST_F(MissionMenu, ARecruitLeftWithoutHeartsIsReplacedOnTheNextPass) {
    registro.Corazones = 1;
    script(then_leave({{"", "1\n"},
                       {"", "1\n"},                  // mission 1
                       {"EMPEZAR MISSION", "2\n"}},  // retreat: the last heart
                      "RECLUTAS 2"));
    EXPECT_TRUE(run());
    EXPECT_TRUE(captura.ever_showed("Capitan: Retirarse es de cobardes NOVATO!"));
    // The retreat takes the one heart left, and the next pass trades a recruit for three new
    // hearts: 3 recruits become 2.
    EXPECT_EQ(registro.Num_vidas, 2);
    EXPECT_EQ(registro.Corazones, 3);
}

TEST_F(MissionMenu, TheLastRecruitReplacedStillOffersTheMissionsOnce) {
    registro.Num_vidas = 1;
    registro.Corazones = 0;
    // Written out without then_leave(), because the game itself returns to the main menu, where 5
    // leaves and x ends the final pause.
    script({{"", "1\n"},
            {"RECLUTAS 0", "7\n"},  // nothing chosen: the next pass sends us back
            {"ATENCION: No tienes mas reclutas, compra bonos de guerra.", "5\n"},
            {"", "x"}});
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Num_vidas, 0);
    EXPECT_EQ(registro.Corazones, 3);
    EXPECT_EQ(steps_left(), 0u);
}

TEST_F(MissionMenu, TheAttentionMessageStaysAboveTheMainMenu) {
    registro.Num_vidas = 0;
    // With no recruits the first 1 leads straight back to the main menu; the 2 buys one, and the
    // next 1 gets in.
    script(then_leave({{"", "1\n"}, {"", "2\n"}, {"Felicidades", "1\n"}}, "Elegir missi"));
    EXPECT_TRUE(run());
    EXPECT_TRUE(captura.ever_showed("ATENCION: No tienes mas reclutas, compra bonos de guerra.\n"));
    EXPECT_EQ(registro.Num_vidas, 1);
}

// Tall enough to keep a debriefing's heading or a mission's title on the
// screen above the long texts under them.
class MissionMenuChoices : public FlowTest {
protected:
    MissionMenuChoices() : FlowTest(80) {}
};

TEST_F(MissionMenuChoices, EachChoiceGoesToItsMissionOrDebriefingAtTheBounds) {
    const char* const m1 = "Mission 1 - Ataque a Pearl Harbor";
    const char* const m2 = "Mission 2 - Abriendo paso en el Atlantico";
    const char* const m3 = "Mission 3 - Din Don STALIN";
    const char* const m4 = "Mission 4 - Lidera tu ejercito!";
    const char* const d1 = "MISSION COMPLETADA SOLDADO!";
    const char* const d2 = "MISSION COMPLETADA CAMARADA!";
    const char* const d3 = "HI FULHER!";
    const char* const d4 = "HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!";
    struct Case {
        int rango;
        int choice;
        const char* goes_to;  // a mission's title, a debriefing's heading, or nullptr
    };
    // Around each bound the same choice changes its goal: choice 2 does nothing at 4, flies at 5
    // and 14, and debriefs at 15.
    const Case cases[] = {
        {0, 1, m1},       {4, 1, m1},  {5, 1, d1},       {100, 1, d1}, {4, 2, nullptr}, {5, 2, m2},
        {14, 2, m2},      {15, 2, d2}, {14, 3, nullptr}, {15, 3, m3},  {24, 3, m3},     {25, 3, d3},
        {24, 4, nullptr}, {25, 4, m4}, {99, 4, m4},      {100, 4, d4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice) + " at Rango " + std::to_string(c.rango));
        new_game();
        registro.Rango = c.rango;
        std::vector<Step> steps = {{"", "1\n"}, {"Elegir missi", std::to_string(c.choice) + "\n"}};
        // The match is case-sensitive and at the start of the text, so "Mission 1 - ..." counts as
        // a mission and "MISSION COMPLETADA ..." as a debriefing.
        const bool mission = c.goes_to && std::string(c.goes_to).rfind("Mission", 0) == 0;
        if (mission) steps.push_back({"EMPEZAR MISSION", "2\n"});  // retreat
        if (c.goes_to && !mission) steps.push_back({"Deseas formular la pregunta?", "2\n"});
        script(then_leave(steps, "Elegir missi"));
        EXPECT_TRUE(run());
        EXPECT_EQ(steps_left(), 0u);
        for (const char* place : {m1, m2, m3, m4, d1, d2, d3, d4}) {
            // Compares pointers, which works because the table and this list use the same
            // variables. For nullptr none of the eight may have shown.
            EXPECT_EQ(captura.ever_showed(place), place == c.goes_to) << place;
        }
    }
}
