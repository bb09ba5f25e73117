// Scrolling back over the rows that left the top of the window: the keys
// that do it at each kind of wait for the player, what the view shows, and
// what the game still gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/headless.hpp"
#include "console/key_codes.hpp"
#include "console/scroll.hpp"

using namespace console;

namespace {

constexpr int kPageUp[] = {kKeyPrefix, kKeyPageUp};
constexpr int kPageDown[] = {kKeyPrefix, kKeyPageDown};
constexpr int kUp[] = {kKeyPrefix, kKeyUp};
constexpr int kDown[] = {kKeyPrefix, kKeyDown};

std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// Keeps the last screen shown.
struct LastShown : Renderer {
    Screen shown;
    int renders = 0;
    void render(const Screen& s) override {
        shown = s;
        ++renders;
    }
    std::string top() const { return trimmed(shown.row_bytes(0)); }
};

// A console whose screen has had `lines` numbered lines written from the
// top ("L0000" ...), so that the first ones have scrolled off.
class Scroll : public ::testing::Test {
protected:
    void start(int rows, int lines) {
        screen = Screen(rows);
        install({&screen, &shown, &keys, &clock});
        for (int i = 0; i < lines; ++i) {
            char line[16];
            std::snprintf(line, sizeof line, "L%04d\n", i);
            screen.write(line);
        }
    }
    void press(const int (&codes)[2]) {
        keys.press(codes[0]);
        keys.press(codes[1]);
    }
    // At each wait that finds no key, records the top row shown and gives
    // the next group of keys.
    void script(std::vector<std::vector<int>> groups) {
        groups_ = std::move(groups);
        next_ = 0;
        keys.on_block = [this] {
            tops.push_back(shown.top());
            cursors.push_back(shown.shown.cursor_visible);
            if (next_ < groups_.size()) {
                for (int code : groups_[next_++]) keys.press(code);
            }
        };
    }

    Screen screen;
    LastShown shown;
    ScriptedKeys keys;
    VirtualClock clock;
    std::vector<std::string> tops;  // top row shown at each wait
    std::vector<bool> cursors;      // whether the cursor showed there

private:
    std::vector<std::vector<int>> groups_;
    std::size_t next_ = 0;
};

std::vector<int> seq(std::initializer_list<const int*> keys) {
    std::vector<int> out;
    for (const int* k : keys) out.insert(out.end(), {k[0], k[1]});
    return out;
}

}  // namespace

TEST(ScrollStep, HalfAWindowForPagesOneRowForArrowsNothingForOtherKeys) {
    struct Case {
        int code, rows, step;
    };
    const Case cases[] = {
        {kKeyPageUp, 25, 12}, {kKeyPageDown, 25, -12}, {kKeyPageUp, 24, 12}, {kKeyPageUp, 10, 5}, {kKeyUp, 25, 1},
        {kKeyDown, 25, -1},   {kKeyLeft, 25, 0},       {kKeyRight, 25, 0},   {71, 25, 0},         {kKeyPageUp, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scroll_step(c.code, c.rows), c.step) << c.code << " at " << c.rows;
}

// 60 lines on a 25-row window: L0000 to L0035 are kept above it, and the
// window's top row is L0036. Each case scrolls at a wait for a key, then
// looks at the top row of the view at the next wait.
TEST_F(Scroll, TheKeysMoveTheViewWithinWhatIsKept) {
    struct Case {
        const char* what;
        int rows;
        std::vector<int> keys;
        const char* top;
    };
    const Case cases[] = {
        {"Page Up: half a window back", 25, seq({kPageUp}), "L0024"},
        {"Page Up twice", 25, seq({kPageUp, kPageUp}), "L0012"},
        {"no further than the oldest row", 25, seq({kPageUp, kPageUp, kPageUp, kPageUp}), "L0000"},
        {"Page Down after Page Up: the live window", 25, seq({kPageUp, kPageDown}), "L0036"},
        {"Up: one row", 25, seq({kUp}), "L0035"},
        {"Up three times", 25, seq({kUp, kUp, kUp}), "L0033"},
        {"Page Up then Down", 25, seq({kPageUp, kDown}), "L0025"},
        {"Down at the live window: nothing", 25, seq({kDown, kPageDown}), "L0036"},
        {"no further forward than live", 25, seq({kUp, kPageDown, kUp}), "L0035"},
        {"a 10-row window: five rows a page", 10, seq({kPageUp}), "L0046"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows, 60);
        tops.clear();
        script({c.keys, {'x'}});
        EXPECT_EQ(leer_tecla(), 'x');  // the scroll keys did not end the wait
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_EQ(tops[1], c.top);
        EXPECT_EQ(keys.pending(), 0u);
        // The key that ended the wait brought the live window back.
        presentar();
        EXPECT_EQ(shown.top(), c.rows == 25 ? "L0036" : "L0051");
    }
}

TEST_F(Scroll, WithNothingKeptTheKeysDoNothingAndStillNeverReachTheGame) {
    start(25, 10);
    script({seq({kPageUp, kUp, kPageDown, kDown}), {'q'}});
    EXPECT_EQ(leer_tecla(), 'q');
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[1], "L0000");
    EXPECT_FALSE(hay_tecla());
}

