// The Windows console front end on a real console (wine's, in a terminal:
// see in_console.sh). The renderer draws into a screen buffer of the test's
// own; after every render the buffer is read back and must hold the model
// cell for cell: the glyph, the colour attribute, the cursor. Keys are real
// input records written into the console's input and read back as the
// game's codes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "campaign/registro.hpp"
#include "console/cp437.hpp"
#include "console/fidelity.hpp"
#include "console/headless.hpp"
#include "console/operations.hpp"
#include "console/palette.hpp"
#include "console/screen.hpp"
#include "flight/despegar.hpp"
#include "flow/campaign_player.hpp"
#include "flow/misiones.hpp"
#include "flow/partida.hpp"
#include "flow/programa.hpp"
#include "windows/windows_console.hpp"

using campaign::registro;
using console::win::ConsoleRenderer;
using flow_test::Autopilot;
using flow_test::Player;

namespace {

// --- A console screen buffer of the test's own ---------------------------

class TestBuffer {
public:
    TestBuffer(int cols, int rows) {
        handle = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
        if (handle != INVALID_HANDLE_VALUE) ok = resize(cols, rows);
    }
    ~TestBuffer() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    TestBuffer(const TestBuffer&) = delete;
    TestBuffer& operator=(const TestBuffer&) = delete;

    // A window of that size at the buffer's top-left corner, as a player
    // who resized the console window would leave it.
    bool resize(int cols, int rows) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(handle, &info)) return false;
        const COORD size{std::max<SHORT>(info.dwSize.X, static_cast<SHORT>(cols)),
                         std::max<SHORT>(info.dwSize.Y, static_cast<SHORT>(rows))};
        if ((size.X != info.dwSize.X || size.Y != info.dwSize.Y) && !SetConsoleScreenBufferSize(handle, size)) {
            return false;
        }
        const SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
        if (!SetConsoleWindowInfo(handle, TRUE, &window)) return false;
        cols_ = cols;
        rows_ = rows;
        return true;
    }

    // The window's cells, row-major.
    std::vector<CHAR_INFO> cells() const {
        std::vector<CHAR_INFO> out(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
        SMALL_RECT region{0, 0, static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(rows_ - 1)};
        if (!ReadConsoleOutputW(handle, out.data(), COORD{static_cast<SHORT>(cols_), static_cast<SHORT>(rows_)},
                                COORD{0, 0}, &region)) {
            out.clear();
        }
        return out;
    }

    // Row `r` of the window as text.
    std::wstring row(int r) const {
        const auto all = cells();
        std::wstring text;
        for (int c = 0; c < cols_ && !all.empty(); ++c) {
            text.push_back(all[static_cast<std::size_t>(r * cols_ + c)].Char.UnicodeChar);
        }
        return text;
    }

    bool cursor_shown() const {
        CONSOLE_CURSOR_INFO info{};
        return GetConsoleCursorInfo(handle, &info) && info.bVisible;
    }
    COORD cursor() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(handle, &info);
        return info.dwCursorPosition;
    }

    int cols() const { return cols_; }
    int rows() const { return rows_; }

    HANDLE handle = INVALID_HANDLE_VALUE;
    bool ok = false;

private:
    int cols_ = 0;
    int rows_ = 0;
};

std::string hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

// --- The renderer under watch -------------------------------------------

// Renders through the real renderer, reads the buffer back and compares.
// Reports the first few renders that differ, then only counts.
class CheckedRenderer : public console::Renderer {
public:
    CheckedRenderer(ConsoleRenderer& real, TestBuffer& buffer) : real_(real), buffer_(buffer) {}

    void render(const console::Screen& s) override {
        const long long writes = real_.writes();
        real_.render(s);
        ++renders;
        if (real_.writes() - writes > 1) {
            report(s, std::to_string(real_.writes() - writes) + " writes in one frame");
            ++bad_renders;
            return;
        }
        if (tamper) {
            tamper();
            tamper = nullptr;
        }
        if (!real_.notice_shown()) compare(s);
    }

    long renders = 0;
    long bad_renders = 0;
    console_test::Mismatches mismatches{5};
    // Done to the buffer after the next render, as if the renderer had done
    // it: how a test sees that a difference is caught.
    std::function<void()> tamper;

private:
    void report(const console::Screen& s, const std::string& what) { mismatches.report(s, renders, what); }

