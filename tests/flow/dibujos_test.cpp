// The pictures are what the player looks at: a line that reaches the last
// console column wraps and tears the picture apart, and the menu globe only
// stays round if every line's tabs land where intended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "flow/dibujos.hpp"

namespace {

using Lines = std::vector<std::string_view>;

// Gathers arrays of different lengths into one type, so that pictures of any height fit the same
// table. Only the views are copied; the characters stay where the drawing keeps them.
template <std::size_t N>
Lines lines_of(const std::array<std::string_view, N>& drawing) {
    return Lines(drawing.begin(), drawing.end());
}

// The column after writing `text` from column `start`, tabs stopping every 8.
int end_column(int start, std::string_view text) {
    int col = start;
    // A tab moves on even from a tab stop: from column 13 it goes to 16, from 16 to 24. Any other
    // char counts as one column, a newline included, so callers strip newlines first.
    for (char c : text) col = c == '\t' ? (col / 8 + 1) * 8 : col + 1;
    return col;
}

// Compared with end_column, which gives the column after the last character: a result of 79 is
// allowed, since that character sits in column 78.
constexpr int kLastColumn = 79;  // writing into column 79 would wrap

// The layout rules for one picture, checked line by line.
struct Drawing {
    const char* name;
    Lines lines;
    std::string_view prefix;    // every line starts with exactly this
    std::size_t max_after;      // characters allowed after the prefix
    std::string_view alphabet;  // if not empty, the only characters after it
};

std::vector<Drawing> drawings() {
    using namespace flow::dibujos;
    // Most limits are what the prefix leaves of the 79 columns: two tabs end at 16, leaving 63;
    // three end at 24, leaving 55; one space leaves 78. The plane and the map are held to narrower
    // widths, 74 and 7 + 66 = 73.
    return {
        {"titulo", lines_of(titulo), "\t\t", 63, " _|/\\<>"},
        {"avion", lines_of(avion), "", 74, ""},
        {"mapa_mundi", lines_of(mapa_mundi), "       ", 66, " :.,'`"},
        {"despegue_1", lines_of(despegue_1), "", 79, ""},
        {"despegue_2", lines_of(despegue_2), "", 79, ""},
        {"despegue_3", lines_of(despegue_3), "", 79, ""},
        {"bandera", lines_of(bandera), "\t\t", 63, ""},
        {"hoz_y_martillo", lines_of(hoz_y_martillo), "\t\t", 63, ""},
        {"escudo", lines_of(escudo), "\t\t\t", 55, ""},
        {"briefing_1", lines_of(briefing_1), " ", 78, ""},
        {"briefing_2", lines_of(briefing_2), " ", 78, ""},
        {"briefing_3", lines_of(briefing_3), " ", 78, ""},
        {"briefing_4", lines_of(briefing_4), " ", 78, ""},
    };
}

// Plain ASCII only. A byte above 127 fails whether char is signed (it is negative) or unsigned (it
// is too large), and so does a tab.
bool printable(char c) { return c >= 32 && c < 127; }

TEST(Dibujos, EveryLineHasItsPrefixFitsTheScreenAndUsesItsAlphabet) {
    for (const Drawing& d : drawings()) {
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            std::string_view line = d.lines[i];
            SCOPED_TRACE(std::string(d.name) + " line " + std::to_string(i + 1));
            // Must stop the test on failure: on a line shorter than its prefix, the substr below
            // would throw.
            ASSERT_EQ(line.substr(0, d.prefix.size()), d.prefix);
            std::string_view rest = line.substr(d.prefix.size());
            if (d.prefix == " ") {
                // Prose: one space in, then the text.
                ASSERT_FALSE(rest.empty());
                EXPECT_NE(rest.front(), ' ');
            }
            // A further tab would mean a deeper indent than the table states. A line that is
            // nothing but its prefix has no front to look at.
            if (!rest.empty()) {
                EXPECT_NE(rest.front(), '\t');
            }
            EXPECT_LE(rest.size(), d.max_after);
            // Counts columns where the check above counts characters, so the width of the prefix's
            // tabs is included.
            EXPECT_LE(end_column(0, line), kLastColumn);
            // back() needs at least one character.
            ASSERT_FALSE(line.empty());
            EXPECT_NE(line.back(), ' ');
            for (char c : rest) {
                // Printed as a number, because the offending character may not show in the failure
                // message.
                EXPECT_TRUE(printable(c)) << int(static_cast<unsigned char>(c));
                if (!d.alphabet.empty()) {
                    EXPECT_NE(d.alphabet.find(c), std::string_view::npos) << c;
                }
            }
        }
    }
}

