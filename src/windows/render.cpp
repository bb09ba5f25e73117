// The renderer: the screen model shown in a console screen buffer.
#include <algorithm>
#include <string>

#include "console/cp437.hpp"
#include "console/notice.hpp"
#include "console/screen.hpp"
#include "windows/windows_console.hpp"

namespace console::win {

namespace {

// The notice's colour: the console's own default, grey on black.
constexpr WORD kNoticeAttributes = 0x07;

// A console attribute holds the background in its high nibble and the
// foreground in its low one, in the very palette order of the colour codes.
WORD attributes_of(const Screen& screen) {
    return static_cast<WORD>(((screen.background() & 15) << 4) | (screen.foreground() & 15));
}

bool same_cell(const CHAR_INFO& a, const CHAR_INFO& b) {
    return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

}  // namespace

ConsoleRenderer::ConsoleRenderer(HANDLE buffer) : out_(buffer) {}

ConsoleRenderer::Window ConsoleRenderer::window() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return {};
    const SMALL_RECT& r = info.srWindow;
    return {r.Left, r.Top, static_cast<SHORT>(r.Right - r.Left + 1), static_cast<SHORT>(r.Bottom - r.Top + 1)};
}

bool ConsoleRenderer::fits(int rows) const {
    const Window w = window();
    return w.width >= kColumns && w.height >= rows;
}

bool ConsoleRenderer::window_moved() const { return !(window() == drawn_); }

void ConsoleRenderer::repaint() { full_ = true; }

void ConsoleRenderer::show_cursor(bool visible) {
    if (cursor_ == static_cast<int>(visible)) return;
    CONSOLE_CURSOR_INFO info{};
    if (!GetConsoleCursorInfo(out_, &info)) info.dwSize = 25;
    info.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(out_, &info);
    cursor_ = static_cast<int>(visible);
}

void ConsoleRenderer::fit_buffer(const Window& w, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    const COORD need{std::max<SHORT>(info.dwSize.X, static_cast<SHORT>(w.left + kColumns)),
                     std::max<SHORT>(info.dwSize.Y, static_cast<SHORT>(w.top + rows))};
    if (need.X != info.dwSize.X || need.Y != info.dwSize.Y) SetConsoleScreenBufferSize(out_, need);
}

void ConsoleRenderer::clear_window(const Window& w, WORD attributes) {
    // Row by row: a buffer wider than the window would carry a single fill
    // into the columns beside it.
    for (SHORT r = 0; r < w.height; ++r) {
        DWORD done = 0;
        const COORD at{w.left, static_cast<SHORT>(w.top + r)};
        FillConsoleOutputCharacterW(out_, L' ', static_cast<DWORD>(w.width), at, &done);
        FillConsoleOutputAttribute(out_, attributes, static_cast<DWORD>(w.width), at, &done);
    }
}

void ConsoleRenderer::show_notice(int rows) {
    const Window w = window();
    // Room to grow: a window can never be larger than its buffer.
    fit_buffer(w, rows);
    show_cursor(false);
    clear_window(w, kNoticeAttributes);
    const auto lines = wrap_lines(window_notice(rows, w.width, w.height), w.width);
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(w.height); ++i) {
        // The notice's letters are all in the Basic Multilingual Plane.
        const std::wstring line(lines[i].begin(), lines[i].end());
        DWORD done = 0;
        WriteConsoleOutputCharacterW(out_, line.data(), static_cast<DWORD>(line.size()),
                                     COORD{w.left, static_cast<SHORT>(w.top + static_cast<SHORT>(i))}, &done);
    }
    drawn_ = w;
    notice_ = true;
    full_ = true;
}