    void compare(const console::Screen& s) {
        const auto cells = buffer_.cells();
        if (cells.empty()) {
            report(s, "the buffer cannot be read");
            ++bad_renders;
            return;
        }
        const WORD attributes = static_cast<WORD>(s.background() << 4 | s.foreground());
        bool bad = false;
        // Every cell of the window: the model's at the top-left, blanks in
        // the screen's colour beside and below it.
        for (int r = 0; r < buffer_.rows() && !bad; ++r) {
            for (int c = 0; c < buffer_.cols(); ++c) {
                const bool model = r < s.rows() && c < console::kColumns;
                const auto want = static_cast<WCHAR>(model ? console::cp437_unicode(s.at(c, r)) : U' ');
                const CHAR_INFO& got = cells[static_cast<std::size_t>(r * buffer_.cols() + c)];
                if (got.Char.UnicodeChar != want || got.Attributes != attributes) {
                    report(s, "cell (row " + std::to_string(r) + ", col " + std::to_string(c) + ")" +
                                  (model ? " byte " + std::to_string(int{s.at(c, r)}) : " beyond the model") +
                                  ": want U+" + hex(want) + " attributes " + hex(attributes) + ", holds U+" +
                                  hex(got.Char.UnicodeChar) + " attributes " + hex(got.Attributes));
                    bad = true;
                    break;
                }
            }
        }
        const COORD at = buffer_.cursor();
        if (const std::string cursor = console_test::cursor_mismatch(s, buffer_.cursor_shown(), at.Y, at.X);
            !cursor.empty()) {
            report(s, cursor);
            bad = true;
        }
        if (bad) ++bad_renders;
    }

    ConsoleRenderer& real_;
    TestBuffer& buffer_;
};

// A buffer with a window of the given size, the real renderer on it,
// watched, installed as the game's console with scripted keys.
struct Fidelity {
    explicit Fidelity(int cols = console::kColumns, int rows = console::kRowsDefault)
        : buffer(cols, rows), real(buffer.handle), checked(real, buffer) {
        flow::nueva_partida();
        console::install({&con.screen, &checked, &con.keys, &con.clock});
    }
    ~Fidelity() { console::install({}); }

    console::HeadlessConsole con;
    TestBuffer buffer;
    ConsoleRenderer real;
    CheckedRenderer checked;
};

// Every screen of a whole campaign, from the title to the farewell, its
// four missions' sorties included: each frame in one write at most.
TEST(ConsoleRender, EveryScreenOfACampaignShowsTheModelInOneWritePerFrame) {
    Fidelity f;
    ASSERT_TRUE(f.buffer.ok);
    Autopilot pilot;
    f.con.keys.pilot = [&] { return pilot(); };
    Player player(f.con);
    f.con.keys.on_block = [&] { player(); };
    bool ended = false;
    try {
        ended = flow::programa() == 0;
    } catch (const console::EndOfInput&) {}
    EXPECT_TRUE(ended);
    EXPECT_EQ(registro.Rango, 101);
    std::printf("campaign: %ld renders, %lld WriteConsoleOutputW calls\n", f.checked.renders, f.real.writes());
    EXPECT_GT(f.checked.renders, 1000);
    EXPECT_EQ(f.checked.bad_renders, 0) << "of " << f.checked.renders << " renders";
    // Each frame was checked for one write at most; most frames of a
    // flight change some cell, so most of them make that one.
    EXPECT_LE(f.real.writes(), f.checked.renders);
    EXPECT_GT(f.real.writes(), f.checked.renders / 2);
}

// A window larger than the model: the game at its top-left corner, the rest
// blank in the screen's colour, as the console's COLOR left it.
TEST(ConsoleRender, ALargerWindowHasTheModelAtItsTopLeft) {
    Fidelity f(97, 31);
    ASSERT_TRUE(f.buffer.ok);
    Autopilot pilot;
    f.con.keys.pilot = [&] { return pilot(); };
    registro.Num_vidas = 1000;
    flight::despegar(flow::kMisiones[0].salida);
    EXPECT_GT(f.checked.renders, 100);
    EXPECT_EQ(f.checked.bad_renders, 0) << "of " << f.checked.renders << " renders";
}

// The colour that a console attribute's bits name on the console the game
// was made for: each of red, green and blue at half strength, or at full
// strength with the intensity bit; all three without it are light grey,
// and the intensity bit alone dark grey. (Wine's console in a terminal
// keeps no colour table to read this from.)
console::Rgb colour_named(WORD attributes, WORD red, WORD green, WORD blue, WORD intensity) {
    const bool bright = (attributes & intensity) != 0;
    const bool r = (attributes & red) != 0, g = (attributes & green) != 0, b = (attributes & blue) != 0;
    if (r && g && b && !bright) return {0xC0, 0xC0, 0xC0};
    if (!r && !g && !b && bright) return {0x80, 0x80, 0x80};
    const auto level = static_cast<std::uint8_t>(bright ? 0xFF : 0x80);
    return {static_cast<std::uint8_t>(r ? level : 0), static_cast<std::uint8_t>(g ? level : 0),
            static_cast<std::uint8_t>(b ? level : 0)};
}

