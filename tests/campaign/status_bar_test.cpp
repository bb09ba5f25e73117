// The status bar and the rank ladder, read off the screen as a player would.
#include <gtest/gtest.h>

#include "campaign/barra.hpp"
#include "campaign/rango.hpp"
#include "campaign/registro.hpp"
#include "console/headless.hpp"

using namespace campaign;
using console::HeadlessConsole;

// Checks the status-bar widgets through the text they leave on a headless screen, and the rank
// ladder through peldano directly. SetUp assigns a default Registro to the global registro, so
// each fixture test starts from the same campaign values, whatever an earlier one left there. The
// widgets are then called as free functions and con.screen is read back.
class StatusBar : public ::testing::Test {
protected:
    void SetUp() override { registro = {}; }
    HeadlessConsole con;
};

TEST_F(StatusBar, FirstBarOfANewCampaign) {
    const Registro& r = registro;
    vidas(r.Num_vidas);
    Barra_salud(r.Corazones);
    console::gotoxy(35, 1);
    nivel(r.Rango);
    sueldobase(r.Sueldo);
    EXPECT_EQ(con.screen.text_at(2, 1, 10), "RECLUTAS 3");
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03\x03\x03");
    EXPECT_EQ(con.screen.text_at(30, 1, 15), "Rango: Recluta ");
    EXPECT_EQ(con.screen.at(40, 3), '-');
    EXPECT_EQ(con.screen.text_at(2, 2, 12), "SUELDO: 100$");
    // The rows are joined by 24 newlines with their trailing blanks dropped, so the 21 at the end
    // close row 3 and stand for the empty rows below it.
    EXPECT_EQ(con.screen.text(),
              "\n"
              "  RECLUTAS 3" + std::string(18, ' ') + "Rango: Recluta" + std::string(28, ' ') +
                  "\x03\x03\x03\n"
              "  SUELDO: 100$\n"
              "                                        -" +
                  std::string(21, '\n'));
}

TEST_F(StatusBar, HealthBarBlanksThenDrawsHearts) {
    Barra_salud(3);
    Barra_salud(0);
    EXPECT_EQ(con.screen.text_at(71, 1, 5), "     ");
    Barra_salud(1);
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03  ");
    Barra_salud(3);
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03\x03\x03");
}

TEST_F(StatusBar, ShorterNumbersLeaveTheTailOfLongerOnes) {
    sueldobase(100);
    sueldobase(90);
    // The second $ is left from "100$", since the shorter text does not blank the column after it.
    EXPECT_EQ(con.screen.text_at(2, 2, 12), "SUELDO: 90$$");
    kilometros(10);
    kilometros(9);
    EXPECT_EQ(con.screen.text_at(10, 5, 6), "9 KMM ");
}

TEST_F(StatusBar, RankWidgetAcrossTheLadder) {
    struct Case {
        int r;
        const char* label;
        const char* insignia;
    };
    const Case cases[] = {
        {0, "Rango: Recluta", "-"},
        {5, "Rango: Recluta", "-"},
        {6, "Rango: Soldado Raso", "<"},
        {15, "Rango: Soldado de primera", "<\xC4"},
        {16, "Rango: Cabo", "<<"},
        {25, "Rango: Cabo de primera", "<<\xC4"},
        {26, "Rango: Cabo Mayor", "<<\xCD"},
        {40, "Rango: Sargento Primero", "<<<>"},
        {55, "Rango: Suboficial Mayor", "<<<*>"},
        {56, "Rango: Alf\x82rez", "< *"},
        {81, "Rango: Capit\xA0n", "* * *"},
        {100, "Rango: Comandante", "\xB3 * \xB3"},
        {1000, "Rango: Comandante", "\xB3 * \xB3"},
    };
    for (const Case& c : cases) {
        con.screen.clear();
        // A longer label and insignia first: the new one must blank them.
        nivel(91);
        nivel(c.r);
        const std::string label = c.label;
        // Rank 91 has the widest label field, 41 columns, so its whole extent is compared after
        // the second call.
        EXPECT_EQ(con.screen.text_at(30, 1, 41), label + std::string(41 - label.size(), ' ')) << c.r;
        const std::string ins = c.insignia;
        EXPECT_EQ(con.screen.text_at(40, 3, static_cast<int>(ins.size())), ins) << c.r;
    }
}

TEST_F(StatusBar, RankOutsideTheLadderOnlyMovesTheCursor) {
    console::gotoxy(5, 5);
    nivel(1001);
    nivel(-1);
    // 24 newlines and nothing else mean that all 25 rows are blank.
    EXPECT_EQ(con.screen.text(), std::string(24, '\n'));
    EXPECT_EQ(con.screen.cursor_x(), 30);
    EXPECT_EQ(con.screen.cursor_y(), 1);
}

TEST(RankLadder, RowsAreContiguousAndPaddedToTheirWidths) {
    // One padded label width for each row, in ladder order and indexed by row, so a change to the
    // ladder's rows must be made here and in the count of 15 below.
    const int widths[] = {37, 36, 36, 35, 35, 35, 36, 36, 36, 36, 37, 37, 38, 38, 41};
    int expected_from = 0;
    int row = 0;
    for (int r = 0; r <= 1000; ++r) {
        const Peldano* p = peldano(r);
        ASSERT_NE(p, nullptr) << r;
        // True once for each row, at its first rank. After the row 0 to 5, expected_from is 6, and
        // the next row must start there.
        if (p->desde == r) {
            EXPECT_EQ(p->desde, expected_from);
            EXPECT_EQ(p->etiqueta.size(), static_cast<std::size_t>(widths[row])) << r;
            expected_from = p->hasta + 1;
            ++row;
        }
    }
    EXPECT_EQ(row, 15);
    EXPECT_EQ(peldano(1001), nullptr);
    EXPECT_EQ(peldano(-1), nullptr);
}

TEST(Money, BondAndReward) {
    EXPECT_EQ(bono(100, 50), 50);
    EXPECT_EQ(recompensa(100, 50), 150);
    // The bond may go below zero: 100 against 200 gives -100.
    EXPECT_EQ(bono(100, 200), -100);
}
