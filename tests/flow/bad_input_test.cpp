// What a player can type, or fail to type, at the prompts: nothing of it
// may crash the game, hang it, or leave it in a state the game never has.
#include "campaign/registro.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::FlowTest;

class BadInput : public FlowTest {};

TEST_F(BadInput, JunkAtEveryNumberPromptKeepsTheValues) {
    const std::string pasted(20000, 'q');
    const std::string junk[] = {
        "abc",          "",         "   \t ",       "-",    "+", "- 1", "99999999999999999999", "-2147483649",
        "\x01\x02\x1b", "\x1b[99~", "\x7f\x7f\x7f", pasted,
    };
    for (const std::string& j : junk) {
        new_game();
        // Junk, then the real answer, at the main menu, the mission menu,
        // the orders and the offer of a question. A line of white space is
        // no answer: the prompt reads on, and takes the next line instead.
        script(then_leave({{"Elegir opci", j + "\n"},
                           {"", "1\n"},
                           {"", j + "\n"},
                           {"", "1\n"},
                           {"", j + "\n"},
                           {"", "2\n"}}));  // retreat: one heart
        EXPECT_TRUE(run()) << j.substr(0, 20);
        EXPECT_EQ(registro.Corazones, 2) << j.substr(0, 20);
        EXPECT_EQ(registro.Num_vidas, 3) << j.substr(0, 20);
        EXPECT_EQ(registro.Sueldo, 100) << j.substr(0, 20);
    }
}

TEST_F(BadInput, AnAnswerThatIsNotANumberIsWrongAndUsesTheQuestionUp) {
    registro.Rango = 5;
    script(then_leave(
        {{"", "1\n"}, {"", "1\n"}, {"Deseas formular la pregunta?", "1\n"}, {"Respuesta:", "mil novecientos\n"}},
        "Elegir missi"));
    EXPECT_TRUE(run());
    EXPECT_EQ(flow::flujo.preguntas, 1);
    EXPECT_EQ(registro.Sueldo, 100);
}

TEST_F(BadInput, EndOfInputAtEveryKindOfWaitEndsTheRun) {
    // Each script stops short at a different kind of wait; the game must
    // end there, never loop redrawing its menus.
    struct Case {
        const char* where;
        int rango;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"main menu", 0, {}},
        {"mission menu", 0, {{"", "1\n"}}},
        {"orders", 0, {{"", "1\n"}, {"", "1\n"}}},
        {"offer", 5, {{"", "1\n"}, {"", "1\n"}}},
        {"answer", 5, {{"", "1\n"}, {"", "1\n"}, {"", "1\n"}}},
        {"key after a success", 99, {{"", "1\n"}, {"", "4\n"}, {"", "1\n"}}},
        {"pause", 0, {{"", "5\n"}}},
    };
    for (const Case& c : cases) {
        new_game();
        registro.Rango = c.rango;
        registro.Num_vidas = 100;
        flight::vuelo.repeticion = 7;
        script(c.steps);
        EXPECT_FALSE(run()) << c.where;
        EXPECT_EQ(steps_left(), 0u) << c.where;
        EXPECT_FALSE(con.screen.cursor_visible) << c.where;
    }
}
