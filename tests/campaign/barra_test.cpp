// The status bar and the rank ladder, read off the screen as a player would.
#include <gtest/gtest.h>

#include "campaign/barra.hpp"
#include "campaign/rango.hpp"
#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "flow/partida.hpp"

using namespace campaign;
using console::HeadlessConsole;

// Draws the status-bar widgets on a headless screen and reads the cells back, then checks the rank
// ladder behind nivel by asking peldano for each rank from 0 to 1000. The drawing functions take
// no screen argument; what they draw turns up in con.screen. GoogleTest builds a new fixture for
// each TEST_F, so con starts fresh, and SetUp begins a new campaign because registro is global and
// outlives a single test.
class StatusBar : public ::testing::Test {
protected:
    void SetUp() override { flow::nueva_partida(); }
    HeadlessConsole con;
};

TEST_F(StatusBar, FirstBarOfANewCampaign) {
    const Registro& r = registro;
    vidas(r.Num_vidas);
    Barra_salud(r.Corazones);
    // nivel places the cursor itself, so the label starts at column 30 although the cursor stands
    // at 35 here.
    console::gotoxy(35, 1);
    nivel(r.Rango);
    sueldobase(r.Sueldo);
    EXPECT_EQ(con.screen.text_at(2, 1, 10), "RECLUTAS 3");
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03\x03\x03");
    EXPECT_EQ(con.screen.text_at(30, 1, 15), "Rango: Recluta ");
    EXPECT_EQ(con.screen.at(40, 3), '-');
    EXPECT_EQ(con.screen.text_at(2, 2, 12), "SUELDO: 100$");
    // Comparing the whole screen makes stray output anywhere fail. text() drops trailing blanks
    // and puts 24 newlines between the 25 rows: one after each of rows 0 to 2, then 21. On row 1,
    // 12 characters and 18 spaces reach column 30, the 14 of the label reach 44, and 28 spaces
    // reach the hearts at 72.
    EXPECT_EQ(con.screen.text(),
              "\n"
              "  RECLUTAS 3" +
                  std::string(18, ' ') + "Rango: Recluta" + std::string(28, ' ') +
                  "\x03\x03\x03\n"
                  "  SUELDO: 100$\n"
                  "                                        -" +
                  std::string(21, '\n'));
}

TEST_F(StatusBar, HealthBarBlanksThenDrawsHearts) {
    Barra_salud(3);
    Barra_salud(0);
    // The five columns take in one on each side of the three hearts.
    EXPECT_EQ(con.screen.text_at(71, 1, 5), "     ");
    Barra_salud(1);
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03  ");
    Barra_salud(3);
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03\x03\x03");
}

// The number is not padded: "SUELDO: 90$" is one character shorter than "SUELDO: 100$", so the old
// $ in column 13 stays. The M left after "9 KM" comes about in the same way.
TEST_F(StatusBar, ShorterNumbersLeaveTheTailOfLongerOnes) {
    sueldobase(100);
    sueldobase(90);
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
    // Several pairs straddle a step of the ladder, such as 5 and 6 or 55 and 56; 1000 is the last
    // rank that has a row.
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
        // 41 is the widest padded label, the one nivel(91) has just written, so the comparison
        // covers every column that call touched: for rank 0, 14 characters and 27 spaces.
        EXPECT_EQ(con.screen.text_at(30, 1, 41), label + std::string(41 - label.size(), ' ')) << c.r;
        const std::string ins = c.insignia;
        EXPECT_EQ(con.screen.text_at(40, 3, static_cast<int>(ins.size())), ins) << c.r;
    }
}

// Starting at (5, 5) shows that nivel moves the cursor to (30, 1) before it finds no row to draw.
TEST_F(StatusBar, RankOutsideTheLadderOnlyMovesTheCursor) {
    console::gotoxy(5, 5);
    nivel(1001);
    nivel(-1);
    EXPECT_EQ(con.screen.text(), std::string(24, '\n'));
    EXPECT_EQ(con.screen.cursor_x(), 30);
    EXPECT_EQ(con.screen.cursor_y(), 1);
}

