// The renderer: the screen model shown on the terminal, cell by cell.
//
// Curses sets the terminal up, reads its keys and gives it back; the frames
// are the renderer's own, planned by the painter (paint.hpp) through the
// terminal's terminfo capabilities and written in one write a frame. Curses
// never draws, so what it believes of the terminal must stay true for the
// moments it writes (leaving, stopping, coming back): its attributes are
// told every change of bold or reverse video (vidputs with no output), the
// cursor is hidden as far as it knows (run.cpp hides it; the renderer shows
// it with cnorm only while a number is typed), and the renderer leaves the
// cursor where curses last put it, the top-left corner, when it goes.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/front_end.hpp"
#include "console/notice.hpp"
#include "console/palette.hpp"
#include "console/screen.hpp"
#include "terminal/paint.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {

namespace {

// A console colour as the terminal shows it. The terminal's first 16
// colours are the console's own, numbered red first (red 1, green 2, blue
// 4) where the console numbers blue first; the bright half is the base
// colour with 8 added on a terminal of 16 colours or more. A terminal of 256
// keeps to those 16, which follow the player's own theme. `luma` decides
// between plain and reverse video on a terminal without colours.
struct PaletteEntry {
    short base;
    bool bright;
    int luma;
};
static_assert(COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_BLUE == 4, "curses numbers its colours red first");
constexpr PaletteEntry palette_entry(int digit) {
    const int d = digit & 15;
    return {static_cast<short>(((d & 1) << 2) | (d & 2) | ((d & 4) >> 2)), (d & 8) != 0,
            luma(kPalette[static_cast<std::size_t>(d)])};
}

// Text on a background of its own colour would vanish; this is the colour
// that reads on that background instead.
short readable_on(short background) {
    switch (background % 8) {
    case COLOR_BLACK:
    case COLOR_BLUE:
    case COLOR_RED:
    case COLOR_MAGENTA:
        return COLOR_WHITE;
    default:
        return COLOR_BLACK;
    }
}

// Line-drawing characters for the bytes that have one, for terminals
// without Unicode. Double lines become single ones, the nearest shape such a
// terminal has. Built on each call because curses fills in the ACS_ values
// only once a terminal is set up.
std::vector<std::pair<std::uint8_t, chtype>> line_drawing() {
    // A row per kind of corner, tee and line.
    // clang-format off
    return {
        {218, ACS_ULCORNER}, {201, ACS_ULCORNER}, {213, ACS_ULCORNER}, {214, ACS_ULCORNER},
        {191, ACS_URCORNER}, {187, ACS_URCORNER}, {184, ACS_URCORNER}, {183, ACS_URCORNER},
        {192, ACS_LLCORNER}, {200, ACS_LLCORNER}, {212, ACS_LLCORNER}, {211, ACS_LLCORNER},
        {217, ACS_LRCORNER}, {188, ACS_LRCORNER}, {190, ACS_LRCORNER}, {189, ACS_LRCORNER},
        {196, ACS_HLINE},    {205, ACS_HLINE},
        {179, ACS_VLINE},    {186, ACS_VLINE},
        {195, ACS_LTEE},     {204, ACS_LTEE},     {198, ACS_LTEE},     {199, ACS_LTEE},
        {180, ACS_RTEE},     {185, ACS_RTEE},     {181, ACS_RTEE},     {182, ACS_RTEE},
        {193, ACS_BTEE},     {202, ACS_BTEE},     {207, ACS_BTEE},     {208, ACS_BTEE},
        {194, ACS_TTEE},     {203, ACS_TTEE},     {209, ACS_TTEE},     {210, ACS_TTEE},
        {197, ACS_PLUS},     {206, ACS_PLUS},     {215, ACS_PLUS},     {216, ACS_PLUS},
        {219, ACS_BLOCK},    {254, ACS_BLOCK},
        {176, ACS_BOARD},    {177, ACS_CKBOARD},  {178, ACS_CKBOARD},
        {241, ACS_PLMINUS},  {248, ACS_DEGREE},   {249, ACS_BULLET},   {250, ACS_BULLET},
        {242, ACS_GEQUAL},   {243, ACS_LEQUAL},   {227, ACS_PI},       {156, ACS_STERLING},
        {4, ACS_DIAMOND},
        {16, ACS_RARROW},    {26, ACS_RARROW},    {17, ACS_LARROW},    {27, ACS_LARROW},
        {24, ACS_UARROW},    {30, ACS_UARROW},    {25, ACS_DARROW},    {31, ACS_DARROW},
    };
    // clang-format on
}

// What curses sends for a line-drawing letter the terminal has no
// character for: its own ASCII fallback, so that the screen reads the same
// as a curses program's would.
char line_drawing_fallback(char letter) {
    switch (letter) {
    case 'a':
        return ':';
    case 'f':
        return '\'';
    case 'g':
    case 'h':
    case 'i':
    case '0':
        return '#';
    case 'o':
        return '~';
    case 'p':
    case 'q':
    case 'r':
        return '-';
    case 's':
        return '_';
    case 'x':
        return '|';
    case 'y':
    case ',':
        return '<';
    case 'z':
    case '+':
        return '>';
    case '{':
        return '*';
    case '|':
        return '!';
    case '}':
        return 'f';
    case '~':
        return 'o';
    case '.':
        return 'v';
    case '-':
        return '^';
    default:  // the diamond, corners, tees and crossings
        return '+';
    }
}

bool utf8_locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

constexpr int kUnknown = -1;

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1 || *s == '\0' ? nullptr : s;
}

