// The curses renderer against a terminal emulator. Curses runs on a file
// instead of a terminal; after every render the bytes it wrote go to
// libvterm, and the emulator's screen must show the model cell for cell:
// the glyph, the colours, the cursor and the bell. Whole sorties in each
// enemy band and a whole campaign are played this way, on three terminal
// types, in a UTF-8 locale and in the C locale.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/cp437.hpp"
#include "console/fidelity.hpp"
#include "console/headless.hpp"
#include "console/operations.hpp"
#include "console/screen.hpp"
#include "emulator.hpp"
#include "flight/despegar.hpp"
#include "flow/campaign_player.hpp"
#include "flow/partida.hpp"
#include "flow/programa.hpp"
#include "terminal/terminal.hpp"

// Last: curses' macros must not meet the model's member names.
#define NCURSES_NOMACROS
#include <curses.h>

using campaign::registro;
using flow_test::Autopilot;
using flow_test::Player;
using render_test::Emulator;

namespace {

// --- Curses on a file -----------------------------------------------------

// A curses screen writing to a temporary file, read back incrementally.
class CursesOnFile {
public:
    CursesOnFile(const char* term, int rows, int cols = console::kColumns) {
        // A file has no size to ask for; without these curses would take
        // the terminal description's 24 lines and the model would not fit.
        setenv("LINES", std::to_string(rows).c_str(), 1);
        setenv("COLUMNS", std::to_string(cols).c_str(), 1);
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        if (out_ && in_) screen = newterm(term, out_, in_);
        if (!screen) return;
        // Set up as the game sets up its terminal.
        typeahead(-1);
        curs_set(0);
    }
    ~CursesOnFile() {
        if (screen) {
            set_term(screen);
            endwin();
            delscreen(screen);
        }
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
    }
    CursesOnFile(const CursesOnFile&) = delete;
    CursesOnFile& operator=(const CursesOnFile&) = delete;

    // What curses has written since the last call. curses writes straight
    // to the descriptor, so reading at our own offset sees all of it.
    std::string take() {
        std::fflush(out_);
        std::string bytes;
        char buf[8192];
        for (;;) {
            const ssize_t n = pread(fileno(out_), buf, sizeof buf, offset_);
            if (n <= 0) break;
            bytes.append(buf, static_cast<std::size_t>(n));
            offset_ += n;
        }
        return bytes;
    }

