#pragma once
// Frames in few bytes: the cheapest way found, among the terminal's own
// capabilities (terminfo), to turn what the terminal shows into what it must
// show. The curses renderer writes its own diff this way (render.cpp), and
// the byte benchmarks ask it how few bytes a frame can take (bench/).
//
// Why not curses' own update: it ends every update by putting the terminal's
// attributes back to normal, so a screen in colour pays a reset and a colour
// set on every flight tick; and it moves lines with scroll regions whenever
// a line reappears a row lower, which it cannot be told not to do. A flight
// tick changes a dozen cells; on a 9600-baud line every byte counts.
//
// The painter knows what every cursor move, erase and scroll costs on this
// terminal, and sends the changed cells row by row: each run of changed
// cells written, or erased where it turns blank; between runs the cheapest
// of every move terminfo offers (cup, hpa, vpa, cr, home, the one-step moves
// and their counted forms) or writing the unchanged cells between them
// again. Before that it tries scrolling a region of rows by one, where that
// leaves fewer cells to change, and keeps it if the whole costs less.
//
// What it counts on, beyond terminfo: curses' program mode has turned off
// the terminal's newline translation (ONLCR), so a line feed (cud1 and ind
// on most terminals) only moves down; tab stops are never used, being
// settings of the terminal that anyone may change.
//
// This header does not include curses.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace console::terminal {

// A cell as the terminal shows it: a byte of the model, or kUnknownCell
// where it may show anything else.
inline constexpr int kUnknownCell = -1;

// Where the cursor is; a negative row where its place is not known (after a
// scroll region, or past the last column), which only cup can leave.
struct Spot {
    int row = -1;
    int col = 0;
    bool known() const { return row >= 0; }
};

// How one model byte reaches the terminal: the bytes that draw it, and
// whether they are of its line-drawing set (sent between smacs and rmacs).
struct Glyph {
    std::string bytes;
    bool line_drawing = false;
};

class Painter {
public:
    // What a paint tries beyond cell writes and moves.
    struct Search {
        bool erase = true;  // ech, el and el1 where the cells turn blank
        // Scroll regions tried a round, in each direction, those that leave
        // the fewest cells to change first; negative: every region that
        // leaves fewer.
        int scroll_candidates = 3;
        int scroll_rounds = 2;
    };

    // For the terminal of the current curses screen: a window of
    // term_rows x term_cols, showing a model of model_rows x kColumns at
    // its top-left corner.
    Painter(int model_rows, int term_rows, int term_cols, const std::array<Glyph, 256>& glyphs);

    // Whether erased cells (and the blank rows a scroll brings in) take the
    // screen's colour: the terminal erases in its current background (bce)
    // and no reverse video stands in for colour. If not, nothing is erased
    // or scrolled, and blanks are written as spaces.
    void erase_in_colour(bool yes) { erase_ok_ = yes; }

    // Appends to `out` the bytes that turn `have` into `want` (model_rows x
    // kColumns, row-major); `have` becomes `want` and `cursor` is left where
    // those bytes leave it. Returns how many bytes were appended.
    std::size_t paint(std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot& cursor, std::string& out,
                      const Search& search) const;

    // The cheapest move between two cells.
    int move_cost(Spot from, Spot to) const;
    void move(Spot from, Spot to, std::string& out) const;

    int model_rows() const { return rows_; }
    int term_rows() const { return term_rows_; }
    int term_cols() const { return term_cols_; }

    // A step of a frame: what the bytes do, in order.
    struct Step {
        enum Kind { Move, Write, EraseChars, EraseLine, EraseStart, ScrollDown, ScrollUp } kind;
        int row = 0;
        int from = 0;  // Move: the column; Write: the first column; scrolls: the region's top
        int to = 0;    // Write: past the last column; EraseChars: how many; scrolls: the region's bottom
    };

private:
    struct MoveChoice;
    struct MoveSearch;
    struct Leg;
    struct RowSearch;
    struct ScrollWays;
    struct ScrollSearch;
    struct Candidate;
    struct Plan {
        int cost = 0;
        Spot end;
        std::vector<Step> steps;
    };

    void read_capabilities();
    void weigh_moves();
    void weigh_counted(int most);
    void weigh_regions();
    void weigh_single();

    int best_move(Spot from, Spot to, MoveChoice* choice) const;
    void consider(MoveSearch& search, MoveChoice way, int spent) const;
    Leg leg(int at, int to, std::size_t back, const std::vector<int>& absolute) const;
    int run_cost(const std::vector<std::uint8_t>& want, int row, int from, int to) const;
    Plan plan_rows(const std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot cursor, bool erase) const;
    ScrollWays scroll_ways(int top, int bottom, bool down, Spot cursor) const;
    int scroll_cost(int top, int bottom, bool down, Spot cursor, std::vector<Step>* steps, Spot* after) const;
    bool scroll_round(ScrollSearch& s, const std::vector<std::uint8_t>& want, const Search& search, bool erase) const;
    std::vector<Candidate> scroll_candidates(const std::vector<int>& shown, const std::vector<std::uint8_t>& want,
                                             const Search& search) const;
    void emit(const Step& step, const std::vector<std::uint8_t>& want, std::vector<int>& have, Spot& cursor,
              std::string& out) const;
    Spot emit_write(const Step& step, const std::vector<std::uint8_t>& want, std::vector<int>& have,
                    std::string& out) const;
    void emit_erase(const Step& step, std::vector<int>& have, std::string& out) const;
    void emit_scroll(const Step& step, std::vector<int>& have, Spot& cursor, std::string& out) const;
    Spot after_write(int row, int col) const;
    bool bottom_right_unwritable(int row, int col) const;

    int rows_, term_rows_, term_cols_;
    std::array<Glyph, 256> glyphs_;
    bool erase_ok_ = false;

    // Capabilities (copied: they outlive nothing of curses'), empty where
    // the terminal lacks one, and what each costs (a huge number then).
    std::string cup_, hpa_, vpa_, home_, cr_;
    std::array<std::string, 4> one_;      // cub1, cuf1, cuu1, cud1
    std::array<std::string, 4> counted_;  // cub, cuf, cuu, cud
    std::string ech_, el_, el1_, csr_, ri_, ind_, il1_, dl1_, smacs_, rmacs_;
    bool wraps_early_ = false;  // am without xenl: the last cell of a row wraps at once

    std::vector<int> cup_cost_;  // term_rows x term_cols
    std::vector<int> hpa_cost_, vpa_cost_, ech_cost_;
    std::array<std::vector<int>, 4> counted_cost_;
    std::array<int, 4> one_cost_{};
    std::vector<int> csr_cost_;  // term_rows x term_rows
    int home_cost_, cr_cost_, el_cost_, el1_cost_, ri_cost_, ind_cost_, il1_cost_, dl1_cost_;
    int smacs_cost_, rmacs_cost_;
};

}  // namespace console::terminal
