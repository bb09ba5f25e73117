// The long screens run past the bottom of the window: what scrolls off is
// kept, and at the prompt under it the player can page back to read it,
// then play on exactly as without looking back.
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "campaign_player.hpp"
#include "flight/vuelo.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::FlowTest;

namespace {

const std::string kPageUp = "\xE0I";    // 224 73
const std::string kPageDown = "\xE0Q";  // 224 81
const std::string kUp = "\xE0H";        // 224 72

// Everything that was ever kept above the window, as the rows stood at
// each render.
struct Kept : console::Renderer {
    std::vector<std::string> rows;
    void render(const console::Screen& s) override {
        for (int i = 0; i < s.history_size(); ++i) rows.push_back(s.history_row(i));
    }
    bool ever(const std::string& text) const {
        for (const auto& r : rows) {
            if (r.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

class KeptRows : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    KeptRows() : FlowTest(GetParam()) { show_to(kept); }
    Kept kept;
};

}  // namespace

TEST_P(KeptRows, TheLongScreensKeepWhatScrollsOffTheTop) {
    struct Case {
        const char* what;
        int rango;
        std::vector<Step> steps;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"mission 1's briefing, at its orders",
         0,
         {{"", "1\n"}, {"", "1\n"}, {"EMPEZAR MISSION", "2\n"}},
         {"Mission 1 - Ataque a Pearl Harbor"}},
        // No recruit left to fly with: the screens before the flight, and
        // no flight.
        {"mission 1's radio",
         0,
         {{"", "1\n"}, {"", "1\n"}, {"EMPEZAR MISSION", "1\n"}, {"MISSION DENEGADA!", "k"}},
         {"Transmission: Aqui caza F2A Buffalo saliendo de base, cambio.",
          "Base: Aqui base a F2A Buffalo buen viaje, cambio y corto."}},
        {"mission 2's radio",
         5,
         {{"", "1\n"}, {"", "2\n"}, {"EMPEZAR MISSION", "1\n"}, {"MISSION DENEGADA!", "k"}},
         {"Transmission: Aqui bombardero N121PP llegando a objetivo, cambio.",
          "Base: Aqui base a N121PP luz verde contra objetivo, cambio y corto."}},
        {"the final debriefing's heading",
         100,
         {{"", "1\n"}, {"", "4\n"}, {"Deseas formular la pregunta?", "2\n"}},
         {"HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        new_game();
        registro.Rango = c.rango;
        if (c.rango < 100) {
            registro.Num_vidas = 1;
            registro.Corazones = 0;  // replaced by the last recruit
        }
        kept.rows.clear();
        std::vector<Step> steps = c.steps;
        if (c.rango < 100) {
            // The last recruit gone, the mission menu sends the player back.
            steps.push_back({"ATENCION", "5\n"});
            steps.push_back({"", "x"});
        } else {
            steps = then_leave(steps, "Elegir missi");
        }
        script(steps);
        EXPECT_TRUE(run());
        for (const std::string& text : c.kept) EXPECT_TRUE(kept.ever(text)) << text;
    }
}

// On a 24-row terminal the mission menu runs past the bottom and its
// status bar goes off the top.
TEST_P(KeptRows, TheMissionMenusStatusBar) {
    script(then_leave({{"", "1\n"}}, "Elegir missi"));
    EXPECT_TRUE(run());
    EXPECT_EQ(kept.ever("RECLUTAS 3"), GetParam() == 24);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeptRows, ::testing::Values(25, 24));

class PageBack : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    PageBack() : FlowTest(GetParam()) {}

    // Mission 1 flown with the autopilot, with `at_orders` pressed at the
    // orders prompt before "1" and Enter.
    void fly_mission_1(const std::string& at_orders) {
        new_game();
        con.keys.pilot = flow_test::Autopilot();
        std::vector<Step> steps = {{"", "1\n"}, {"", "1\n"}};
        if (!at_orders.empty()) steps.push_back({"EMPEZAR MISSION", at_orders});
        steps.push_back({"EMPEZAR MISSION", "1\n"});
        steps.push_back({"MISSION SUPERADA SOLDADO", "k"});
        steps.push_back({"Has ascendido a SOLDADO RASO!", "k"});
        script(then_leave(steps, "Elegir missi"));
        EXPECT_TRUE(run());
    }
};

// The title of mission 1 is never on the window at once: the first frame
// after choosing it is the orders prompt under the map. Page Up there shows
// it; then the order flies the mission exactly as without the look back.
TEST_P(PageBack, PageUpAtTheOrdersShowsTheTitleAndTheMissionFliesAsBefore) {
    const std::string title = "Mission 1 - Ataque a Pearl Harbor";
    fly_mission_1("");
    ASSERT_FALSE(captura.ever_showed(title));
    const campaign::Registro plain = registro;
    const std::string end = con.screen.text();
    const long long time = con.clock.elapsed_ms;

    // Page Up until the title shows (the scroll keys take no turn of the
    // script: the prompt goes on waiting), a step back down and up again.
    fly_mission_1(kPageUp + kPageUp + kPageUp + kPageUp + kPageDown + kUp + kPageUp);
    EXPECT_TRUE(captura.ever_showed(title));
    EXPECT_EQ(steps_left(), 0u);
    EXPECT_EQ(registro.Rango, plain.Rango);
    EXPECT_EQ(registro.Sueldo, plain.Sueldo);
    EXPECT_EQ(registro.Num_vidas, plain.Num_vidas);
    EXPECT_EQ(registro.Corazones, plain.Corazones);
    EXPECT_EQ(registro.Km_miss1, plain.Km_miss1);
    EXPECT_EQ(con.clock.elapsed_ms, time);
    EXPECT_EQ(con.screen.text(), end);
}

INSTANTIATE_TEST_SUITE_P(Rows, PageBack, ::testing::Values(25, 24));