// A capability's bytes, padding left out (see paint.cpp).
void append(const char* cap, std::string& out) {
    if (cap == nullptr) return;
    for (const char* p = cap; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

// The cursor to a cell (cup: every terminal the game starts on has it).
void append_move(int row, int col, std::string& out) {
    if (const char* cup = capability("cup")) append(tiparm(cup, row, col), out);
}

// Curses' idea of the attributes is set without a byte sent.
int no_output(SCREEN*, int) { return 0; }

// A character in the locale's encoding; empty if it has none there.
std::string encoded(wchar_t ch) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, ch, &state);
    return n == static_cast<std::size_t>(-1) ? std::string() : std::string(buf, n);
}

// Writes all of a frame, waiting while a full terminal drains. A signal
// that interrupts it gives the rest up (the caller repaints later): the
// game must get to act on it, a quit above all.
bool send(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, -1) >= 0) continue;
        }
        return false;
    }
    return true;
}

// The model's window cells, row-major, as the painter takes them.
std::vector<std::uint8_t> model_cells(const Screen& screen) {
    const int rows = screen.rows();
    std::vector<std::uint8_t> want(static_cast<std::size_t>(rows) * kColumns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            want[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)] = screen.at(c, r);
    }
    return want;
}

}  // namespace

struct CursesRenderer::Impl {
    SCREEN* term;
    int output;
    bool unicode;
    std::array<wchar_t, 256> wide{};   // glyph per byte when unicode
    std::array<chtype, 256> narrow{};  // line drawing or stand-in per byte
    std::array<Glyph, 256> glyphs{};   // what is sent for each byte

    bool colours = false;
    bool sixteen = false;
    bool bce = false;
    int bg = kUnknown, fg = kUnknown;  // console digits of the screen shown
    attr_t attrs = A_NORMAL;           // bold or reverse that colour needs

    // The model bytes the terminal shows, row-major, kUnknownCell where it
    // may show anything else; where the cursor is; whether it shows.
    std::vector<int> shown;
    Spot at;
    int cursor = kUnknown;
    bool full = true;     // clear the terminal and draw every cell
    bool notice = false;  // the notice, not the model, is on screen
    BellTally bells;
    std::optional<Painter> painter;
    std::string out;  // the frame being made

    void set_cursor(int visibility) {
        if (cursor == visibility) return;
        append(capability(visibility ? "cnorm" : "civis"), out);
        cursor = visibility;
    }

    // The screen's colour: the pen, from nothing (sgr0), and what curses
    // must believe of it so that it resets bold or reverse when it leaves.
    void set_colour(int background, int foreground) {
        bg = background;
        fg = foreground;
        const PaletteEntry b = palette_entry(background);
        const PaletteEntry f = palette_entry(foreground);
        append(capability("sgr0"), out);
        if (!colours) {
            // Dark text on a light screen is the terminal's reverse video.
            attrs = b.luma > f.luma ? A_REVERSE : A_NORMAL;
            if (attrs == A_REVERSE) append(capability("rev"), out);
        } else {
            coloured_pen(b, f);
        }
        vidputs_sp(term, attrs, no_output);
    }