// Every colour of the palette, as background and as text: the attributes
// the renderer leaves in the console name the palette's colours.
TEST(ConsoleRender, TheAttributesNameThePalettesColours) {
    Fidelity f;
    ASSERT_TRUE(f.buffer.ok);
    const char* const digits = "0123456789ABCDEF";
    for (int d = 0; d < 16; ++d) {
        const int text = 15 - d;
        const char code[3] = {digits[d], digits[text], '\0'};
        console::color(code);
        console::presentar();
        const std::vector<CHAR_INFO> cells = f.buffer.cells();
        ASSERT_FALSE(cells.empty());
        const WORD attributes = cells.front().Attributes;
        EXPECT_EQ(colour_named(attributes, BACKGROUND_RED, BACKGROUND_GREEN, BACKGROUND_BLUE, BACKGROUND_INTENSITY),
                  console::kPalette[static_cast<std::size_t>(d)])
            << "background " << digits[d];
        EXPECT_EQ(colour_named(attributes, FOREGROUND_RED, FOREGROUND_GREEN, FOREGROUND_BLUE, FOREGROUND_INTENSITY),
                  console::kPalette[static_cast<std::size_t>(text)])
            << "text " << digits[text];
    }
    EXPECT_EQ(f.checked.bad_renders, 0);
}

// The watch itself: whatever the renderer got wrong, it would say where.
TEST(ConsoleRender, TheWatchSeesEveryKindOfDifference) {
    Fidelity f;
    ASSERT_TRUE(f.buffer.ok);
    const HANDLE out = f.buffer.handle;
    struct Case {
        const char* what;
        std::function<void()> tamper;
        const char* report;
    };
    const Case cases[] = {
        {"a wrong glyph",
         [&] {
             DWORD n = 0;
             WriteConsoleOutputCharacterW(out, L"Z", 1, COORD{5, 2}, &n);
         },
         "cell (row 2, col 5) byte 32"},
        {"a wrong colour in the last cell",
         [&] {
             DWORD n = 0;
             FillConsoleOutputAttribute(out, 0x4F, 1, COORD{79, 24}, &n);
         },
         "cell (row 24, col 79)"},
        {"a cursor that shows",
         [&] {
             CONSOLE_CURSOR_INFO info{25, TRUE};
             SetConsoleCursorInfo(out, &info);
         },
         "cursor shows"},
    };
    f.checked.mismatches.limit = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console::limpiar();
        console::imprimir("Rango: Soldado Raso");
        console::presentar();
        const long bad = f.checked.bad_renders;
        f.checked.tamper = c.tamper;
        EXPECT_NONFATAL_FAILURE(console::presentar(), c.report);
        EXPECT_EQ(f.checked.bad_renders, bad + 1);
        // Mended for the next case: the cursor hidden, every cell drawn.
        CONSOLE_CURSOR_INFO hidden{25, FALSE};
        SetConsoleCursorInfo(out, &hidden);
        f.real.repaint();
        console::presentar();
    }
}

TEST(ConsoleRender, ASmallWindowShowsTheNoticeUntilItGrows) {
    Fidelity f;
    ASSERT_TRUE(f.buffer.ok);
    console::color("0A");
    console::imprimir("RECLUTAS 3");
    console::presentar();
    ASSERT_TRUE(f.buffer.resize(60, 20));
    console::presentar();
    EXPECT_TRUE(f.real.notice_shown());
    // Wrapped at the window's width.
    std::wstring text;
    for (int r = 0; r < 3; ++r) {
        std::wstring row = f.buffer.row(r);
        row.erase(row.find_last_not_of(L' ') + 1);
        text += row + L" ";
    }
    EXPECT_NE(text.find(L"Ventana demasiado peque\u00f1a:"), std::wstring::npos);
    EXPECT_NE(text.find(L"80x25 o m\u00e1s (ahora 60x20)."), std::wstring::npos);
    EXPECT_FALSE(f.buffer.cursor_shown());

    ASSERT_TRUE(f.buffer.resize(80, 25));
    console::presentar();
    EXPECT_FALSE(f.real.notice_shown());
    EXPECT_EQ(f.checked.bad_renders, 0);
    EXPECT_EQ(f.buffer.row(0).substr(0, 10), L"RECLUTAS 3");
}

// --- Keys and waits on the real console input ----------------------------

INPUT_RECORD key(WORD virtual_key, wchar_t ch, bool down = true) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = virtual_key;
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    return r;
}

