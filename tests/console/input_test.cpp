// The two input buffers: the key queue that flights poll, and the line
// buffer that only the number prompt reads.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/headless.hpp"
#include "console/scan_int.hpp"

using namespace console;

TEST(ScanInt, ParsesLikeScanfPercentD) {
    struct Case {
        const char* text;
        Scan result;
        int value;        // expected value (starts at -7)
        std::size_t pos;  // where the next prompt goes on
    };
    const Case cases[] = {
        {"5\n", Scan::Number, 5, 1},
        {"   42abc\n", Scan::Number, 42, 5},
        {"\t-3\n", Scan::Number, -3, 3},
        {"+12\n", Scan::Number, 12, 3},
        {"1 1939\n", Scan::Number, 1, 1},
        {"abc\n", Scan::NotNumber, -7, 0},
        {"  x1\n", Scan::NotNumber, -7, 2},
        {"-\n", Scan::NotNumber, -7, 0},
        {"- 4\n", Scan::NotNumber, -7, 0},
        {"\n", Scan::NeedMore, -7, 1},
        {"   \n  ", Scan::NeedMore, -7, 6},
        {"2147483647\n", Scan::Number, INT_MAX, 10},
        {"-2147483648\n", Scan::Number, INT_MIN, 11},
        {"2147483648\n", Scan::NotNumber, -7, 0},
        {"-2147483649\n", Scan::NotNumber, -7, 0},
        {"99999999999999999999999\n", Scan::NotNumber, -7, 0},
        {"0007\n", Scan::Number, 7, 4},
    };
    for (const Case& c : cases) {
        int value = -7;
        std::size_t pos = 0;
        EXPECT_EQ(scan_int(c.text, pos, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(pos, c.pos) << c.text;
    }
}

class Prompt : public ::testing::Test {
protected:
    HeadlessConsole con;
};

TEST_F(Prompt, ReadsATypedNumberAndEchoesIt) {
    con.screen.gotoxy(3, 10);
    con.keys.type("12\n");
    int choice = 0;
    leer_numero(choice);
    EXPECT_EQ(choice, 12);
    EXPECT_EQ(con.screen.text_at(3, 10, 2), "12");
    EXPECT_EQ(con.screen.cursor_y(), 11);
    EXPECT_EQ(con.screen.cursor_x(), 0);
}

TEST_F(Prompt, LettersKeepTheValueAndStayForTheNextPrompt) {
    con.keys.type("abc\n");
    int choice = 5;
    leer_numero(choice);
    EXPECT_EQ(choice, 5);
    int other = 1;
    leer_numero(other);  // same text, still not a number
    EXPECT_EQ(other, 1);
    descartar_entrada();
    con.keys.type("2\n");
    leer_numero(other);
    EXPECT_EQ(other, 2);
}

TEST_F(Prompt, LeftoverTextAnswersTheNextPromptUntilDiscarded) {
    con.keys.type("1 1939 7\n");
    int reply = 0, answer = 0, next = 0;
    leer_numero(reply);
    leer_numero(answer);
    EXPECT_EQ(reply, 1);
    EXPECT_EQ(answer, 1939);
    descartar_entrada();
    con.keys.type("3\n");
    leer_numero(next);
    EXPECT_EQ(next, 3);  // the 7 went with the discard
}

TEST_F(Prompt, BlankLinesAreSkippedAndBackspaceEdits) {
    con.keys.type("\n  \n");
    con.keys.type("19");
    con.keys.press(kKeyBackspace);
    con.keys.type("45\n");
    int answer = 0;
    leer_numero(answer);
    EXPECT_EQ(answer, 145);
    EXPECT_NE(con.screen.text().find("145"), std::string::npos);
    EXPECT_EQ(con.screen.text().find("1945"), std::string::npos);
}

TEST_F(Prompt, ArrowsAndControlKeysAreNoText) {
    con.keys.left();
    con.keys.type("4");
    con.keys.right();
    con.keys.press(27);
    con.keys.press(1);
    con.keys.type("2\n");
    int choice = 0;
    leer_numero(choice);
    EXPECT_EQ(choice, 42);
}

TEST_F(Prompt, DiscardEmptiesTheLineBufferButNotTheKeyQueue) {
    con.keys.type("7 8\n");
    int a = 0;
    leer_numero(a);
    con.keys.type("d");  // a key pressed during a wait
    descartar_entrada();
    EXPECT_TRUE(hay_tecla());
    EXPECT_EQ(leer_tecla(), 'd');
}

TEST_F(Prompt, EndOfInputAtABlockingReadThrows) {
    int choice = 3;
    EXPECT_THROW(leer_numero(choice), EndOfInput);
    EXPECT_EQ(choice, 3);
    EXPECT_FALSE(con.screen.cursor_visible);
    EXPECT_THROW(leer_tecla(), EndOfInput);
    EXPECT_THROW(pausa(), EndOfInput);
}

TEST(Keys, ArrowsArriveAsTwoCodesOneReadAtATime) {
    HeadlessConsole con;
    EXPECT_FALSE(hay_tecla());  // an empty script: no key, no wait
    con.keys.left();
    con.keys.right();
    const int expected[] = {kKeyPrefix, kKeyLeft, kKeyPrefix, kKeyRight};
    for (int code : expected) {
        ASSERT_TRUE(hay_tecla());
        EXPECT_EQ(leer_tecla(), code);
    }
    // Upper-case K and M are the arrows' own codes.
    con.keys.type("KM");
    EXPECT_EQ(leer_tecla(), kKeyLeft);
    EXPECT_EQ(leer_tecla(), kKeyRight);
}

TEST(Keys, PauseShowsItsMessageAndTakesOneWholeKeyPress) {
    HeadlessConsole con;
    con.keys.right();
    con.keys.type("x");
    pausa();
    EXPECT_EQ(con.screen.text_at(0, 0, 40), "Presione una tecla para continuar . . . ");
    EXPECT_EQ(leer_tecla(), 'x');
}

TEST(Keys, WaitsCountVirtualTime) {
    HeadlessConsole con;
    esperar(70);
    esperar(4000);
    EXPECT_EQ(con.clock.elapsed_ms, 4070);
}

// A key wait takes one code: an arrow there leaves its second code, 75 or
// 77, which is also an upper-case K or M. The next poll or read still gets
// it; a number prompt knows it for half an arrow and skips it, while a K
// or M typed as such stays text.
TEST(Keys, HalfAnArrowLeftByAKeyWaitIsNoTextButStillAKey) {
    struct Case {
        const char* what;
        std::vector<int> before;  // keys a key wait takes one code of
        const char* typed;        // then typed at the number prompt
        int value;                // starts at 7
    };
    const Case cases[] = {
        {"left arrow at the wait", {kKeyPrefix, kKeyLeft}, "2\n", 2},
        {"right arrow at the wait", {kKeyPrefix, kKeyRight}, "2\n", 2},
        {"a plain key at the wait, then K", {'x'}, "K2\n", 7},
        {"K at the wait, then M", {'K'}, "M2\n", 7},
        {"home at the wait", {kKeyPrefix, 71}, "12\n", 12},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        for (int code : c.before) con.keys.press(code);
        leer_tecla();
        con.keys.type(c.typed);
        int value = 7;
        leer_numero(value);
        EXPECT_EQ(value, c.value) << c.what;
    }
    // Kept in the queue: a poll after the wait takes it as the flight did.
    HeadlessConsole con;
    con.keys.left();
    EXPECT_EQ(leer_tecla(), kKeyPrefix);
    ASSERT_TRUE(hay_tecla());
    EXPECT_EQ(leer_tecla(), kKeyLeft);
    // Taken whole, nothing is left to skip: K is text again.
    con.keys.type("K3\n");
    int value = 7;
    leer_numero(value);
    EXPECT_EQ(value, 7);
}

// The letters of the code page beyond ASCII are text: echoed as their byte
// (shown as its glyph) and kept in the line, where they are no number.
TEST_F(Prompt, LettersBeyondAsciiAreEchoedAndKeptAsText) {
    struct Case {
        std::vector<int> keys;
        std::string echo;
        int value;  // starts at 5
    };
    const Case cases[] = {
        {{164, '2', kKeyEnter},
         "\xA4"
         "2",
         5},                                              // n with tilde
        {{160, 130, 161, kKeyEnter}, "\xA0\x82\xA1", 5},  // a, e, i with acute
        {{173, '4', kKeyEnter},
         "\xAD"
         "4",
         5},                                             // inverted exclamation
        {{'3', 164, kKeyEnter}, "3\xA4", 3},             // digits first: a number
        {{164, kKeyBackspace, '8', kKeyEnter}, "8", 8},  // one key, one byte
    };
    for (const Case& c : cases) {
        descartar_entrada();
        con.screen.clear();
        for (int k : c.keys) con.keys.press(k);
        int value = 5;
        leer_numero(value);
        EXPECT_EQ(value, c.value) << c.echo;
        EXPECT_EQ(con.screen.text_at(0, 0, static_cast<int>(c.echo.size()) + 1), c.echo + " ") << c.echo;
    }
}
