// The screen model's rules: what output does on the console the game was
// drawn for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
                         ::testing::Values(ScrollCase{25, "newline"}, ScrollCase{25, "wrap"}, ScrollCase{24, "newline"},
                                           ScrollCase{24, "wrap"}));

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
        {"F0", true, 15, 0}, {"0A", true, 0, 10}, {"34", true, 3, 4},   {"E0", true, 14, 0},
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

// The rows that scroll off the top are kept above the window, as the
// console's taller buffer kept them for its scroll bar.
namespace {

// Writes "L0000\n" ... for `count` lines from the top of a cleared screen.
void write_lines(Screen& s, int count) {
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "L%04d\n", i);
        s.write(line);
    }
}

std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

}  // namespace

TEST(ScreenHistory, RowsThatLeaveTheTopAreKeptInOrderAndNothingElseChanges) {
    struct Case {
        int rows;
        int lines;
        int kept;
        const char* oldest;
    };
    // Each line ends in a newline, so the last one leaves the cursor on a
    // blank bottom row: 24 lines fill a 25-row window without a scroll.
    const Case cases[] = {
        {25, 24, 0, ""},
        {25, 25, 1, "L0000"},
        {25, 60, 36, "L0000"},
        {24, 60, 37, "L0000"},
        {25, 24 + 300, 300, "L0000"},
        {25, 24 + 301, 300, "L0001"},  // full: the oldest goes first
        {25, 24 + 1000, 300, "L0700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.lines) + " lines");
        Screen s(c.rows);
        write_lines(s, c.lines);
        ASSERT_EQ(s.history_size(), c.kept);
        if (c.kept == 0) continue;
        EXPECT_EQ(trimmed(s.history_row(0)), c.oldest);
        // The newest kept row is the one just above the window's top row.
        char above[16], top[16];
        std::snprintf(above, sizeof above, "L%04d", c.lines - c.rows);
        std::snprintf(top, sizeof top, "L%04d", c.lines - c.rows + 1);
        EXPECT_EQ(trimmed(s.history_row(c.kept - 1)), above);
        EXPECT_EQ(s.text_at(0, 0, 5), top);
        EXPECT_EQ(s.cursor_x(), 0);
        EXPECT_EQ(s.cursor_y(), c.rows - 1);
    }
}

TEST(ScreenHistory, AWrapAtTheBottomKeepsTheRowItPushesOut) {
    Screen s;
    s.write("first");
    s.gotoxy(0, 24);
    s.write(std::string(80, 'w'));
    ASSERT_EQ(s.history_size(), 1);
    EXPECT_EQ(trimmed(s.history_row(0)), "first");
}

// A clear pushes the window up into the kept rows, as a scroll would, down
// to its last row with anything on it.
TEST(ScreenHistory, AClearKeepsTheWindowDownToItsLastWrittenRow) {
    struct Case {
        const char* what;
        int rows;
        int lines;             // numbered lines written first (write_lines)
        int kept_before;       // rows kept before the clear
        std::vector<int> ats;  // then one "@<row>" written at column 20 of each row
        int added;             // rows the clear adds
    };
    const Case cases[] = {
        {"a question: four blank rows, then its text", 25, 0, 0, {4}, 5},
        {"a message low on the window", 25, 0, 0, {4, 15}, 16},
        {"text on the bottom row: the whole window", 25, 0, 0, {0, 24}, 25},
        {"a 24-row window", 24, 0, 0, {23}, 24},
        {"a blank window: nothing", 25, 0, 0, {}, 0},
        {"after a long screen: its window after what scrolled off", 25, 60, 36, {}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s(c.rows);
        write_lines(s, c.lines);
        for (int r : c.ats) {
            s.gotoxy(20, r);
            // Appended rather than "@" + ...: mingw's g++ 12 at -O3 warns
            // falsely on that form (-Wrestrict).
            std::string at = "@";
            at += std::to_string(r);
            s.write(at);
        }
        ASSERT_EQ(s.history_size(), c.kept_before);
        const std::string window = s.text();
        s.clear();
        ASSERT_EQ(s.history_size(), c.kept_before + c.added);
        EXPECT_EQ(s.text(), std::string(static_cast<std::size_t>(c.rows - 1), '\n'));
        EXPECT_EQ(s.cursor_x(), 0);
        EXPECT_EQ(s.cursor_y(), 0);
        // The kept rows end with the window as it was, blank rows after its
        // last written one left out.
        std::string kept;
        for (int i = c.kept_before; i < s.history_size(); ++i) kept += trimmed(s.history_row(i)) + "\n";
        std::string expected = window;
        expected.erase(expected.find_last_not_of('\n') + 1);
        if (!expected.empty()) expected += "\n";
        EXPECT_EQ(kept, expected);
        if (c.kept_before > 0) {
            EXPECT_EQ(trimmed(s.history_row(0)), "L0000");
        }
    }
}

TEST(ScreenHistory, ClearsKeepWithinTheLimitAndABlankWindowAddsNothing) {
    Screen s;
    write_lines(s, 24 + 300);  // full: L0000 to L0299 kept, L0300 on top
    s.clear();                 // L0300 to L0323 kept: the 24 oldest go
    ASSERT_EQ(s.history_size(), 300);
    EXPECT_EQ(trimmed(s.history_row(0)), "L0024");
    EXPECT_EQ(trimmed(s.history_row(299)), "L0323");
    // Cleared again and again with nothing on it: nothing more is kept.
    s.clear();
    s.clear();
    EXPECT_EQ(trimmed(s.history_row(0)), "L0024");
    EXPECT_EQ(trimmed(s.history_row(299)), "L0323");
    // Moves and writes below the window are never shown, so never kept.
    s.gotoxy(3, 30);
    s.write("x\n\n\n");
    s.clear();
    EXPECT_EQ(trimmed(s.history_row(299)), "L0323");
    // A colour is no row: a recoloured blank window adds nothing either.
    s.set_color("34");
    s.clear();
    EXPECT_EQ(trimmed(s.history_row(299)), "L0323");
}

TEST(ScreenHistory, SetCellWritesOnlyThatCell) {
    Screen s(3);
    s.gotoxy(5, 1);
    s.set_cell(79, 2, 'z');  // the last cell: no wrap, no scroll
    s.set_cell(0, 0, '\n');  // a control byte is stored as it is
    s.set_cell(80, 0, 'q');  // outside: nothing
    EXPECT_EQ(s.at(79, 2), 'z');
    EXPECT_EQ(s.at(0, 0), '\n');
    EXPECT_EQ(s.history_size(), 0);
    EXPECT_EQ(s.cursor_x(), 5);
    EXPECT_EQ(s.cursor_y(), 1);
}
