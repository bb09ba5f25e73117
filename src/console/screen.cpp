/*
 * Models the console window as a grid of bytes with a cursor, one colour pair and a history of
 * rows that left the window. Output goes through put, which stores a byte or obeys a control byte,
 * and moves on through next_row, which scrolls at the bottom. Scrolling and clearing both pass
 * rows to keep before overwriting them, so the history stays in the order the rows left.
 */
#include "console/screen.hpp"

#include <algorithm>

namespace console {

namespace {

std::array<std::uint8_t, kColumns> blank_row() {
    std::array<std::uint8_t, kColumns> r{};
    r.fill(' ');
    return r;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// At least one row, because scroll_up uses the first and last rows without a check.
Screen::Screen(int rows) : cells_(static_cast<std::size_t>(std::max(rows, 1)), blank_row()) {
    // Room for every row it may keep, taken at once: however long the game
    // runs, the screen's memory stays what it was at the start.
    history_.reserve(static_cast<std::size_t>(kHistoryRows));
}

std::uint8_t Screen::at(int col, int row) const {
    if (col < 0 || col >= kColumns || row < 0 || row >= rows()) return ' ';
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

std::string Screen::row_bytes(int row) const { return text_at(0, row, kColumns); }

std::string Screen::text_at(int col, int row, int len) const {
    std::string s;
    for (int i = 0; i < len; ++i) s.push_back(static_cast<char>(at(col + i, row)));
    return s;
}

std::string Screen::text() const {
    std::string out;
    for (int r = 0; r < rows(); ++r) {
        std::string line = row_bytes(r);
        // On a blank row the search returns npos, and npos + 1 is 0, so the whole row is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        if (r) out.push_back('\n');
        out += line;
    }
    return out;
}

bool Screen::gotoxy(int x, int y) {
    if (x < 0 || x >= kColumns || y < 0) return false;
    cx_ = x;
    cy_ = y;
    return true;
}

std::string Screen::history_row(int i) const {
    if (i < 0 || i >= history_size()) return std::string(kColumns, ' ');
    // While the ring fills, oldest_ is 0 and i is the index itself. Once it is full with oldest_
    // at 2, row 299 is at (2 + 299) % 300 = 1, the newest.
    const auto& r = history_[(oldest_ + static_cast<std::size_t>(i)) % history_.size()];
    return std::string(r.begin(), r.end());
}

void Screen::set_cell(int col, int row, std::uint8_t byte) {
    if (col < 0 || col >= kColumns || row < 0 || row >= rows()) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = byte;
}

void Screen::keep(const std::array<std::uint8_t, kColumns>& row) {
    if (history_.size() < static_cast<std::size_t>(kHistoryRows)) {
        history_.push_back(row);
    } else {
        // The new row replaces the oldest, and the one after it becomes the oldest.
        history_[oldest_] = row;
        oldest_ = (oldest_ + 1) % history_.size();
    }
}

void Screen::scroll_up() {
    keep(cells_.front());
    std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
    cells_.back() = blank_row();
}

void Screen::next_row() {
    cx_ = 0;
    // Only the window's last row scrolls; a cursor already below the window just moves further
    // down.
    if (cy_ == rows() - 1) {
        scroll_up();
    } else {
        ++cy_;
    }
}

void Screen::put(std::uint8_t b) {
    switch (b) {
    case '\n':
        next_row();
        return;
    case '\r':
        cx_ = 0;
        return;
    case '\t':
        // Writes at least one blank, up to the next multiple of 8: from column 3 five blanks, from
        // column 8 eight. From column 78 the second blank wraps to column 0, which ends the loop.
        do put(' ');
        while (cx_ % 8 != 0);
        return;
    case 7:
        ++bells_total_;
        return;
    default:
        break;
    }
    if (cy_ < rows()) cells_[static_cast<std::size_t>(cy_)][static_cast<std::size_t>(cx_)] = b;
    // The wrap comes as soon as column 79 is written, so a '\n' after exactly 80 characters moves
    // down a second row.
    if (++cx_ == kColumns) next_row();
}

void Screen::write(std::string_view bytes) {
    for (char c : bytes) put(static_cast<std::uint8_t>(c));
}

void Screen::clear() {
    const auto blank = blank_row();
    std::size_t used = cells_.size();
    while (used > 0 && cells_[used - 1] == blank) --used;
    // Top row first, so history keeps reading order, and before the loop below blanks the cells.
    for (std::size_t r = 0; r < used; ++r) keep(cells_[r]);
    for (auto& r : cells_) r = blank;
    cx_ = 0;
    cy_ = 0;
}

bool Screen::set_color(std::string_view code) {
    if (code.size() == 1) {
        int f = hex_digit(code[0]);
        if (f < 0) return false;
        bg_ = 0;
        fg_ = f;
        return true;
    }
    if (code.size() == 2) {
        int b = hex_digit(code[0]);
        int f = hex_digit(code[1]);
        // Both digits are checked before either is stored, so a bad code changes neither colour.
        if (b < 0 || f < 0) return false;
        bg_ = b;
        fg_ = f;
        return true;
    }
    return false;
}

}  // namespace console