    SCREEN* screen = nullptr;
    int output() const { return fileno(out_); }

private:
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    off_t offset_ = 0;
};

// --- What the terminal must show ------------------------------------------

// The line-drawing characters the renderer promises, by their curses ACS
// letter, for bytes whose glyph the terminal cannot show; every other byte
// gets its ASCII stand-in.
struct StandIn {
    std::uint8_t byte;
    char acs;
};
constexpr StandIn kLineDrawing[] = {
    {218, 'l'}, {201, 'l'}, {213, 'l'}, {214, 'l'},  // upper left corners
    {191, 'k'}, {187, 'k'}, {184, 'k'}, {183, 'k'},  // upper right
    {192, 'm'}, {200, 'm'}, {212, 'm'}, {211, 'm'},  // lower left
    {217, 'j'}, {188, 'j'}, {190, 'j'}, {189, 'j'},  // lower right
    {196, 'q'}, {205, 'q'},                          // horizontal
    {179, 'x'}, {186, 'x'},                          // vertical
    {195, 't'}, {204, 't'}, {198, 't'}, {199, 't'},  // tees
    {180, 'u'}, {185, 'u'}, {181, 'u'}, {182, 'u'}, {193, 'v'}, {202, 'v'}, {207, 'v'}, {208, 'v'},
    {194, 'w'}, {203, 'w'}, {209, 'w'}, {210, 'w'}, {197, 'n'}, {206, 'n'}, {215, 'n'}, {216, 'n'},  // crossings
    {219, '0'}, {254, '0'},                                                                          // block
    {176, 'h'}, {177, 'a'}, {178, 'a'},                                                              // shades
    {241, 'g'}, {248, 'f'}, {249, '~'}, {250, '~'},  // plus-minus, degree, bullets
    {242, 'z'}, {243, 'y'}, {227, '{'}, {156, '}'},  // >=, <=, pi, pound
    {4, '`'},                                        // diamond
    {16, '+'},  {26, '+'},  {17, ','},  {27, ','},   // arrows
    {24, '-'},  {30, '-'},  {25, '.'},  {31, '.'},
};

// What this terminal shows for each ACS letter: curses draws them all on a
// scratch screen of the same type and locale, and the emulator reads them.
// This is the terminal's business, not the renderer's; the renderer's is to
// pick the right letter for each byte. Where libvterm and a real terminal
// differ, libvterm wins here: its DEC set has no arrows or block at + , - .
// and 0, which a Linux console draws, so with TERM=linux in the C locale the
// falling enemy (byte 31) reads '.' in this test and an arrow on the console.
std::array<char32_t, 128> shown_line_drawing(const char* term, bool utf8) {
    std::array<char32_t, 128> glyph{};
    CursesOnFile scratch(term, console::kRowsDefault);
    if (!scratch.screen) return glyph;
    set_term(scratch.screen);
    int col = 0;
    for (const StandIn& s : kLineDrawing) {
        mvwaddch(stdscr, 0, col++, NCURSES_ACS(s.acs));
    }
    wnoutrefresh(stdscr);
    doupdate();
    Emulator emu(console::kRowsDefault, console::kColumns, utf8);
    emu.feed(scratch.take());
    col = 0;
    for (const StandIn& s : kLineDrawing) {
        glyph[static_cast<std::size_t>(s.acs)] = emu.cell(0, col++).glyph;
    }
    return glyph;
}

// The code-page glyphs of the bytes the game writes besides plain ASCII,
// written out by hand: the renderer's own table must agree with these.
struct CodePageGlyph {
    std::uint8_t byte;
    char32_t glyph;
};
constexpr CodePageGlyph kGameGlyphs[] = {
    {3, U'\u2665'},                                                          // heart
    {31, U'\u25BC'},                                                         // falling triangle
    {130, U'\u00E9'}, {160, U'\u00E1'}, {162, U'\u00F3'}, {164, U'\u00F1'},  // e a o n
    {173, U'\u00A1'}, {175, U'\u00BB'},                                      // inverted !, >>
    {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},  // lines and corners
    {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {207, U'\u2567'},
    {219, U'\u2588'}, {220, U'\u2584'}, {221, U'\u258C'}, {223, U'\u2580'},  // blocks
    {241, U'\u00B1'}, {254, U'\u25A0'},                                      // plus-minus, square
};

// A byte the game never writes: the model holding one is a fault of its own.
constexpr char32_t kNoGlyph = 0xFFFFFFFF;

// The glyph the terminal must show for each byte the game writes: ASCII as
// itself; the bytes above in a UTF-8 locale as their code-page glyph, where
// the locale gives it one column; otherwise the renderer's line drawing or
// its ASCII stand-in.
std::array<char32_t, 256> expected_glyphs(const std::array<char32_t, 128>& acs, bool utf8) {
    std::array<char32_t, 256> glyph{};
    glyph.fill(kNoGlyph);
    for (int b = 32; b < 127; ++b) glyph[static_cast<std::size_t>(b)] = static_cast<char32_t>(b);
    for (const CodePageGlyph& g : kGameGlyphs) {
        glyph[g.byte] = static_cast<unsigned char>(console::cp437_ascii(g.byte));
        for (const StandIn& s : kLineDrawing) {
            if (s.byte == g.byte) glyph[g.byte] = acs[static_cast<std::size_t>(s.acs)];
        }
        if (utf8 && wcwidth(static_cast<wchar_t>(g.glyph)) == 1) glyph[g.byte] = g.glyph;
    }
    return glyph;
}

// How the whole-screen colour must reach the terminal. Console digits are
// IBM's order (blue before red); terminals number red first. With 16
// colours or more a bright digit is the bright index; with 8, a bright
// foreground is bold and a bright background is its base colour. Text
// whose colour would equal its background takes white or black instead.
struct Pen {
    int fg;
    int bg;
    bool bold;
    bool operator==(const Pen&) const = default;
};

Pen expected_pen(int background, int foreground, int colours) {
    constexpr int kTerminalIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    Pen p{kTerminalIndex[foreground & 7], kTerminalIndex[background & 7], false};
    if (colours >= 16) {
        if (foreground >= 8) p.fg += 8;
        if (background >= 8) p.bg += 8;
    } else {
        p.bold = foreground >= 8;
    }
    if (p.fg == p.bg) {
        const int base = p.bg % 8;
        const bool dark = base == 0 || base == 1 || base == 4 || base == 5;
        p.fg = dark ? 7 : 0;
        p.bold = false;
    }
    return p;
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// --- The renderer under watch ---------------------------------------------

// Renders through the real renderer, hands its bytes to the emulator and
// compares. Reports the first few differing cells, then only counts.
class CheckedRenderer : public console::Renderer {
public:
    CheckedRenderer(console::terminal::CursesRenderer& real, CursesOnFile& out, Emulator& emu,
                    const std::array<char32_t, 256>& glyphs, int colours, int rows, int cols)
        : real_(real), out_(out), emu_(emu), glyphs_(glyphs), colours_(colours), rows_(rows), cols_(cols) {}

    void render(const console::Screen& s) override {
        real_.render(s);
        const std::string bytes = out_.take();
        emu_.feed(bytes + tamper);
        tamper.clear();
        ++renders;
        compare(s);
        count_attributes(s, bytes);
    }

    long renders = 0;
    long bad_renders = 0;
    // Frames that set attributes they had no need to: more than one reset,
    // or any attribute at all in a frame of the same colour as the last.
    long attribute_waste = 0;
    // Bytes sent to the emulator after the next render's, as if the
    // renderer had sent them: how a test sees that a difference is caught.
    std::string tamper;
    console_test::Mismatches mismatches{5};

private:
    // How the terminal's attributes are set: select graphic rendition
    // sequences (CSI ... m), sgr0 among them.
    void count_attributes(const console::Screen& s, const std::string& bytes) {
        const char* sgr0 = tigetstr("sgr0");
        int resets = 0, sets = 0;
        if (sgr0 != nullptr && sgr0 != reinterpret_cast<char*>(-1) && *sgr0 != '\0') {
            for (std::size_t at = bytes.find(sgr0); at != std::string::npos; at = bytes.find(sgr0, at + 1)) ++resets;
        }
        for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
            std::size_t end = at + 2;
            while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
                ++end;
            if (end < bytes.size() && bytes[end] == 'm') ++sets;
        }
        const bool same_colour = s.background() == bg_ && s.foreground() == fg_;
        bg_ = s.background();
        fg_ = s.foreground();
        if (resets > 1 || (same_colour && sets > 0)) {
            ++attribute_waste;
            report(s, "attributes set " + std::to_string(sets) + " times, reset " + std::to_string(resets) +
                          " times, in a frame of " + (same_colour ? "the same colour" : "a new colour"));
        }
    }

    void report(const console::Screen& s, const std::string& what) { mismatches.report(s, renders, what); }

    void compare(const console::Screen& s) {
        bool bad = false;
        const Pen pen = expected_pen(s.background(), s.foreground(), colours_);
        for (int r = 0; r < s.rows() && !bad; ++r) {
            for (int c = 0; c < console::kColumns; ++c) {
                const std::uint8_t byte = s.at(c, r);
                const Emulator::Cell cell = emu_.cell(r, c);
                const char32_t want = glyphs_[byte];
                if (want == kNoGlyph) {
                    report(s, "cell (row " + std::to_string(r) + ", col " + std::to_string(c) + ") holds byte " +
                                  std::to_string(byte) + ", which the game never writes");
                    bad = true;
                    break;
                }
                const Pen got{cell.fg, cell.bg, cell.bold};
                if (cell.glyph != want || cell.width != 1 || got != pen || cell.reverse) {
                    std::ostringstream o;
                    o << "cell (row " << r << ", col " << c << ") byte " << int{byte} << ": want " << hex(want)
                      << " fg " << pen.fg << " bg " << pen.bg << (pen.bold ? " bold" : "") << ", shows "
                      << hex(cell.glyph) << " fg " << got.fg << " bg " << got.bg << (got.bold ? " bold" : "")
                      << (cell.reverse ? " reverse" : "")
                      << (cell.width != 1 ? " width " + std::to_string(cell.width) : "");
                    report(s, o.str());
                    bad = true;
                    break;
                }
            }
        }
        // A terminal larger than the model shows nothing beside it.
        for (int r = 0; r < rows_ && !bad; ++r) {
            for (int c = r < s.rows() ? console::kColumns : 0; c < cols_; ++c) {
                const char32_t g = emu_.cell(r, c).glyph;
                if (g != U' ') {
                    report(s, "cell (row " + std::to_string(r) + ", col " + std::to_string(c) +
                                  ") beyond the model shows " + hex(g));
                    bad = true;
                    break;
                }
            }
        }
        const VTermPos at = emu_.cursor();
        if (const std::string cursor = console_test::cursor_mismatch(s, emu_.cursor_visible(), at.row, at.col);
            !cursor.empty()) {
            report(s, cursor);
            bad = true;
        }
        const bool rang = bells_.rang(s);
        if ((emu_.take_bells() > 0) != rang) {
            report(s, rang ? "a bell rang in the model, not on the terminal" : "a bell the model never rang");
            bad = true;
        }
        if (bad) ++bad_renders;
    }

    console::terminal::CursesRenderer& real_;
    CursesOnFile& out_;
    Emulator& emu_;
    const std::array<char32_t, 256>& glyphs_;
    int colours_;
    int rows_, cols_;  // the terminal's size
    console_test::ModelBells bells_;
    int bg_ = -1, fg_ = -1;
};

// --- The cases ---------------------------------------------------------------

struct Setting {
    const char* term;
    const char* locale;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << "TERM=" << s.term << " LC_ALL=" << s.locale; }

std::string name_of(const Setting& s) {
    std::string n = std::string(s.term) + "_" + s.locale;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
}

// One terminal of the given type in the given locale, the real renderer on
// it, watched by the emulator, installed as the game's console. The
// terminal is the model's size unless told otherwise.
class Fidelity {
public:
    explicit Fidelity(const Setting& s, int model_rows = console::kRowsDefault, int rows = 0,
                      int cols = console::kColumns)
        : con(model_rows) {
        if (rows == 0) rows = model_rows;
        locale_ok = std::setlocale(LC_ALL, s.locale) != nullptr;
        if (!locale_ok) return;
        utf8 = std::string(nl_langinfo(CODESET)) == "UTF-8";
        line_drawing_ = shown_line_drawing(s.term, utf8);
        glyphs_ = expected_glyphs(line_drawing_, utf8);
        curses_.emplace(s.term, rows, cols);
        if (!curses_->screen) return;
        renderer_.emplace(curses_->screen, curses_->output());
        set_term(curses_->screen);
        colours_ = has_colors() ? COLORS : 0;
        emu_.emplace(rows, cols, utf8);
        // What curses sent when it started, before the first frame.
        emu_->feed(curses_->take());
        checked.emplace(*renderer_, *curses_, *emu_, glyphs_, colours_, rows, cols);
        console::install({&con.screen, &*checked, &con.keys, &con.clock});
    }
    ~Fidelity() {
        console::install({});
        std::setlocale(LC_ALL, "C");
    }

    bool ready() const { return checked.has_value(); }
    int colours() const { return colours_; }
    char32_t glyph(std::uint8_t byte) const { return glyphs_[byte]; }
    // What this terminal shows for the line-drawing stand-in of a byte.
    char32_t line_drawing(std::uint8_t byte) const {
        for (const StandIn& s : kLineDrawing) {
            if (s.byte == byte) return line_drawing_[static_cast<std::size_t>(s.acs)];
        }
        return kNoGlyph;
    }

    bool locale_ok = false;
    bool utf8 = false;
    console::HeadlessConsole con;
    std::optional<CheckedRenderer> checked;

private:
    std::array<char32_t, 128> line_drawing_{};
    std::array<char32_t, 256> glyphs_{};
    std::optional<CursesOnFile> curses_;
    std::optional<console::terminal::CursesRenderer> renderer_;
    std::optional<Emulator> emu_;
    int colours_ = 0;
};

class RenderFidelity : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        flow::nueva_partida();
        f_.emplace(GetParam());
        if (!f_->locale_ok) GTEST_SKIP() << "locale " << GetParam().locale << " is not installed";
        ASSERT_TRUE(f_->ready()) << "curses cannot start TERM=" << GetParam().term;
    }
    void TearDown() override { f_.reset(); }