TEST(Dibujos, TheFighterIsExactly74ColumnsAtItsWidest) {
    int widest = 0;
    for (std::string_view line : flow::dibujos::avion) {
        // The table of drawings only caps the width at 74; taking the maximum also catches a plane
        // that has become narrower.
        widest = std::max(widest, end_column(0, line));
    }
    EXPECT_EQ(widest, 74);
}

// The world map is 20 lines of 73 columns: seven spaces, then the map, no
// line wider, the widest exactly that wide.
TEST(Dibujos, TheWorldMapIsTwentyLinesOfSeventyThreeColumns) {
    const auto& map = flow::dibujos::mapa_mundi;
    ASSERT_EQ(map.size(), 20u);
    int widest = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        const int width = end_column(0, map[i]);
        EXPECT_LE(width, 73) << "line " << i + 1 << ": " << map[i];
        widest = std::max(widest, width);
    }
    EXPECT_EQ(widest, 73);
}

TEST(Dibujos, TheWordsDrawnIntoThePictures) {
    using namespace flow::dibujos;
    struct Case {
        const char* name;
        Lines lines;
        std::string_view word;
    };
    const Case cases[] = {
        {"despegue_2", lines_of(despegue_2), "BIG"},
        {"despegue_2", lines_of(despegue_2), "BOOM!"},
        {"despegue_3", lines_of(despegue_3), "Junkers Ju-87D Stuka"},
        {"escudo", Lines{escudo.back()}, "NAZI"},
    };
    for (const Case& c : cases) {
        bool found = false;
        // The word has to lie whole within one line; one split over two lines is not found.
        for (std::string_view line : c.lines) found = found || line.find(c.word) != std::string_view::npos;
        EXPECT_TRUE(found) << c.name << ": " << c.word;
    }
    // The caption is a line of its own under the dive bomber.
    std::string_view caption = despegue_3.back();
    // Drops the indent, whatever its width, and compares all the rest, so extra text after the
    // caption fails too.
    EXPECT_EQ(caption.substr(caption.find_first_not_of(' ')), "Junkers Ju-87D Stuka");
}

TEST(Dibujos, TheBriefingsCarryTheMissionFacts) {
    using namespace flow::dibujos;
    struct Case {
        const char* name;
        Lines lines;
        std::vector<std::string_view> facts;
    };
    const Case cases[] = {
        {"briefing_1", lines_of(briefing_1), {"Pearl Harbor", "353", "800 Km", "recluta"}},
        {"briefing_2", lines_of(briefing_2), {"Gran Bretana", "Atlantico", "Natal", "2:15", "2000 Km", "soldado"}},
        {"briefing_3", lines_of(briefing_3), {"Fuhrer", "Stalingrado", "Stuka", "3400 Km"}},
        {"briefing_4", lines_of(briefing_4), {"misil", "ilimitada", "alfa"}},
    };
    for (const Case& c : cases) {
        std::string text;
        // Joined with a space so that a fact of several words is found even where the prose breaks
        // the line between them.
        for (std::string_view line : c.lines) text.append(line).append(" ");
        for (std::string_view fact : c.facts) {
            EXPECT_NE(text.find(fact), std::string::npos) << c.name << ": " << fact;
        }
    }
}

