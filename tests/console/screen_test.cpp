// The screen model's rules: what output does on the console the game was
// drawn for.
#include <gtest/gtest.h>

#include "console/screen.hpp"

using console::Screen;

TEST(Screen, NewlineMovesDownWithoutErasing) {
    Screen s;
    s.gotoxy(72, 1);
    s.write("\x03\x03\x03");
    s.gotoxy(0, 1);
    s.write("RECLUTAS 3\n");
    EXPECT_EQ(s.text_at(72, 1, 3), "\x03\x03\x03");
    EXPECT_EQ(s.cursor_x(), 0);
    EXPECT_EQ(s.cursor_y(), 2);
}

TEST(Screen, CarriageReturnTabAndBell) {
    Screen s;
    s.write("abc\rX");
    EXPECT_EQ(s.text_at(0, 0, 3), "Xbc");
    s.gotoxy(3, 2);
    s.write("\t|");
    EXPECT_EQ(s.at(8, 2), '|');
    s.gotoxy(8, 3);
    s.write("\t|");  // already on a stop: a whole tab
    EXPECT_EQ(s.at(16, 3), '|');
    // A tab writes spaces: it blanks what it passes over.
    s.gotoxy(0, 4);
    s.write("xxxxxxxxxx");
    s.gotoxy(0, 4);
    s.write("\t");
    EXPECT_EQ(s.text_at(0, 4, 10), "        xx");
    s.gotoxy(5, 5);
    s.write("\x07");
    EXPECT_EQ(s.at(5, 5), ' ');
    EXPECT_EQ(s.cursor_x(), 5);
    EXPECT_EQ(s.bells_total(), 1);
}

TEST(Screen, WrapsAfterColumn79) {
    Screen s;
    s.gotoxy(78, 3);
    s.write("ab");
    EXPECT_EQ(s.cursor_x(), 0);
    EXPECT_EQ(s.cursor_y(), 4);
    s.write("c");
    EXPECT_EQ(s.text_at(78, 3, 2), "ab");
    EXPECT_EQ(s.at(0, 4), 'c');
}

struct ScrollCase {
    int rows;
    const char* how;  // what moves past the last row
};

class ScrollFromLastRow : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollFromLastRow, ScrollsOneRowAndStaysOnTheNewBlankRow) {
    const ScrollCase c = GetParam();
    Screen s(c.rows);
    const int last = c.rows - 1;
    s.gotoxy(0, 0);
    s.write("top");
    s.gotoxy(0, 1);
    s.write("second");
    s.gotoxy(0, last);
    if (std::string(c.how) == "newline") {
        s.write("bottom\n");
    } else {
        s.write(std::string(80, 'w'));  // fills the row and wraps
    }
    EXPECT_EQ(s.text_at(0, 0, 6), "second");
    EXPECT_EQ(s.row_bytes(last), std::string(80, ' '));
    EXPECT_EQ(s.cursor_y(), last);
    EXPECT_EQ(s.cursor_x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollFromLastRow,
                         ::testing::Values(ScrollCase{25, "newline"}, ScrollCase{25, "wrap"},
                                           ScrollCase{24, "newline"}, ScrollCase{24, "wrap"}));

TEST(Screen, TheRowBeforeTheLastDoesNotScroll) {
    Screen s;
    s.write("top");
    s.gotoxy(0, 23);
    s.write("\n");
    EXPECT_EQ(s.text_at(0, 0, 3), "top");
    EXPECT_EQ(s.cursor_y(), 24);
}

TEST(Screen, WritesBelowTheWindowSucceedAndStayUnseen) {
    Screen s;
    const std::string before = s.text();
    ASSERT_TRUE(s.gotoxy(12, 40));
    s.write("\xDB");
    EXPECT_EQ(s.cursor_x(), 13);
    EXPECT_EQ(s.cursor_y(), 40);
    s.write("\n");  // below the window: one row further, no scroll
    EXPECT_EQ(s.cursor_y(), 41);
    ASSERT_TRUE(s.gotoxy(50, 1000000));
    s.write("\xDB\xDB");
    EXPECT_EQ(s.text(), before);
}

TEST(Screen, AFailedMoveLeavesTheCursorForTheNextText) {
    Screen s;
    s.gotoxy(10, 5);
    EXPECT_FALSE(s.gotoxy(80, 5));
    EXPECT_FALSE(s.gotoxy(-1, 5));
    EXPECT_FALSE(s.gotoxy(3, -1));
    s.write("|");
    EXPECT_EQ(s.at(10, 5), '|');
}

TEST(Screen, ClearBlanksAllAndHomesTheCursor) {
    Screen s;
    s.gotoxy(30, 10);
    s.write("x");
    s.clear();
    EXPECT_EQ(s.text(), std::string(24, '\n'));
    EXPECT_EQ(s.cursor_x(), 0);
    EXPECT_EQ(s.cursor_y(), 0);
}

TEST(Screen, ColourCodes) {
    struct Case {
        const char* code;
        bool accepted;
        int bg, fg;
    };
    const Case cases[] = {
        {"F0", true, 15, 0}, {"0A", true, 0, 10}, {"34", true, 3, 4}, {"E0", true, 14, 0},
        {"F", true, 0, 15},  {"C", true, 0, 12},  {"G1", false, 0, 12}, {"", false, 0, 12},
    };
    Screen s;
    EXPECT_EQ(s.background(), 0);
    EXPECT_EQ(s.foreground(), 7);
    for (const Case& c : cases) {
        EXPECT_EQ(s.set_color(c.code), c.accepted) << c.code;
        EXPECT_EQ(s.background(), c.bg) << c.code;
        EXPECT_EQ(s.foreground(), c.fg) << c.code;
    }
}
