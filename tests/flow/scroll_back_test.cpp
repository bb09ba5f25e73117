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
// status bar goes off the top: it is kept already at the menu's prompt.
TEST_P(KeptRows, TheMissionMenusStatusBar) {
    script(then_leave({{"", "1\n"}}, "Elegir missi"));
    const auto answer = con.keys.on_block;
    bool at_prompt = false;
    bool kept_there = false;
    con.keys.on_block = [&] {
        if (!at_prompt && on_screen("Elegir missi")) {
            at_prompt = true;
            for (int i = 0; i < con.screen.history_size(); ++i) {
                kept_there = kept_there || con.screen.history_row(i).find("RECLUTAS 3") != std::string::npos;
            }
        }
        answer();
    };
    EXPECT_TRUE(run());
    ASSERT_TRUE(at_prompt);
    EXPECT_EQ(kept_there, GetParam() == 24);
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

// A history question shows for a moment and is cleared before its answer
// prompt. Page Up there brings it back above the prompt; the answer typed
// after looking back counts as it would have without it.
class QuestionBack : public FlowTest, public ::testing::WithParamInterface<int> {
protected:
    QuestionBack() : FlowTest(GetParam()) {}

    // Mission 1 complete, its debriefing, the question taken, and at its
    // answer prompt first `look` (scroll keys: no turn of the script), then
    // `answer` and Enter.
    void answer_question_1(const std::string& look, const std::string& answer) {
        new_game();
        registro.Rango = 5;
        std::vector<Step> steps = {{"", "1\n"}, {"Elegir missi", "1\n"}, {"Deseas formular la pregunta?", "1\n"}};
        if (!look.empty()) steps.push_back({"Respuesta:", look});
        steps.push_back({"Respuesta:", answer + "\n"});
        script(then_leave(steps, "Elegir missi"));
        EXPECT_TRUE(run());
        EXPECT_EQ(steps_left(), 0u);
    }
};

TEST_P(QuestionBack, PageUpAtTheAnswerShowsTheQuestionAndTheAnswerStillCounts) {
    const std::string question = "En que a\xA4o se inicio la segunda guerra mundial?";
    // Half a window back: the question's row, the last of its screen that
    // a clear kept, right above the live window, whose four blank rows
    // lead to the prompt.
    const std::string together = question + "\n\n\n\n\n" + std::string(20, ' ') + "Respuesta:";
    struct Case {
        const char* what;
        std::string look;
        std::string answer;
        int sueldo;
    };
    const Case cases[] = {
        {"the right year pays", kPageUp, "1939", 350},
        {"a wrong year does not", kPageUp, "1900", 100},
        {"further back and forward again, then the right year",
         kPageUp + kPageUp + kPageUp + kPageDown + kPageDown + kUp, "1939", 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer_question_1("", c.answer);
        EXPECT_FALSE(captura.ever_showed(together));
        const campaign::Registro plain = registro;
        const flow::Flujo plain_flow = flow::flujo;
        const std::string end = con.screen.text();
        const long long time = con.clock.elapsed_ms;

        answer_question_1(c.look, c.answer);
        EXPECT_TRUE(captura.ever_showed(together));
        EXPECT_EQ(registro.Sueldo, c.sueldo);
        EXPECT_EQ(registro.Sueldo, plain.Sueldo);
        EXPECT_EQ(registro.Rango, plain.Rango);
        EXPECT_EQ(flow::flujo.preguntas, 1);
        EXPECT_EQ(flow::flujo.respuesta_pregunta, plain_flow.respuesta_pregunta);
        EXPECT_EQ(con.clock.elapsed_ms, time);
        EXPECT_EQ(con.screen.text(), end);
    }
}

// A flight is cleared once, at take-off, and draws by overwriting: while it
// flies, what is kept stays the screens before it, whatever the frames.
TEST_P(QuestionBack, AFlightAddsNoFramesToWhatIsKept) {
    struct Frames : console::Renderer {
        explicit Frames(console::Renderer& also) : also(also) {}
        void render(const console::Screen& s) override {
            also.render(s);
            if (s.row_bytes(5).find(" KM") == std::string::npos) return;
            ++frames;
            const std::string newest = s.history_row(s.history_size() - 1);
            if (frames == 1) {
                size = s.history_size();
                last = newest;
            }
            same = same && size == s.history_size() && last == newest;
        }
        console::Renderer& also;
        int frames = 0;
        int size = 0;
        std::string last;
        bool same = true;
    } frames(captura);
    console::install({&con.screen, &frames, &con.keys, &con.clock});
    con.keys.pilot = flow_test::Autopilot();
    script(then_leave({{"", "1\n"},
                       {"", "1\n"},
                       {"EMPEZAR MISSION", "1\n"},
                       {"MISSION SUPERADA SOLDADO", "k"},
                       {"Has ascendido a SOLDADO RASO!", "k"}},
                      "Elegir missi"));
    EXPECT_TRUE(run());
    EXPECT_GT(frames.frames, 100);
    EXPECT_TRUE(frames.same);
    EXPECT_NE(frames.last.find_first_not_of(' '), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuestionBack, ::testing::Values(25, 24));
