// The small-window notice every front end shows: its words, and how they
// break on a narrow window.
#include <gtest/gtest.h>

#include "console/aviso.hpp"

using console::aviso_ventana;
using console::en_ascii;
using console::lineas;

// Builds the notice from the rows needed and the window's width and height, checks it in Unicode
// and through en_ascii, then breaks it with lineas at three widths.
TEST(Aviso, SaysWhatSizeIsNeededAndWhatTheWindowIs) {
    EXPECT_EQ(aviso_ventana(25, 60, 20),
              U"Ventana demasiado peque\u00F1a: agr\u00E1ndela a 80x25 o m\u00E1s (ahora 60x20).");
    EXPECT_EQ(en_ascii(aviso_ventana(24, 79, 24)), "Ventana demasiado pequena: agrandela a 80x24 o mas (ahora 79x24).");
}

TEST(Aviso, BreaksBetweenWordsAndCutsOnlyAWordLongerThanALine) {
    struct Case {
        int width;
        std::vector<std::string> lines;
    };
    // At width 30 the second line is exactly 30 characters long, so a word that just fits stays on
    // its line.
    const Case cases[] = {
        {30, {"Ventana demasiado pequena:", "agrandela a 80x25 o mas (ahora", "30x10)."}},
        {8, {"Ventana", "demasiad", "o", "pequena:", "agrandel", "a a", "80x25 o", "mas", "(ahora", "8x10)."}},
        {0, {"V", "e", "n", "t", "a", "n", "a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& line : lineas(aviso_ventana(25, c.width, 10), c.width)) got.push_back(en_ascii(line));
        // Width 0 still gives one character a line; only the first seven are compared.
        if (c.width == 0) got.resize(7);
        EXPECT_EQ(got, c.lines) << c.width;
    }
}