    // The pen on a terminal with colours: the bright half as colours of its
    // own where there are 16, as bold where there are 8.
    void coloured_pen(const PaletteEntry& b, const PaletteEntry& f) {
        attrs = A_NORMAL;
        short back = b.base, fore = f.base;
        if (sixteen) {
            if (b.bright) back = static_cast<short>(back + 8);
            if (f.bright) fore = static_cast<short>(fore + 8);
        } else if (f.bright) {
            attrs = A_BOLD;
        }
        if (fore == back) {
            fore = readable_on(back);
            attrs = A_NORMAL;
        }
        pen(fore, back);
        if (attrs == A_BOLD) append(capability("bold"), out);
    }

    // A colour pair as curses sends it: the ANSI capabilities, or the older
    // ones that number blue before red.
    void pen(short fore, short back) {
        const char* setaf = capability("setaf");
        const char* setab = capability("setab");
        if (setaf && setab) {
            append(tiparm(setaf, fore), out);
            append(tiparm(setab, back), out);
            return;
        }
        const auto swapped = [](short c) { return static_cast<short>((c & ~5) | ((c & 1) << 2) | ((c & 4) >> 2)); };
        if (const char* setf = capability("setf")) append(tiparm(setf, swapped(fore)), out);
        if (const char* setb = capability("setb")) append(tiparm(setb, swapped(back)), out);
    }

    // Nothing about the terminal is known any more: the next frame clears
    // it and draws every cell in its colour.
    void forget() {
        full = true;
        bg = fg = kUnknown;
        at = Spot{};
        cursor = kUnknown;
    }

    void flush() {
        if (!out.empty() && !send(output, out)) forget();
        out.clear();
    }

    // What is sent for each byte: its Unicode glyph where the locale has
    // it, else a line-drawing character or an ASCII stand-in.
    void choose_glyphs() {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            narrow[byte] = static_cast<chtype>(static_cast<unsigned char>(cp437_ascii(byte)));
            // A glyph that is not one cell wide here would shift the rest of
            // its row; such a byte is shown as on a terminal without Unicode.
            const auto glyph = static_cast<wchar_t>(cp437_unicode(byte));
            wide[byte] = wcwidth(glyph) == 1 ? glyph : L'\0';
        }
        for (const auto& [byte, glyph] : line_drawing()) narrow[byte] = glyph;
        const std::array<char, 128> drawn = terminal_line_drawing();
        for (std::size_t b = 0; b < 256; ++b) glyphs[b] = glyph_of(b, drawn);
    }

    // The terminal's line-drawing set: the character it draws for each
    // letter curses names one by (acsc), shown between smacs and rmacs.
    static std::array<char, 128> terminal_line_drawing() {
        std::array<char, 128> drawn{};
        if (!capability("smacs") || !capability("rmacs")) return drawn;
        if (const char* acsc = capability("acsc")) {
            for (const char* p = acsc; p[0] != '\0' && p[1] != '\0'; p += 2) {
                drawn[static_cast<std::size_t>(p[0] & 0x7f)] = p[1];
            }
        }
        return drawn;
    }

    Glyph glyph_of(std::size_t b, const std::array<char, 128>& drawn) const {
        std::string bytes = unicode && wide[b] != 0 ? encoded(wide[b]) : std::string();
        if (!bytes.empty()) return Glyph{bytes, false};
        if ((narrow[b] & A_ALTCHARSET) == 0)
            return Glyph{std::string(1, static_cast<char>(narrow[b] & A_CHARTEXT)), false};
        const auto letter = static_cast<unsigned char>(narrow[b] & 0x7f);
        const char there = drawn[letter];
        return there != 0 ? Glyph{std::string(1, there), true}
                          : Glyph{std::string(1, line_drawing_fallback(static_cast<char>(letter))), false};
    }

    // Back from a stop: curses takes the terminal again (its modes, its
    // screen) before anything is drawn.
    void take_back() {
        if (!isendwin()) return;
        doupdate();
        forget();
    }

    // A new colour is every cell's: the terminal is cleared in it and every
    // cell drawn again; so is a terminal whose contents are unknown.
    bool must_clear(const Screen& screen, std::size_t cells) const {
        return full || screen.background() != bg || screen.foreground() != fg || shown.size() != cells;
    }

    // Whatever is beyond the model in a larger terminal stays blank.
    void clear_in(const Screen& screen, std::size_t cells) {
        set_colour(screen.background(), screen.foreground());
        append(capability("clear"), out);
        shown.assign(cells, erases_in_colour() ? ' ' : kUnknownCell);
        at = Spot{0, 0};
        full = false;
    }

    // Whether an erase leaves blanks in the screen's colour (bce), which a
    // reverse-video screen's erase never does.
    bool erases_in_colour() const { return bce && attrs != A_REVERSE; }

    void place_cursor(Painter& painter, const Screen& screen) {
        const Spot there{screen.cursor_y(), screen.cursor_x()};
        painter.move(at, there, out);
        at = there;
        set_cursor(1);
    }

    void ring() {
        const char* bell = capability("bel");
        append(bell != nullptr ? bell : capability("flash"), out);
    }

    // A painter for the terminal's size as it is now.
    Painter& painter_for(int rows, int height, int width) {
        if (!painter || painter->model_rows() != rows || painter->term_rows() != height ||
            painter->term_cols() != width) {
            painter.emplace(rows, height, width, glyphs);
        }
        return *painter;
    }
};