// The rank ladder as the game was drawn up, written out by hand: the rows
// are checked against this, never against the game's own table. Byte 130
// is the e of Alferez, 160 the a of Capitan, 196 and 205 the thin and
// double strokes, 179 the Comandante's bars.
namespace {

struct LadderRow {
    int from, to;  // rank points, inclusive
    const char* label;
    std::size_t width;  // the label padded with spaces to this many columns
    const char* insignia;
};
// Insignias carry their trailing spaces here, while labels get theirs from padded(). A \x escape
// takes in every hex digit after it, so a letter from a to f straight after one needs a split
// literal.
const LadderRow kLadder[] = {
    {0, 5, "Rango: Recluta", 37, "-"},
    {6, 10, "Rango: Soldado Raso", 36, "<"},
    {11, 15, "Rango: Soldado de primera", 36, "<\xC4"},
    {16, 20, "Rango: Cabo", 35, "<<"},
    {21, 25, "Rango: Cabo de primera", 35, "<<\xC4"},
    {26, 30, "Rango: Cabo Mayor", 35, "<<\xCD"},
    {31, 35, "Rango: Sargento", 36, "<<<"},
    {36, 40, "Rango: Sargento Primero", 36, "<<<>"},
    {41, 45, "Rango: Brigada", 36, "<<<T>"},
    {46, 50, "Rango: Subteniente", 36, "<<<M>"},
    {51, 55, "Rango: Suboficial Mayor", 37, "<<<*>"},
    {56, 70, "Rango: Alf\x82rez", 37, "< *       "},
    {71, 80, "Rango: Teniente", 38, "* *         "},
    {81, 90, "Rango: Capit\xA0n", 38, "* * *          "},
    {91, 1000, "Rango: Comandante", 41, "\xB3 * \xB3            "},
};

// The width must be no less than the label's length, or the unsigned subtraction wraps and the
// string constructor throws. "Rango: Recluta" has 14 characters and a width of 37, so it gets 23
// spaces.
std::string padded(const LadderRow& row) {
    std::string label = row.label;
    return label + std::string(row.width - label.size(), ' ');
}

}  // namespace

TEST(RankLadder, RowsAreContiguousAndPaddedToTheirWidths) {
    int expected_from = 0;
    for (const LadderRow& row : kLadder) {
        EXPECT_EQ(row.from, expected_from);
        expected_from = row.to + 1;
        for (int r = row.from; r <= row.to; ++r) {
            const Peldano* p = peldano(r);
            // p is dereferenced below, so a missing row has to end the test here.
            ASSERT_NE(p, nullptr) << r;
            EXPECT_EQ(p->desde, row.from) << r;
            EXPECT_EQ(p->hasta, row.to) << r;
            EXPECT_EQ(p->etiqueta, padded(row)) << r;
            EXPECT_EQ(p->insignia, row.insignia) << r;
        }
    }
    // The last row ends at 1000, which leaves 1001 as the first rank off the ladder.
    EXPECT_EQ(expected_from, 1001);
    EXPECT_EQ(peldano(1001), nullptr);
    EXPECT_EQ(peldano(-1), nullptr);
}

TEST_F(StatusBar, EveryRowOfTheLadderAtBothEndsAsShown) {
    // On rows full of X the widget's exact extent shows: the label padded
    // to its width, the insignia with its own trailing spaces, and nothing
    // written past either.
    for (const LadderRow& row : kLadder) {
        for (int r : {row.from, row.to}) {
            con.screen.clear();
            for (int y : {1, 3}) {
                console::gotoxy(0, y);
                console::imprimir("%s", std::string(console::kColumns, 'X').c_str());
            }
            nivel(r);
            const std::string label = padded(row);
            // One column more than the label is read, and it must still be X: Recluta fills
            // columns 30 to 66, and 67 is untouched.
            EXPECT_EQ(con.screen.text_at(30, 1, static_cast<int>(label.size()) + 1), label + "X") << r;
            const std::string insignia = row.insignia;
            EXPECT_EQ(con.screen.text_at(40, 3, static_cast<int>(insignia.size()) + 1), insignia + "X") << r;
            EXPECT_EQ(con.screen.text_at(0, 1, 30), std::string(30, 'X')) << r;
            EXPECT_EQ(con.screen.text_at(0, 3, 40), std::string(40, 'X')) << r;
        }
    }
}

TEST(Money, BondAndReward) {
    EXPECT_EQ(bono(100, 50), 50);
    EXPECT_EQ(recompensa(100, 50), 150);
    // A second amount above the first gives a negative bond, not zero.
    EXPECT_EQ(bono(100, 200), -100);
}
