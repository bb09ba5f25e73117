// The small-window notice every front end shows: its words, and how they
// break on a narrow window.
#include <gtest/gtest.h>

#include "console/notice.hpp"

using console::to_ascii;
using console::window_notice;
using console::wrap_lines;

// Checks the wording of window_notice, whose 80 columns are not an argument, and how wrap_lines
// breaks it. The second window has rows enough and is one column short.
TEST(Aviso, SaysWhatSizeIsNeededAndWhatTheWindowIs) {
    EXPECT_EQ(window_notice(25, 60, 20),
              U"Ventana demasiado peque\u00F1a: agr\u00E1ndela a 80x25 o m\u00E1s (ahora 60x20).");
    EXPECT_EQ(to_ascii(window_notice(24, 79, 24)), "Ventana demasiado pequena: agrandela a 80x24 o mas (ahora 79x24).");
}

TEST(Aviso, BreaksBetweenWordsAndCutsOnlyAWordLongerThanALine) {
    struct Case {
        int width;
        std::vector<std::string> lines;
    };
    // At width 8 the nine letters of "demasiado" are cut after eight, and "pequena:" fills a line
    // alone. The "a" cut from "agrandela" shares its line with the next word.
    const Case cases[] = {
        {30, {"Ventana demasiado pequena:", "agrandela a 80x25 o mas (ahora", "30x10)."}},
        {8, {"Ventana", "demasiad", "o", "pequena:", "agrandel", "a a", "80x25 o", "mas", "(ahora", "8x10)."}},
        {0, {"V", "e", "n", "t", "a", "n", "a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& line : wrap_lines(window_notice(25, c.width, 10), c.width)) got.push_back(to_ascii(line));
        // Keeps the letters of "Ventana"; a shorter result would be padded with empty strings and
        // fail.
        if (c.width == 0) got.resize(7);
        EXPECT_EQ(got, c.lines) << c.width;
    }
}