TEST(Dibujos, TheFlagIsDrawnRowByRow) {
    const std::string_view stars = "\t\t|* * * * * * * * * * OOOOOOOOOOOOOOOOOOOOOOOOO|";
    const std::string_view dots = "\t\t| * * * * * * * * *  :::::::::::::::::::::::::|";
    // Differs from the row above by a single ';' among the colons, and is expected only as the
    // sixth row.
    const std::string_view dots_mark = "\t\t| * * * * * * * * *  ::::::::::::::::::::;::::|";
    const std::string_view plain = "\t\t|:::::::::::::::::::::::::::::::::::::::::::::|";
    const std::string_view full = "\t\t|OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO|";
    const std::string_view expected[] = {stars, dots, stars, dots, stars, dots_mark, stars,
                                         plain, full, plain, full, plain, full};
    const auto& flag = flow::dibujos::bandera;
    for (std::size_t i = 0; i < flag.size(); ++i) EXPECT_EQ(flag[i], expected[i]) << "line " << i + 1;
}

// The main menu writes each globe line after the text of one of its rows.
TEST(Dibujos, TheGlobeStaysRoundBesideTheMenu) {
    const std::string_view menu_rows[] = {
        "\n\t\t1 - INICIAR JUEGO +",
        "\t\t\t",
        "\t\t2 - COMPRAR BONOS DE GUERRA ($)",
        "\t\t\t",
        "\t\t3 - GUARDAR X",
        "\t\t\t",
        "\t\t4 - CARGAR X",
        "\t\t\t",
        "\t\t5 - SALIR X",
        "\t\t\t",
        "\t\t\t",
        "\t\t\t",
        "\t\t\t",
        " X Elegir opciXn",
        "\t\t\t\t",
        "\t\t\t",
    };
    const auto& globo = flow::dibujos::globo;
    // Holds left + right of the first globe line; -1 means not set yet, as real sums are not
    // negative.
    int centre_twice = -1;
    for (std::size_t i = 0; i < globo.size(); ++i) {
        SCOPED_TRACE("globe line " + std::to_string(i + 1));
        std::string_view row = menu_rows[i];
        // The newline only moves to a fresh row; end_column would count it as a column and shift
        // everything after it.
        if (row.front() == '\n') row.remove_prefix(1);
        std::string_view line = globo[i];
        std::size_t tabs = line.find_first_not_of('\t');
        // A line of tabs alone has no globe to measure, and the substr below would throw on npos.
        ASSERT_NE(tabs, std::string_view::npos);
        EXPECT_TRUE(tabs == 1 || tabs == 2) << tabs;
        for (char c : line.substr(tabs)) EXPECT_TRUE(printable(c)) << int(static_cast<unsigned char>(c));
        ASSERT_NE(line.back(), ' ');

        const int text_end = end_column(0, row);
        // The globe's tabs continue from where the menu text ends, not from column 0. The bonds
        // row ends at 47, so one tab reaches 48; a row of three tabs ends at 24, so one tab
        // reaches 32 and two reach 40.
        const int start = end_column(text_end, line.substr(0, tabs));
        const std::size_t first = line.find_first_not_of(' ', tabs);
        // Spaces after the tabs are still indent: the left edge is the first drawn character.
        const int left = start + static_cast<int>(first - tabs);
        const int right = end_column(text_end, line) - 1;
        EXPECT_LE(right + 1, kLastColumn);
        // At least one blank column between the option text and the globe.
        EXPECT_GT(left, text_end);
        // Round: every line is centred on the same column.
        if (centre_twice < 0) centre_twice = left + right;
        // Comparing the sum rather than its half keeps centres that fall between two columns
        // exact: 40..59 and 41..58 both give 99.
        EXPECT_EQ(left + right, centre_twice) << left << ".." << right;
    }
}

}  // namespace