    std::optional<Fidelity> f_;
};

const Setting kSettings[] = {
    {"xterm-256color", "C.UTF-8"}, {"xterm", "C.UTF-8"}, {"linux", "C.UTF-8"},
    {"xterm-256color", "C"},       {"xterm", "C"},       {"linux", "C"},
};

// The terminal's own glyphs are the ones promised: box drawing for the
// frame bytes, both their line-drawing stand-ins and what the game's own
// frame bytes must show; the code-page glyph in a UTF-8 locale.
TEST_P(RenderFidelity, TheFrameBytesDrawLines) {
    for (std::uint8_t byte : {196, 205, 179, 186, 218, 201, 217, 188, 197}) {
        const char32_t g = f_->line_drawing(byte);
        EXPECT_TRUE(g >= 0x2500 && g <= 0x257F) << "byte " << int{byte} << " stands in as " << hex(g);
    }
    for (std::uint8_t byte : {196, 205, 179, 186, 187, 188, 200, 201}) {
        const char32_t g = f_->glyph(byte);
        EXPECT_TRUE(g >= 0x2500 && g <= 0x257F) << "byte " << int{byte} << " shows " << hex(g);
    }
    if (f_->utf8) {
        EXPECT_EQ(f_->glyph(3), U'\u2665');
        EXPECT_EQ(f_->glyph(164), U'\u00F1');
    }
}