void ConsoleRenderer::render(const Screen& screen) {
    const int rows = screen.rows();
    // Bells are sounds, not cells: they ring behind the notice too.
    const bool ring = bells_.rang(screen);

    const Window w = window();
    if (w.width < kColumns || w.height < rows) {
        if (!notice_ || full_ || !(w == drawn_)) show_notice(rows);
        if (ring) ring_bell();
        return;
    }
    notice_ = false;

    const WORD attributes = attributes_of(screen);
    make_frame(screen, attributes);
    if (must_repaint(w, attributes)) repaint_window(w, attributes);
    const Rect changed = changed_cells(rows);

    // Hidden before the cells change, so it never flickers across them.
    const bool cursor = screen.cursor_shows();
    if (!cursor) show_cursor(false);
    if (changed.any()) write_cells(w, changed, rows);
    if (cursor) place_cursor(w, screen);
    if (ring) ring_bell();
}

void ConsoleRenderer::make_frame(const Screen& screen, WORD attributes) {
    const int rows = screen.rows();
    frame_.resize(static_cast<std::size_t>(rows) * kColumns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            CHAR_INFO& cell = frame_[static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c)];
            cell.Char.UnicodeChar = static_cast<WCHAR>(cp437_unicode(screen.at(c, r)));
            cell.Attributes = attributes;
        }
    }
}

// A new colour recolours the whole window, as COLOR did; so does a window
// that moved or whose contents are unknown.
bool ConsoleRenderer::must_repaint(const Window& w, WORD attributes) const {
    const bool recolour = !shown_.empty() && shown_.front().Attributes != attributes;
    return full_ || recolour || !(w == drawn_) || shown_.size() != frame_.size();
}

void ConsoleRenderer::repaint_window(const Window& w, WORD attributes) {
    show_cursor(false);
    clear_window(w, attributes);
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = attributes;
    shown_.assign(frame_.size(), blank);
    drawn_ = w;
    full_ = false;
}

ConsoleRenderer::Rect ConsoleRenderer::changed_cells(int rows) const {
    Rect changed{rows, -1, kColumns, -1};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c);
            if (same_cell(frame_[i], shown_[i])) continue;
            changed.top = std::min(changed.top, r);
            changed.bottom = std::max(changed.bottom, r);
            changed.left = std::min(changed.left, c);
            changed.right = std::max(changed.right, c);
        }
    }
    return changed;
}

void ConsoleRenderer::write_cells(const Window& w, const Rect& changed, int rows) {
    SMALL_RECT region{static_cast<SHORT>(w.left + changed.left), static_cast<SHORT>(w.top + changed.top),
                      static_cast<SHORT>(w.left + changed.right), static_cast<SHORT>(w.top + changed.bottom)};
    const BOOL written =
        WriteConsoleOutputW(out_, frame_.data(), COORD{static_cast<SHORT>(kColumns), static_cast<SHORT>(rows)},
                            COORD{static_cast<SHORT>(changed.left), static_cast<SHORT>(changed.top)}, &region);
    ++writes_;
    if (!written) {
        // Unknown contents are drawn whole the next time.
        full_ = true;
        return;
    }
    const auto left = static_cast<std::size_t>(changed.left);
    const auto right = static_cast<std::size_t>(changed.right);
    for (int r = changed.top; r <= changed.bottom; ++r) {
        const auto from = static_cast<std::size_t>(r) * kColumns;
        std::copy(frame_.begin() + static_cast<std::ptrdiff_t>(from + left),
                  frame_.begin() + static_cast<std::ptrdiff_t>(from + right + 1),
                  shown_.begin() + static_cast<std::ptrdiff_t>(from + left));
    }
}

void ConsoleRenderer::place_cursor(const Window& w, const Screen& screen) {
    SetConsoleCursorPosition(
        out_, COORD{static_cast<SHORT>(w.left + screen.cursor_x()), static_cast<SHORT>(w.top + screen.cursor_y())});
    show_cursor(true);
}

// The console's processed output sounds the bell and moves nothing.
void ConsoleRenderer::ring_bell() {
    DWORD done = 0;
    WriteConsoleW(out_, L"\a", 1, &done, nullptr);
}

}  // namespace console::win