// A text shown for a moment and cleared, then a prompt on the blank screen:
// Page Up brings the text back above the prompt, in the screen's colour of
// now; the number typed then is the entry, and the screen the game goes on
// with is the one it would have had.
TEST_F(Scroll, WhatAClearWipedIsAPageBack) {
    const char* question = "En que a\xA4o se inicio la segunda guerra mundial?";
    for (bool look_back : {false, true}) {
        SCOPED_TRACE(look_back ? "looking back" : "not looking back");
        start(25, 0);
        color("34");
        gotoxy(20, 4);
        imprimir("%s", question);
        esperar(1500);
        limpiar();
        color("F0");
        gotoxy(20, 4);
        imprimir("Respuesta:");
        gotoxy(20, 6);
        std::vector<std::vector<int>> groups;
        if (look_back) groups.push_back(seq({kPageUp}));
        groups.push_back({'1', '9', '3', '9', kKeyEnter});
        std::vector<Screen> views;
        keys.on_block = [&] {
            views.push_back(shown.shown);
            if (views.size() <= groups.size()) {
                for (int code : groups[views.size() - 1]) keys.press(code);
            }
        };
        int value = 0;
        leer_numero(value);
        EXPECT_EQ(value, 1939);
        ASSERT_EQ(views.size(), groups.size());
        const Screen& v = views.back();
        if (look_back) {
            // Only the question's five rows are kept (four blank, then its
            // text), so Page Up goes back five: the question where it
            // stood, the prompt's screen under it, all in the colour of
            // the prompt's screen.
            EXPECT_EQ(v.text_at(20, 4, static_cast<int>(std::strlen(question))), question) << v.text();
            EXPECT_EQ(v.text_at(20, 9, 10), "Respuesta:");
            EXPECT_EQ(v.background(), 15);
            EXPECT_EQ(v.foreground(), 0);
        } else {
            EXPECT_EQ(v.text_at(20, 4, 10), "Respuesta:");
            EXPECT_EQ(v.text().find("guerra"), std::string::npos);
        }
        // The entry went to the live window, under the prompt.
        EXPECT_EQ(screen.text_at(20, 6, 4), "1939");
        EXPECT_EQ(screen.text_at(20, 4, 10), "Respuesta:");
        EXPECT_EQ(screen.history_size(), 5);
        presentar();
        EXPECT_EQ(shown.shown.text(), screen.text());
    }
}

