// The renderer: the screen model shown in curses, cell by cell.
#include <curses.h>
#include <langinfo.h>

#include <array>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "console/aviso.hpp"
#include "console/cp437.hpp"
#include "console/front_end.hpp"
#include "console/palette.hpp"
#include "console/screen.hpp"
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

bool utf8_locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

constexpr int kUnknown = -1;

}  // namespace

struct CursesRenderer::Impl {
    SCREEN* term;
    bool unicode;
    std::array<wchar_t, 256> wide{};   // glyph per byte when unicode
    std::array<chtype, 256> narrow{};  // line drawing or stand-in per byte

    bool colours = false;
    bool sixteen = false;
    int bg = kUnknown, fg = kUnknown;  // console digits now applied
    short pair = 0;                    // alternates 1, 2: see apply_colour
    attr_t attrs = A_NORMAL;

    // The model bytes now in curses, row-major, kUnknown where curses may
    // hold anything else; the next render writes only cells that differ.
    std::vector<int> shown;
    bool full = true;       // clear the terminal and redraw every cell
    bool notice = false;    // the notice, not the model, is on screen
    int cursor = kUnknown;  // curs_set state last asked for
    BellTally bells;

    void set_cursor(int visibility) {
        if (cursor == visibility) return;
        curs_set(visibility);
        cursor = visibility;
    }

    // Colour is the whole screen's. A change switches to the other of two
    // colour pairs, so every cell changes attribute and is sent again,
    // rather than relying on how a terminal treats a redefined pair.
    void apply_colour(int background, int foreground) {
        bg = background;
        fg = foreground;
        const PaletteEntry b = palette_entry(background);
        const PaletteEntry f = palette_entry(foreground);
        if (!colours) {
            // Dark text on a light screen is the terminal's reverse video.
            attrs = b.luma > f.luma ? A_REVERSE : A_NORMAL;
            return;
        }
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
        pair = pair == 1 ? 2 : 1;
        init_pair(pair, fore, back);
    }

    void draw(int row, int col, std::uint8_t byte) {
        if (unicode && wide[byte] != 0) {
            wchar_t text[2] = {wide[byte], L'\0'};
            cchar_t cell;
            setcchar(&cell, text, attrs, pair, nullptr);
            mvwadd_wch(stdscr, row, col, &cell);
        } else {
            mvwaddch(stdscr, row, col, narrow[byte] | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
        }
    }
};

CursesRenderer::CursesRenderer(::screen* term, Glyphs glyphs) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.term = term;
    set_term(term);
    m.unicode = glyphs == Glyphs::Unicode || (glyphs == Glyphs::FromLocale && utf8_locale());
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        m.narrow[byte] = static_cast<chtype>(static_cast<unsigned char>(cp437_ascii(byte)));
        // A glyph that is not one cell wide here would shift the rest of its
        // row; such a byte is shown as on a terminal without Unicode.
        const auto glyph = static_cast<wchar_t>(cp437_unicode(byte));
        m.wide[byte] = wcwidth(glyph) == 1 ? glyph : L'\0';
    }
    for (const auto& [byte, glyph] : line_drawing()) m.narrow[byte] = glyph;

    if (has_colors() && start_color() == OK && COLOR_PAIRS >= 3) {
        m.colours = true;
        m.sixteen = COLORS >= 16;
    }
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
}

CursesRenderer::~CursesRenderer() = default;

bool CursesRenderer::fits(int rows) const {
    set_term(impl_->term);
    int height, width;
    getmaxyx(stdscr, height, width);
    return height >= rows && width >= kColumns;
}

void CursesRenderer::repaint() { impl_->full = true; }

void CursesRenderer::show_notice(int rows) {
    Impl& m = *impl_;
    set_term(m.term);
    int height, width;
    getmaxyx(stdscr, height, width);
    werase(stdscr);
    const auto lines = lineas(aviso_ventana(rows, width, height), width);
    for (int i = 0; i < static_cast<int>(lines.size()) && i < height; ++i) {
        const std::u32string& line = lines[static_cast<std::size_t>(i)];
        if (m.unicode) {
            const std::wstring wide(line.begin(), line.end());
            mvwaddnwstr(stdscr, i, 0, wide.c_str(), width);
        } else {
            mvwaddnstr(stdscr, i, 0, en_ascii(line).c_str(), width);
        }
    }
    leaveok(stdscr, TRUE);
    m.set_cursor(0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    m.notice = true;
    m.full = true;
}

void CursesRenderer::render(const Screen& screen) {
    Impl& m = *impl_;
    set_term(m.term);
    const int rows = screen.rows();

    // Bells ring even while the notice is up: they are sounds, not cells.
    const bool ring = m.bells.rang(screen);

    if (!fits(rows)) {
        if (!m.notice || m.full) show_notice(rows);
        if (ring) beep();
        return;
    }
    m.notice = false;

    if (screen.background() != m.bg || screen.foreground() != m.fg) {
        m.apply_colour(screen.background(), screen.foreground());
        m.shown.assign(m.shown.size(), kUnknown);
    }
    const std::size_t cells = static_cast<std::size_t>(rows) * kColumns;
    if (m.full || m.shown.size() != cells) {
        // Whatever is beyond the model in a larger terminal stays blank.
        werase(stdscr);
        clearok(curscr, TRUE);
        m.shown.assign(cells, kUnknown);
        m.full = false;
    }

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::uint8_t byte = screen.at(c, r);
            int& was = m.shown[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)];
            if (was == byte) continue;
            m.draw(r, c, byte);
            was = byte;
        }
    }

    // The cursor shows only while a number is typed, where it is typed.
    const bool cursor = screen.cursor_visible && screen.cursor_y() < rows;
    if (cursor) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, screen.cursor_y(), screen.cursor_x());
    } else {
        // Hidden before the update, so it never flickers across the cells.
        leaveok(stdscr, TRUE);
        m.set_cursor(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (cursor) m.set_cursor(1);
    if (ring) beep();
}

}  // namespace console::terminal