// The watch itself: whatever the renderer got wrong, it would say where.
TEST_P(RenderFidelity, TheWatchSeesEveryKindOfDifference) {
    struct Case {
        const char* what;
        const char* bytes;
        const char* report;
    };
    const Case cases[] = {
        // Cursor and pen saved and restored around each (DECSC, DECRC), so
        // that curses' idea of the terminal's state stays true.
        {"a wrong glyph",
         "\x1b"
         "7\x1b[3;6HZ\x1b"
         "8",
         "cell (row 2, col 5) byte 32"},
        {"a wrong background in the last cell",
         "\x1b"
         "7\x1b[25;80H\x1b[45m \x1b"
         "8",
         "cell (row 24, col 79)"},
        {"bold text",
         "\x1b"
         "7\x1b[3;6H\x1b[1m \x1b"
         "8",
         " bold"},
        {"a bell", "\a", "a bell the model never rang"},
        // Last: the renderer believes the cursor hidden and never hides it again.
        {"a cursor that shows", "\x1b[?25h", "cursor shows"},
    };
    f_->checked->mismatches.limit = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console::limpiar();
        console::imprimir("Rango: Soldado Raso");
        console::presentar();
        const long bad = f_->checked->bad_renders;
        f_->checked->tamper = c.bytes;
        EXPECT_NONFATAL_FAILURE(console::presentar(), c.report);
        EXPECT_EQ(f_->checked->bad_renders, bad + 1);
        // A new colour makes the renderer send every cell again; with the
        // cursor hidden once more, the screen is mended for the next case.
        console::color(f_->con.screen.foreground() == 7 ? "0A" : "07");
        f_->checked->tamper = "\x1b[?25l";
        console::presentar();
    }
}