// The console's input with the session, keys and clock of the game on it.
struct Input : Fidelity {
    Input() : input(GetStdHandle(STD_INPUT_HANDLE)), session(real, input, quit), keys(session), clock(session) {
        FlushConsoleInputBuffer(input);
        console::install({&con.screen, &checked, &keys, &clock});
        session.show_game(true, console::kRowsDefault);
    }
    ~Input() {
        FlushConsoleInputBuffer(input);
        CloseHandle(quit);
    }
    bool send(const std::vector<INPUT_RECORD>& records) {
        DWORD written = 0;
        return WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written) &&
               written == records.size();
    }

    HANDLE input;
    HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    console::win::Session session;
    console::win::ConsoleKeys keys;
    console::SessionClock clock;
};

TEST(ConsoleKeys, KeysReachTheGameAsTheConsoleDeliveredThem) {
    Input in;
    ASSERT_TRUE(in.buffer.ok);
    INPUT_RECORD mouse{};
    mouse.EventType = MOUSE_EVENT;
    INPUT_RECORD focus{};
    focus.EventType = FOCUS_EVENT;
    INPUT_RECORD menu{};
    menu.EventType = MENU_EVENT;
    ASSERT_TRUE(in.send({
        key(VK_LEFT, 0),
        key(VK_LEFT, 0, false),
        mouse,
        key('D', L'd'),
        key('D', L'd', false),
        focus,
        key(VK_RETURN, L'\r'),
        menu,
        key(VK_OEM_3, L'\u00f1'),
        key(VK_PRIOR, 0),
        key(VK_SHIFT, 0),
        key(VK_BACK, 8),
    }));
    const std::vector<int> expected = {224, 75, 'd', 13, 164, 224, 73, 8};
    // Taken as a flight takes them, a poll before each read: at a wait for
    // the player the console layer would keep Page Up for scrolling back.
    std::vector<int> got;
    for (std::size_t i = 0; i < expected.size() && console::hay_tecla(); ++i) got.push_back(console::leer_tecla());
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(console::hay_tecla());
}

// A key that arrives during a wait stays for the next read.
TEST(ConsoleKeys, AKeyPressedDuringAWaitReachesTheNextRead) {
    Input in;
    ASSERT_TRUE(in.buffer.ok);
    ASSERT_TRUE(in.send({key('X', L'x')}));
    console::esperar(70);
    EXPECT_TRUE(console::hay_tecla());
    EXPECT_EQ(console::leer_tecla(), 'x');
}

// A new buffer size is a repaint: whatever the buffer held, the model again.
TEST(ConsoleKeys, AResizeEventRepaintsTheModel) {
    Input in;
    ASSERT_TRUE(in.buffer.ok);
    console::imprimir("SUELDO: 100$");
    console::presentar();
    DWORD n = 0;
    WriteConsoleOutputCharacterW(in.buffer.handle, L"??????", 6, COORD{0, 0}, &n);
    INPUT_RECORD resize{};
    resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
    resize.Event.WindowBufferSizeEvent.dwSize = COORD{80, 25};
    ASSERT_TRUE(in.send({resize}));
    EXPECT_FALSE(console::hay_tecla());
    EXPECT_EQ(in.buffer.row(0).substr(0, 12), L"SUELDO: 100$");
    EXPECT_EQ(in.checked.bad_renders, 0);
}

// While the small-window notice shows, the game stands still: a wait does
// not end before the window is large again, its time behind the notice does
// not count, and keys typed at the notice are dropped.
TEST(ConsoleKeys, ASmallWindowIsAPause) {
    Input in;
    ASSERT_TRUE(in.buffer.ok);
    console::imprimir("RECLUTAS 3");
    ASSERT_TRUE(in.buffer.resize(60, 20));
    console::presentar();
    ASSERT_TRUE(in.real.notice_shown());
    ASSERT_TRUE(in.send({key('X', L'x')}));

    std::atomic<bool> grown{false};
    std::thread player([&] {
        Sleep(600);
        grown = true;
        in.buffer.resize(80, 25);
    });
    console::esperar(70);
    const bool grown_before_the_wait_ended = grown;
    player.join();

    EXPECT_TRUE(grown_before_the_wait_ended);
    EXPECT_GT(in.session.held_ns(), 0);
    EXPECT_FALSE(in.real.notice_shown());
    EXPECT_FALSE(console::hay_tecla()) << "a key typed at the notice reached the game";
    EXPECT_EQ(in.buffer.row(0).substr(0, 10), L"RECLUTAS 3");
    EXPECT_EQ(in.checked.bad_renders, 0);
}

}  // namespace