// Every kind of wait for the player scrolls; each then gets the key that
// ends it exactly as it would have without the scroll.
TEST_F(Scroll, EveryWaitForThePlayerScrollsAndThenGetsItsKey) {
    // The number prompt: the digits typed after Page Up are the entry.
    start(25, 60);
    screen.write("   ");
    script({seq({kPageUp}), {'4', '2', kKeyEnter}});
    int value = 0;
    leer_numero(value);
    EXPECT_EQ(value, 42);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[1], "L0024");
    EXPECT_FALSE(cursors[1]);  // no cursor in the past
    // The digits were echoed on the live window, shown again from the first
    // of them, with the cursor.
    EXPECT_EQ(shown.top(), "L0036");
    EXPECT_EQ(shown.shown.text_at(0, 24, 5), "   42");
    EXPECT_TRUE(shown.shown.cursor_visible);

    // The pause: one key press ends it, after the scroll.
    start(25, 60);
    tops.clear();
    script({seq({kPageUp, kUp}), {'x', 'y'}});
    pausa();
    EXPECT_EQ(tops[1], "L0023");
    ASSERT_TRUE(hay_tecla());
    EXPECT_EQ(leer_tecla(), 'y');

    // A key wait ended by a two-code key that does not scroll (an arrow
    // across, a function key): its prefix goes to the game, which brings
    // the live window back, and its second code waits for the next read.
    for (const KeyCodes key : {codes_of(Key::Left), codes_of(Key::F5), codes_of(Key::F12)}) {
        SCOPED_TRACE(key.codes[1]);
        start(25, 60);
        tops.clear();
        script({seq({kPageUp}), {key.codes[0], key.codes[1]}});
        EXPECT_EQ(leer_tecla(), key.codes[0]);
        EXPECT_EQ(tops[1], "L0024");
        presentar();
        EXPECT_EQ(shown.top(), "L0036");
        ASSERT_TRUE(hay_tecla());
        EXPECT_EQ(leer_tecla(), key.codes[1]);
    }
}

// A flight polls: every code comes to it as it came, Page Up included, and
// nothing scrolls or is shown by the reads.
TEST_F(Scroll, PolledKeysAreTheGamesAsTheyCome) {
    start(25, 60);
    press(kPageUp);
    press(kUp);
    const int renders = shown.renders;
    for (int code : {kKeyPrefix, kKeyPageUp, kKeyPrefix, kKeyUp}) {
        ASSERT_TRUE(hay_tecla());
        EXPECT_EQ(leer_tecla(), code);
    }
    EXPECT_EQ(shown.renders, renders);
    presentar();
    EXPECT_EQ(shown.top(), "L0036");
}

TEST(ScrollView, TheViewShowsKeptRowsOverTheWindowWithAMarkerInABlankCell) {
    Screen live(5);
    live.set_color("F0");
    for (const char* line : {"aaa\n", "bbb\n", "ccc\n", "ddd\n", "eee\n", "fff\n", "ggg"}) live.write(line);
    live.cursor_visible = true;
    ASSERT_EQ(live.history_size(), 2);  // aaa, bbb
    const std::string window = live.text();

    ScrollView view;
    view.move(live, 1);
    const Screen& v = view.compose(live);
    EXPECT_EQ(v.rows(), 5);
    EXPECT_FALSE(v.cursor_visible);
    EXPECT_EQ(v.background(), 15);
    EXPECT_EQ(v.foreground(), 0);
    const char* rows[] = {"bbb", "ccc", "ddd", "eee", "fff"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(trimmed(v.row_bytes(r)), rows[r]) << r;
    // The marker: the rightmost blank cell of the bottom row.
    EXPECT_EQ(v.row_bytes(4), "fff" + std::string(76, ' ') + char(ScrollView::kMarker));

    view.move(live, 10);
    EXPECT_EQ(view.back(), 2);
    EXPECT_EQ(trimmed(view.compose(live).row_bytes(0)), "aaa");
    view.move(live, -5);
    EXPECT_FALSE(view.scrolled());
    // Looking back never changes the model.
    EXPECT_EQ(live.text(), window);
    EXPECT_TRUE(live.cursor_visible);
}

TEST(ScrollView, AFullBottomRowPutsTheMarkerInTheLowestRowWithABlank) {
    Screen live(3);
    live.write("top\nmid\n");
    live.write(std::string(80, '#'));  // fills the bottom row and scrolls
    live.gotoxy(0, 2);
    live.write(std::string(79, '='));
    live.set_cell(79, 2, '=');
    ASSERT_EQ(live.history_size(), 1);
    ScrollView view;
    view.move(live, 1);
    const Screen& v = view.compose(live);
    EXPECT_EQ(v.row_bytes(2), std::string(80, '#'));
    EXPECT_EQ(v.at(79, 1), ScrollView::kMarker);
    EXPECT_EQ(trimmed(v.row_bytes(0)), "top");
}
