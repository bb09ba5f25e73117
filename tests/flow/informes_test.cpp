// Debriefings, the three questions in order, and the completion code.
#include "campaign/registro.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::FlowTest;

// Plays scripted runs of the game to check how debriefings ask their history questions, pay for
// right answers and finally give the completion code. A test sets Rango, which decides the
// debriefings that are open, and hands visit() the prompts to wait for with their replies; visit()
// adds the way in and out and runs the game. The outcome is then read from the captured screens,
// the money in registro and the count of used questions in flow::flujo.
class Debriefing : public FlowTest {
protected:
    // Tall enough to keep the final debriefing's heading above its map.
    Debriefing() : FlowTest(60) {}

    // Into the mission menu, the debriefings chosen with their replies
    // and answers, then out and farewell.
    void visit(std::vector<Step> middle) {
        // The 1 picks INICIAR JUEGO in the main menu; the empty text names no particular screen to
        // wait for.
        std::vector<Step> steps = {{"", "1\n"}};
        steps.insert(steps.end(), middle.begin(), middle.end());
        script(then_leave(steps, "Elegir missi"));
        EXPECT_TRUE(run());
        // A prompt that does not come leaves its step unused, so a question wrongly skipped fails
        // here.
        EXPECT_EQ(steps_left(), 0u);
    }
};

TEST_F(Debriefing, ARightAnswerPaysAndMovesToTheNextQuestion) {
    registro.Rango = 5;
    visit({{"Elegir missi", "1\n"}, {"Deseas formular la pregunta?", "1\n"}, {"Respuesta:", "1939\n"}});
    EXPECT_TRUE(captura.ever_showed("MISSION COMPLETADA SOLDADO!"));
    // The second form drops the leading tabs, so the bar is found however the screen lays them
    // out.
    EXPECT_TRUE(captura.ever_showed("\t\t|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|") ||
                captura.ever_showed("|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|"));
    EXPECT_TRUE(captura.ever_showed("En que a\xA4o se inicio la segunda guerra mundial?"));
    EXPECT_TRUE(captura.ever_showed("HAS ACERTADO"));
    EXPECT_TRUE(captura.ever_showed("+250$"));
    // The 100 of a new game plus 250 for the answer.
    EXPECT_EQ(registro.Sueldo, 350);
    EXPECT_EQ(flow::flujo.preguntas, 1);
}

TEST_F(Debriefing, AWrongAnswerUsesTheQuestionUp) {
    registro.Rango = 5;
    visit({{"Elegir missi", "1\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1900\n"},
           {"Elegir missi", "1\n"},
           {"Deseas formular la pregunta?", "1\n"}});  // offered, not asked
    EXPECT_TRUE(captura.ever_showed("HAS FALLADO!"));
    EXPECT_EQ(registro.Sueldo, 100);
    // A wrong answer raises the count too, which closes question 1: the second offer is accepted,
    // yet no answer step follows it.
    EXPECT_EQ(flow::flujo.preguntas, 1);
}

TEST_F(Debriefing, QuestionsGoStrictlyInOrder) {
    registro.Rango = 15;
    visit({{"Elegir missi", "2\n"},
           {"Deseas formular la pregunta?", "1\n"},  // question 1 not asked yet
           {"Elegir missi", "1\n"},
           {"Deseas formular la pregunta?", "2\n"},  // declined: stays available
           {"Elegir missi", "1\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1939\n"},
           {"Elegir missi", "2\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1945\n"}});
    EXPECT_TRUE(captura.ever_showed("MISSION COMPLETADA CAMARADA!"));
    EXPECT_TRUE(captura.ever_showed("En que a\xA4o termino la segunda guerra mundial?"));
    EXPECT_EQ(flow::flujo.preguntas, 2);
    // Two right answers: 100 + 250 + 250. The early try at question 2 and the declined offer cost
    // nothing.
    EXPECT_EQ(registro.Sueldo, 600);
}

TEST_F(Debriefing, TextLeftAtTheOfferAnswersTheQuestion) {
    registro.Rango = 5;
    // The offer takes the 1 and leaves 1939 in the input, where the answer prompt reads it; hence
    // no step for "Respuesta:".
    visit({{"Elegir missi", "1\n"}, {"Deseas formular la pregunta?", "1 1939\n"}});
    EXPECT_EQ(registro.Sueldo, 350);
}

TEST_F(Debriefing, AllThreeQuestionsThenTheCompletionCodeEveryTime) {
    registro.Rango = 100;
    visit({{"Elegir missi", "4\n"},
           {"Deseas formular la pregunta?", "1\n"},  // no code before the questions
           {"Elegir missi", "1\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1939\n"},
           {"Elegir missi", "2\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1\n"},
           {"Elegir missi", "3\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"Respuesta:", "1940\n"},
           {"Elegir missi", "4\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"(Canjea tu codigo en el menu principal)", "k"},
           {"Elegir missi", "4\n"},
           {"Deseas formular la pregunta?", "1\n"},
           {"PASSWORD: 5817", "k"}});
    EXPECT_TRUE(captura.ever_showed("HI FULHER!"));
    EXPECT_TRUE(captura.ever_showed(std::string(20, ' ') + "En que a\xA4o de la segunda guerra mundial\n" +
                                    std::string(20, ' ') + "Alemania tomo Francia?"));
    // Questions 1 and 3 are right and question 2 is wrong, so 100 + 250 + 250. The code depends on
    // the three being used up, not on three right answers.
    EXPECT_EQ(registro.Sueldo, 600);
    EXPECT_EQ(flow::flujo.preguntas, 3);
    EXPECT_TRUE(captura.ever_showed("HAS COMPLETADO TODAS LAS MISSIONES COMANDANTE!"));
    EXPECT_TRUE(captura.ever_showed("Has completado la ALFA del juego \"Voltara\"."));
    EXPECT_TRUE(captura.ever_showed("Generando codigo, espere...\n" + std::string(20, ' ') + "27 %"));
    EXPECT_TRUE(
        captura.ever_showed(std::string(20, ' ') + "Usuario: VOLTARA\n" + std::string(20, ' ') + "PASSWORD: 5817"));
}