// The four missions' sorties: screen colour, faction label and its column,
// rank limit.
const flight::Salida kSorties[] = {{.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5},
                                   {.color = "04", .columna = 71, .etiqueta = "URSS", .limite = 15},
                                   {.color = "F0", .columna = 71, .etiqueta = "NAZI", .limite = 25},
                                   {.color = "E0", .columna = 71, .etiqueta = "SCORE", .limite = 100}};

// A whole sortie in each enemy band, with the mission's own screen colour.
TEST_P(RenderFidelity, EverySortieShowsTheModel) {
    const int bands[] = {0, 6, 16, 26};
    Autopilot pilot;
    f_->con.keys.pilot = [&] { return pilot(); };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("band from rank " + std::to_string(bands[i]));
        const flight::Salida& salida = kSorties[i];
        flow::nueva_partida();
        registro.Rango = bands[i];
        registro.Num_vidas = 1000;
        flight::despegar(salida);
        EXPECT_GT(registro.Rango, salida.limite);
    }
    EXPECT_GT(f_->checked->renders, 1000);
    EXPECT_EQ(f_->checked->bad_renders, 0) << "of " << f_->checked->renders << " renders";
    EXPECT_EQ(f_->checked->attribute_waste, 0) << "of " << f_->checked->renders << " renders";
}

// Every screen of a whole campaign, from the title to the farewell.
TEST_P(RenderFidelity, EveryScreenOfACampaignShowsTheModel) {
    Autopilot pilot;
    f_->con.keys.pilot = [&] { return pilot(); };
    Player player(f_->con);
    f_->con.keys.on_block = [&] { player(); };
    console::install({&f_->con.screen, &*f_->checked, &f_->con.keys, &player.clock()});
    bool ended = false;
    try {
        ended = flow::programa() == 0;
    } catch (const console::EndOfInput&) {}
    EXPECT_TRUE(ended);
    EXPECT_EQ(registro.Rango, 101);
    EXPECT_EQ(f_->checked->bad_renders, 0) << "of " << f_->checked->renders << " renders";
    EXPECT_EQ(f_->checked->attribute_waste, 0) << "of " << f_->checked->renders << " renders";
}

