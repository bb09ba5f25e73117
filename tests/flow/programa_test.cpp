// Title, main menu, war bonds and the farewell.
#include "flow/dibujos.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flow_test::expand;
using flow_test::FlowTest;

class MainMenu : public FlowTest {};

TEST_F(MainMenu, TitleMenuAndFarewellWithTheirWaits) {
    con.keys.type("5\n");
    con.keys.type("x");  // the final pause
    EXPECT_TRUE(run());
    EXPECT_EQ(con.keys.pending(), 0u);
    EXPECT_EQ(con.clock.elapsed_ms, 8000);
    // The title: three line breaks, then the banner on black on white.
    EXPECT_TRUE(captura.ever_showed("M E N U"));
    EXPECT_TRUE(on_screen("Hasta otra soldado."));
    EXPECT_TRUE(on_screen("Presione una tecla para continuar . . ."));
}

TEST_F(MainMenu, TheTitleScreenThenTheMenuWithItsBox) {
    EXPECT_FALSE(run());  // no keys: it ends at the first prompt
    ASSERT_GE(captura.shown.size(), 2u);
    // Three line breaks, the nine-line banner, a line of spaces and the
    // thirteen-line aircraft: two rows more than the window, so it scrolls.
    const std::string& title = captura.shown.front();
    const std::string banner = expand(flow::dibujos::titulo[0]);
    const std::string plane = expand(flow::dibujos::avion[12]);
    EXPECT_EQ(title.find("\n" + banner + "\n"), 0u) << title;
    EXPECT_NE(title.find("\n" + plane + "\n"), std::string::npos);
    EXPECT_EQ(con.clock.elapsed_ms, 4000);

    const std::string& menu = captura.shown[1];
    EXPECT_EQ(menu.find("\n                \xC9\xCD\xCD"), 0u) << menu;
    EXPECT_NE(menu.find("\xBA                 M E N U                 \xBA"), std::string::npos);
    EXPECT_NE(menu.find("\n                1 - INICIAR JUEGO +"), std::string::npos);
    EXPECT_NE(menu.find("\n                2 - COMPRAR BONOS DE GUERRA ($)"), std::string::npos);
    EXPECT_NE(menu.find("\n                3 - GUARDAR \xDF"), std::string::npos);
    EXPECT_NE(menu.find("\n                4 - CARGAR \xDC"), std::string::npos);
    EXPECT_NE(menu.find("\n                5 - SALIR \xAF"), std::string::npos);
    EXPECT_NE(menu.find("\n \xFE Elegir opci\xA2n"), std::string::npos);
    EXPECT_EQ(con.screen.foreground(), 15);
    EXPECT_EQ(con.screen.background(), 0);
}

TEST_F(MainMenu, WarBondsAtOneHundredAndFiftyThenRefused) {
    con.keys.type("2\n2\n2\n5\nx");
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Num_vidas, 5);
    EXPECT_EQ(registro.Sueldo, 0);
    EXPECT_TRUE(captura.ever_showed("RECLUTAS 4"));
    EXPECT_TRUE(captura.ever_showed("Felicidades, tienes un nuevo recluta. (-50$)"));
    EXPECT_TRUE(captura.ever_showed("RECLUTAS 5"));
    EXPECT_TRUE(captura.ever_showed("No tienes suficiente $"));
}

TEST_F(MainMenu, SaveAndLoadOnlyRedrawTheMenu) {
    con.keys.type("3\n4\n7\n5\nx");
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Num_vidas, 3);
    EXPECT_EQ(registro.Sueldo, 100);
    // The same menu each time, on a cleared screen: the renders at the
    // prompt differ only in what was typed there.
    std::vector<std::string> menus;
    for (const auto& s : captura.shown) {
        if (s.find("Elegir opci") != std::string::npos && s.find("Hasta") == std::string::npos) {
            std::size_t end = 0;
            for (int row = 0; row < 23; ++row) end = s.find('\n', end) + 1;
            menus.push_back(s.substr(0, end));  // the rows above the prompt
        }
    }
    ASSERT_GE(menus.size(), 4u);
    for (const auto& m : menus) EXPECT_EQ(m, menus.front());
}

TEST_F(MainMenu, LettersRepeatTheLastChoice) {
    con.keys.type("2\nabc\n");  // the purchase twice
    con.keys.type("1\n12\n");   // into the mission menu and out
    con.keys.type("1\nzz\n");   // in again: letters leave again
    con.keys.type("5\nx");
    EXPECT_TRUE(run());
    EXPECT_EQ(registro.Num_vidas, 5);
    EXPECT_EQ(registro.Sueldo, 0);
}

TEST_F(MainMenu, EndOfInputAtAPromptEndsTheRun) {
    con.keys.type("2\n");
    EXPECT_FALSE(run());
    EXPECT_EQ(registro.Num_vidas, 4);
}
