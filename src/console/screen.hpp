#pragma once
// The screen model: the one place that says what output does.
//
// The game was drawn for an 80-column console: it moves a cursor, writes
// bytes of code page 437 and relies on later writes to overwrite them. This
// model keeps that console's rules so that the headless tests and the real
// terminal can never disagree; a renderer only ever shows this model.
//
// Layout and invariants:
//  - The window is kColumns x rows() cells (25 rows, or 24 on a terminal that
//    started with exactly 24 rows). Cells hold raw bytes; a blank is ' '.
//  - Below the window lies a buffer as tall as the game can need: the cursor
//    may stand there and writes there succeed, but are never shown, so they
//    are not stored. The flight relies on this for enemies of slots that are
//    not active yet, whose rows grow for the whole run.
//  - The cursor column is always 0..79; its row is 0 or more.
//  - Colour belongs to the whole screen: one background and one foreground
//    digit of the console palette (0 black ... F bright white).
//  - Above the window lie the rows that left it: those that scrolled off its
//    top, as the console's taller screen buffer kept them for its scroll
//    bar, and the screens that a clear wiped, pushed up as many terminals
//    do (down to their last written row), so that a text shown for a moment
//    and cleared (a history question) can be read again at the next wait.
//    At most kHistoryRows, the oldest dropped first. Nothing the game does
//    reads them; only a view scrolled back over them shows them.
//  - Kept rows have no colour of their own: as on the console, whose colour
//    command recoloured its whole buffer, they show in the screen's colour.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kColumns = 80;
inline constexpr int kRowsDefault = 25;
// A dozen windows: the longest screen of the game (a briefing with its map,
// some 60 rows) several times over, or the last dozen or more screens that
// a clear wiped (most are shorter than a window, as a clear keeps only down
// to the last row written on). A bound on what a copy of the screen costs,
// too.
inline constexpr int kHistoryRows = 300;

class Screen {
public:
    explicit Screen(int rows = kRowsDefault);

    int rows() const { return static_cast<int>(cells_.size()); }
    int cursor_x() const { return cx_; }
    int cursor_y() const { return cy_; }

    // The byte at a window cell (a blank outside the window).
    std::uint8_t at(int col, int row) const;
    // The window row as 80 raw bytes.
    std::string row_bytes(int row) const;
    // `len` raw bytes from (col, row): what a test compares with a text.
    std::string text_at(int col, int row, int len) const;
    // The whole window, rows trimmed of trailing blanks, joined by '\n'.
    std::string text() const;

    // Fails (cursor unchanged) for a column outside 0..79 or a negative row.
    bool gotoxy(int x, int y);
    // One byte of output with the console's control bytes: \n, \r, \t, 7.
    void put(std::uint8_t b);
    void write(std::string_view bytes);
    // Blanks the window and puts the cursor at (0, 0). The window's rows go
    // up into the kept rows first, down to the last one that holds anything
    // but blanks: the blank rest of a screen, or a screen left blank, would
    // only push what the player wants to read back further away.
    void clear();
    // "F0", "0A", "C" ...: background then foreground; one digit is a
    // foreground on black. Anything else is ignored, as the console does.
    bool set_color(std::string_view code);
    int background() const { return bg_; }
    int foreground() const { return fg_; }

    // The rows kept above the window, 0 the oldest, history_size() - 1 the
    // row that left the window last (by a scroll or a clear).
    int history_size() const { return static_cast<int>(history_.size()); }
    std::string history_row(int i) const;

    // Sets one window cell to a byte, as it is: no cursor, no control byte,
    // no wrap or scroll. For views composed of other screens' rows.
    void set_cell(int col, int row, std::uint8_t byte);

    // Bells rung since the screen was made: a renderer rings the new ones.
    long long bells_total() const { return bells_total_; }

    // Set while a number is being typed: the only time the cursor shows.
    bool cursor_visible = false;
    // Whether a renderer shows the cursor: while a number is typed, where it
    // is typed, and never below the window, where a write is seen by no one.
    bool cursor_shows() const { return cursor_visible && cy_ < rows(); }

private:
    void next_row();
    void scroll_up();
    void keep(const std::array<std::uint8_t, kColumns>& row);

    std::vector<std::array<std::uint8_t, kColumns>> cells_;
    // A ring once full: history_[oldest_] is the oldest row.
    std::vector<std::array<std::uint8_t, kColumns>> history_;
    std::size_t oldest_ = 0;
    int cx_ = 0;
    int cy_ = 0;
    int bg_ = 0;
    int fg_ = 7;
    long long bells_total_ = 0;
};

}  // namespace console