// The window of a terminal of exactly 24 rows, and a model on a terminal
// larger than itself: a sortie each, the first band, on one terminal type.
TEST(RenderFidelitySizes, TheWindowFitsEveryTerminalSize) {
    struct Size {
        int model_rows, rows, cols;
    };
    for (const Size& z : {Size{24, 24, 80}, Size{25, 31, 97}}) {
        SCOPED_TRACE("a model of " + std::to_string(z.model_rows) + " rows on " + std::to_string(z.cols) + "x" +
                     std::to_string(z.rows));
        flow::nueva_partida();
        Fidelity f({"xterm-256color", "C.UTF-8"}, z.model_rows, z.rows, z.cols);
        if (!f.locale_ok) GTEST_SKIP() << "locale C.UTF-8 is not installed";
        ASSERT_TRUE(f.ready());
        Autopilot pilot;
        f.con.keys.pilot = [&] { return pilot(); };
        registro.Num_vidas = 1000;
        flight::despegar(kSorties[0]);
        EXPECT_GT(f.checked->renders, 100);
        EXPECT_EQ(f.checked->bad_renders, 0) << "of " << f.checked->renders << " renders";
    }
}

// Curses never draws, yet it writes when the game leaves (endwin): it must
// believe what the renderer did to the terminal. Whatever the screen's
// colour (bold for a bright text on eight colours, reverse video on a
// terminal without colours), leaving gives the terminal its own pen back,
// shows the cursor, and puts it at the start of the last row, which it
// clears, on terminals that keep the game's screen (linux) as on those
// that switch back to their own.
TEST(RenderFidelityLeaving, CursesPutsTheTerminalBack) {
    struct Case {
        const char* term;
        const char* colour;
    };
    const Case cases[] = {
        {"xterm-256color", "1E"}, {"xterm", "0A"}, {"linux", "0A"}, {"linux", "F0"}, {"vt100", "F0"}, {"vt100", "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TERM=") + c.term + ", colour " + c.colour);
        std::setlocale(LC_ALL, "C");
        CursesOnFile out(c.term, console::kRowsDefault);
        ASSERT_NE(out.screen, nullptr);
        set_term(out.screen);
        const bool alternate = tigetstr("smcup") != nullptr && tigetstr("smcup") != reinterpret_cast<char*>(-1);
        const bool colours = has_colors();
        Emulator emu(console::kRowsDefault, console::kColumns, false);
        emu.feed(out.take());
        {
            console::terminal::CursesRenderer renderer(out.screen, out.output());
            console::Screen screen;
            screen.set_color(c.colour);
            for (int r = 0; r < screen.rows(); ++r) {
                screen.gotoxy(2, r);
                screen.write("Rango: Soldado Raso");
            }
            renderer.render(screen);
            screen.gotoxy(30, 7);
            screen.write("RECLUTAS 3");
            renderer.render(screen);
            emu.feed(out.take());
        }
        set_term(out.screen);
        endwin();
        emu.feed(out.take());
        EXPECT_TRUE(emu.cursor_visible());
        const VTermPos at = emu.cursor();
        if (!alternate) {
            EXPECT_EQ(at.row, console::kRowsDefault - 1);
            EXPECT_EQ(at.col, 0);
            // Curses clears it where it had colours to put back.
            if (colours) {
                EXPECT_EQ(emu.cell(at.row, 2).glyph, U' ') << "the last row is cleared";
            }
        }
        emu.feed("x");
        const Emulator::Cell typed = emu.cell(at.row, at.col);
        EXPECT_EQ(typed.glyph, U'x');
        EXPECT_EQ(typed.fg, -1);
        EXPECT_EQ(typed.bg, -1);
        EXPECT_FALSE(typed.bold);
        EXPECT_FALSE(typed.reverse);
        // The screen stays the terminal's: the curses screen is ended again
        // by the file's own undo, harmlessly.
        doupdate();
        out.take();
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, RenderFidelity, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& info) { return name_of(info.param); });

}  // namespace