CursesRenderer::CursesRenderer(::screen* term, int output, Glyphs glyphs) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.term = term;
    m.output = output;
    set_term(term);
    m.unicode = glyphs == Glyphs::Unicode || (glyphs == Glyphs::FromLocale && utf8_locale());
    m.choose_glyphs();

    if (has_colors() && start_color() == OK && (capability("setaf") || capability("setf"))) {
        m.colours = true;
        m.sixteen = COLORS >= 16;
    }
    m.bce = tigetflag("bce") > 0;
    // Curses' next update must neither move the cursor nor draw: its
    // screen stays blank, as it believes the terminal's is.
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    wnoutrefresh(stdscr);
}

// The cursor back where curses believes it, so that its goodbye (the last
// row cleared, the cursor left there) lands where it means to.
CursesRenderer::~CursesRenderer() {
    Impl& m = *impl_;
    set_term(m.term);
    if (!isendwin() && !(m.at.known() && m.at.row == 0 && m.at.col == 0)) {
        append_move(0, 0, m.out);
        m.flush();
    }
}

bool CursesRenderer::fits(int rows) const {
    set_term(impl_->term);
    int height, width;
    getmaxyx(stdscr, height, width);
    return height >= rows && width >= kColumns;
}

void CursesRenderer::repaint() { impl_->forget(); }

void CursesRenderer::show_notice(int rows) {
    Impl& m = *impl_;
    set_term(m.term);
    // Curses takes the terminal back first if it was given away.
    if (isendwin()) doupdate();
    int height, width;
    getmaxyx(stdscr, height, width);
    // Light text on black, the terminal's plain pen: whatever the game's
    // colours, the notice reads.
    append(capability("sgr0"), m.out);
    if (m.colours) m.pen(COLOR_WHITE, COLOR_BLACK);
    vidputs_sp(m.term, A_NORMAL, no_output);
    m.set_cursor(0);
    append(capability("clear"), m.out);
    const auto lines = wrap_lines(window_notice(rows, width, height), width);
    for (int i = 0; i < static_cast<int>(lines.size()) && i < height; ++i) {
        const std::u32string& line = lines[static_cast<std::size_t>(i)];
        append_move(i, 0, m.out);
        if (m.unicode) {
            for (char32_t ch : line) m.out += encoded(static_cast<wchar_t>(ch));
        } else {
            m.out += to_ascii(line);
        }
    }
    m.flush();
    m.forget();
    m.cursor = 0;
    m.notice = true;
}

void CursesRenderer::render(const Screen& screen) {
    Impl& m = *impl_;
    set_term(m.term);
    const int rows = screen.rows();

    // Bells ring even while the notice is up: they are sounds, not cells.
    const bool ring = m.bells.rang(screen);
    if (!fits(rows)) {
        if (!m.notice || m.full) show_notice(rows);
        if (ring) {
            m.ring();
            m.flush();
        }
        return;
    }
    m.notice = false;
    m.take_back();
    int height, width;
    getmaxyx(stdscr, height, width);
    Painter& painter = m.painter_for(rows, height, width);
    const std::size_t cells = static_cast<std::size_t>(rows) * kColumns;

    // Hidden before the cells are drawn, so it never flickers across them.
    const bool cursor = screen.cursor_shows();
    if (!cursor) m.set_cursor(0);
    if (m.must_clear(screen, cells)) m.clear_in(screen, cells);
    painter.erase_in_colour(m.erases_in_colour());
    painter.paint(m.shown, model_cells(screen), m.at, m.out, Painter::Search{});
    if (cursor) m.place_cursor(painter, screen);
    if (ring) m.ring();
    m.flush();
}

}  // namespace console::terminal
