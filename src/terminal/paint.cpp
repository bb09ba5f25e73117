// The painter: what each way of changing the terminal costs, and the
// cheapest plan found for a frame (see paint.hpp).
#include "terminal/paint.hpp"

#include <curses.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "console/screen.hpp"

namespace console::terminal {

namespace {

constexpr int kNone = std::numeric_limits<int>::max() / 8;
constexpr int kCols = kColumns;

std::string capability(const char* name) {
    char* s = tigetstr(name);
    return s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1 ? std::string() : std::string(s);
}

// What a capability sends: its bytes, padding ($<...>) left out. The
// terminals this game meets pad nothing; one that did would be sent the
// padding as characters, so it is counted out of the way and left out.
void append_capability(const char* s, std::string& out) {
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

int length_of(const char* s) {
    if (s == nullptr) return kNone;
    std::string bytes;
    append_capability(s, bytes);
    return static_cast<int>(bytes.size());
}

// A capability, with its parameters, and its cost; an empty one is lacking.
int length_of(const std::string& cap) { return cap.empty() ? kNone : length_of(cap.c_str()); }
int length_of(const std::string& cap, int a) { return cap.empty() ? kNone : length_of(tiparm(cap.c_str(), a)); }
int length_of(const std::string& cap, int a, int b) {
    return cap.empty() ? kNone : length_of(tiparm(cap.c_str(), a, b));
}
void append(const std::string& cap, std::string& out) { append_capability(cap.c_str(), out); }
void append(const std::string& cap, int a, std::string& out) {
    if (!cap.empty()) append_capability(tiparm(cap.c_str(), a), out);
}
void append(const std::string& cap, int a, int b, std::string& out) {
    if (!cap.empty()) append_capability(tiparm(cap.c_str(), a, b), out);
}

int add(int a, int b) { return a >= kNone || b >= kNone ? kNone : a + b; }

// Row r, column c of a table `width` wide, row-major.
std::size_t cell_index(int r, int c, int width) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
}

// Rows top..bottom of a window's cells moved a row down or up, a blank row
// coming in at the edge they leave, as a scroll does.
void shift_rows(std::vector<int>& cells, int top, int bottom, bool down) {
    const auto row = [&cells](int r) { return cells.begin() + static_cast<std::ptrdiff_t>(r) * kCols; };
    if (down) {
        for (int r = bottom; r > top; --r) std::copy_n(row(r - 1), kCols, row(r));
        std::fill_n(row(top), kCols, ' ');
    } else {
        for (int r = top; r < bottom; ++r) std::copy_n(row(r + 1), kCols, row(r));
        std::fill_n(row(bottom), kCols, ' ');
    }
}

}  // namespace

// A move: from where it starts (the cursor, a carriage return, home, or
// nowhere: cup), then a vertical and a horizontal part.
struct Painter::MoveChoice {
    enum Start { Cursor, Return, Home, Absolute } start = Absolute;
    enum Part { None, Param, Ones, Counted } vertical = None, horizontal = None;
    Spot from, to;
};

Painter::Painter(int model_rows, int term_rows, int term_cols, const std::array<Glyph, 256>& glyphs)
    : rows_(model_rows), term_rows_(term_rows), term_cols_(term_cols), glyphs_(glyphs) {
    cup_ = capability("cup");
    hpa_ = capability("hpa");
    vpa_ = capability("vpa");
    home_ = capability("home");
    cr_ = capability("cr");
    one_ = {capability("cub1"), capability("cuf1"), capability("cuu1"), capability("cud1")};
    counted_ = {capability("cub"), capability("cuf"), capability("cuu"), capability("cud")};
    ech_ = capability("ech");
    el_ = capability("el");
    el1_ = capability("el1");
    csr_ = capability("csr");
    ri_ = capability("ri");
    ind_ = capability("ind");
    il1_ = capability("il1");
    dl1_ = capability("dl1");
    smacs_ = capability("smacs");
    rmacs_ = capability("rmacs");
    wraps_early_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;

    cup_cost_.assign(static_cast<std::size_t>(term_rows_) * static_cast<std::size_t>(term_cols_), kNone);
    for (int r = 0; r < term_rows_; ++r) {
        for (int c = 0; c < term_cols_; ++c) {
            cup_cost_[cell_index(r, c, term_cols_)] = length_of(cup_, r, c);
        }
    }
    const int most = std::max(term_rows_, term_cols_) + 1;
    hpa_cost_.assign(static_cast<std::size_t>(most), kNone);
    vpa_cost_.assign(static_cast<std::size_t>(most), kNone);
    ech_cost_.assign(static_cast<std::size_t>(most), kNone);
    for (auto& c : counted_cost_) c.assign(static_cast<std::size_t>(most), kNone);
    for (int n = 0; n < most; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (n < term_cols_) hpa_cost_[i] = length_of(hpa_, n);
        if (n < term_rows_) vpa_cost_[i] = length_of(vpa_, n);
        if (n > 0) ech_cost_[i] = length_of(ech_, n);
        for (std::size_t k = 0; k < 4; ++k) {
            if (n > 0) counted_cost_[k][i] = length_of(counted_[k], n);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) one_cost_[k] = length_of(one_[k]);
    csr_cost_.assign(cell_index(term_rows_, 0, term_rows_), kNone);
    if (!csr_.empty()) {
        for (int a = 0; a < term_rows_; ++a) {
            for (int b = a; b < term_rows_; ++b) csr_cost_[cell_index(a, b, term_rows_)] = length_of(csr_, a, b);
        }
    }
    home_cost_ = length_of(home_);
    cr_cost_ = length_of(cr_);
    el_cost_ = length_of(el_);
    el1_cost_ = length_of(el1_);
    ri_cost_ = length_of(ri_);
    ind_cost_ = length_of(ind_);
    il1_cost_ = length_of(il1_);
    dl1_cost_ = length_of(dl1_);
    smacs_cost_ = length_of(smacs_);
    rmacs_cost_ = length_of(rmacs_);
}

// --- Moves ---------------------------------------------------------------

int Painter::best_move(Spot from, Spot to, MoveChoice* choice) const {
    MoveChoice best;
    best.to = to;
    int cost = cup_cost_[cell_index(to.row, to.col, term_cols_)];
    auto consider = [&](MoveChoice::Start start, Spot at, int spent) {
        if (spent >= kNone) return;
        if (at.row == to.row && at.col == to.col && spent < cost) {
            cost = spent;
            best = MoveChoice{start, MoveChoice::None, MoveChoice::None, at, to};
            return;
        }
        // The vertical part keeps the column and the horizontal part the
        // row, so they add up.
        MoveChoice::Part vpart = MoveChoice::None, hpart = MoveChoice::None;
        int v = 0, h = 0;
        if (at.row != to.row) {
            const int n = std::abs(to.row - at.row);
            const std::size_t k = to.row < at.row ? 2 : 3;
            v = vpa_cost_[static_cast<std::size_t>(to.row)];
            vpart = MoveChoice::Param;
            if (one_cost_[k] < kNone && one_cost_[k] * n < v) v = one_cost_[k] * n, vpart = MoveChoice::Ones;
            if (counted_cost_[k][static_cast<std::size_t>(n)] < v)
                v = counted_cost_[k][static_cast<std::size_t>(n)], vpart = MoveChoice::Counted;
        }
        if (at.col != to.col) {
            const int n = std::abs(to.col - at.col);
            const std::size_t k = to.col < at.col ? 0 : 1;
            h = hpa_cost_[static_cast<std::size_t>(to.col)];
            hpart = MoveChoice::Param;
            if (one_cost_[k] < kNone && one_cost_[k] * n < h) h = one_cost_[k] * n, hpart = MoveChoice::Ones;
            if (counted_cost_[k][static_cast<std::size_t>(n)] < h)
                h = counted_cost_[k][static_cast<std::size_t>(n)], hpart = MoveChoice::Counted;
        }
        const int total = add(spent, add(v, h));
        if (total < cost) {
            cost = total;
            best = MoveChoice{start, vpart, hpart, at, to};
        }
    };
    if (from.known()) {
        if (from.row == to.row && from.col == to.col) {
            if (choice) *choice = MoveChoice{MoveChoice::Cursor, MoveChoice::None, MoveChoice::None, from, to};
            return 0;
        }
        consider(MoveChoice::Cursor, from, 0);
        consider(MoveChoice::Return, Spot{from.row, 0}, cr_cost_);
    }
    consider(MoveChoice::Home, Spot{0, 0}, home_cost_);
    if (choice) *choice = best;
    return cost;
}

int Painter::move_cost(Spot from, Spot to) const { return best_move(from, to, nullptr); }

void Painter::move(Spot from, Spot to, std::string& out) const {
    MoveChoice m;
    best_move(from, to, &m);
    switch (m.start) {
    case MoveChoice::Absolute:
        append(cup_, to.row, to.col, out);
        return;
    case MoveChoice::Return:
        append(cr_, out);
        break;
    case MoveChoice::Home:
        append(home_, out);
        break;
    case MoveChoice::Cursor:
        break;
    }
    auto part = [&](MoveChoice::Part p, int here, int there, const std::string& param, std::size_t back,
                    std::size_t forth) {
        const std::size_t k = there < here ? back : forth;
        const int n = std::abs(there - here);
        switch (p) {
        case MoveChoice::None:
            break;
        case MoveChoice::Param:
            append(param, there, out);
            break;
        case MoveChoice::Ones:
            for (int i = 0; i < n; ++i) append(one_[k], out);
            break;
        case MoveChoice::Counted:
            append(counted_[k], n, out);
            break;
        }
    };
    part(m.vertical, m.from.row, to.row, vpa_, 2, 3);
    part(m.horizontal, m.from.col, to.col, hpa_, 0, 1);
}

// --- Cells -----------------------------------------------------------------

// Glyphs from..to-1 of a row, the line-drawing set entered and left as
// they need it, left again at the end.
int Painter::run_cost(const std::vector<std::uint8_t>& want, int row, int from, int to) const {
    int cost = 0;
    bool drawing = false;
    for (int c = from; c < to; ++c) {
        const Glyph& g = glyphs_[want[cell_index(row, c, kCols)]];
        if (g.line_drawing != drawing) {
            cost = add(cost, drawing ? rmacs_cost_ : smacs_cost_);
            drawing = g.line_drawing;
        }
        cost += static_cast<int>(g.bytes.size());
    }
    return drawing ? add(cost, rmacs_cost_) : cost;
}

// After writing a cell, the cursor stands on the next; past the last
// column its place depends on the terminal (a pending wrap), so it is not
// known.
Spot Painter::after_write(int row, int col) const {
    if (col + 1 >= term_cols_) return Spot{};
    return Spot{row, col + 1};
}

// A terminal that wraps as soon as the last cell of its last row is
// written would scroll: that one cell is never written there.
bool Painter::bottom_right_unwritable(int row, int col) const {
    return wraps_early_ && row == term_rows_ - 1 && col == term_cols_ - 1;
}

Painter::Plan Painter::plan_rows(const std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot cursor,
                                 bool erase) const {
    struct State {
        Spot cur;
        int cost;
        std::vector<Step> steps;
    };
    auto blank = [&](int r, int from, int to) {
        for (int c = from; c < to; ++c) {
            if (want[cell_index(r, c, kCols)] != ' ') return false;
        }
        return true;
    };
    Plan plan;
    plan.end = cursor;
    std::vector<std::pair<int, int>> runs;
    for (int r = 0; r < rows_; ++r) {
        runs.clear();
        for (int c = 0; c < kCols; ++c) {
            const std::size_t i = cell_index(r, c, kCols);
            if (have[i] == want[i] || bottom_right_unwritable(r, c)) continue;
            if (!runs.empty() && runs.back().second == c) {
                ++runs.back().second;
            } else {
                runs.emplace_back(c, c + 1);
            }
        }
        if (runs.empty()) continue;

        // after[k]: the cheapest ways found with runs 0..k-1 done, one per
        // place the cursor can be left in.
        std::vector<std::vector<State>> after(runs.size() + 1);
        after[0].push_back(State{plan.end, plan.cost, {}});
        auto keep = [&after](std::size_t k, State st) {
            if (st.cost >= kNone) return;
            for (State& s : after[k]) {
                if (s.cur.row == st.cur.row && s.cur.col == st.cur.col) {
                    if (st.cost < s.cost) s = std::move(st);
                    return;
                }
            }
            after[k].push_back(std::move(st));
        };
        // Reaching (r, col) from a state: a move, or writing the cells on
        // the way again.
        auto reach = [&](const State& st, int col, std::vector<Step>& steps) {
            int cost = move_cost(st.cur, Spot{r, col});
            const bool rewrite = st.cur.row == r && st.cur.col < col && run_cost(want, r, st.cur.col, col) < cost;
            if (rewrite) {
                cost = run_cost(want, r, st.cur.col, col);
                steps.push_back(Step{Step::Write, r, st.cur.col, col});
            } else if (cost > 0) {
                steps.push_back(Step{Step::Move, r, col, 0});
            }
            return add(st.cost, cost);
        };
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const auto [s, e] = runs[k];
            for (const State& st : after[k]) {
                std::vector<Step> steps = st.steps;
                const int there = reach(st, s, steps);
                {
                    State w{after_write(r, e - 1), add(there, run_cost(want, r, s, e)), steps};
                    w.steps.push_back(Step{Step::Write, r, s, e});
                    keep(k + 1, std::move(w));
                }
                if (erase && blank(r, s, e)) {
                    State x{Spot{r, s}, add(there, ech_cost_[static_cast<std::size_t>(e - s)]), steps};
                    x.steps.push_back(Step{Step::EraseChars, r, s, e - s});
                    keep(k + 1, std::move(x));
                    if (blank(r, s, kCols)) {
                        State l{Spot{r, s}, add(there, el_cost_), steps};
                        l.steps.push_back(Step{Step::EraseLine, r, s, 0});
                        keep(runs.size(), std::move(l));
                    }
                }
            }
            // Everything from the row's start to this run's end erased at
            // once, when all of it turns blank.
            if (erase && blank(r, 0, e)) {
                for (const State& st : after[0]) {
                    std::vector<Step> steps = st.steps;
                    const int there = reach(st, e - 1, steps);
                    State x{Spot{r, e - 1}, add(there, el1_cost_), steps};
                    x.steps.push_back(Step{Step::EraseStart, r, e - 1, 0});
                    keep(k + 1, std::move(x));
                }
            }
        }
        const auto& done = after[runs.size()];
        const auto best =
            std::min_element(done.begin(), done.end(), [](const State& a, const State& b) { return a.cost < b.cost; });
        plan.cost = best->cost;
        plan.end = best->cur;
        plan.steps.insert(plan.steps.end(), best->steps.begin(), best->steps.end());
    }
    return plan;
}

// --- Scrolls -------------------------------------------------------------

// Rows top..bottom moved a row down (a blank row at the top) or up (a blank
// row at the bottom): through a scroll region, or by deleting a line and
// inserting one; the cheapest way, the cursor's place after it in `after`.
int Painter::scroll_cost(int top, int bottom, bool down, Spot cursor, std::vector<Step>* steps, Spot* after) const {
    const int full = csr_cost_[static_cast<std::size_t>(term_rows_ - 1)];  // 0..last
    const int region = csr_cost_[cell_index(top, bottom, term_rows_)];
    const int edge = down ? top : bottom;
    int best = add(add(region, full), add(cup_cost_[cell_index(edge, 0, term_cols_)], down ? ri_cost_ : ind_cost_));
    Spot end{};
    // Delete a line where a row leaves the region and insert one where the
    // blank row comes in; the rows below stay. (Insert and delete leave the
    // cursor's column to the terminal.)
    const int gone = down ? bottom : top;
    const int lines = add(add(move_cost(cursor, Spot{gone, 0}), dl1_cost_),
                          add(cup_cost_[cell_index(edge, 0, term_cols_)], il1_cost_));
    if (lines < best) best = lines;
    // A region down to the window's last row needs only the one line.
    const bool to_bottom = bottom == term_rows_ - 1;
    int one_line = kNone;
    if (to_bottom) one_line = add(move_cost(cursor, Spot{top, 0}), down ? il1_cost_ : dl1_cost_);
    if (one_line < best) best = one_line;
    // The whole window: a reverse index on its first row, an index on its
    // last; the cursor stays where it is.
    int whole = kNone;
    Spot whole_at{};
    if (top == 0 && to_bottom) {
        const int row = down ? 0 : term_rows_ - 1;
        whole_at = Spot{row, cursor.known() ? cursor.col : 0};
        whole = add(move_cost(cursor, whole_at), down ? ri_cost_ : ind_cost_);
    }
    if (whole < best) {
        best = whole;
        end = whole_at;
    }
    if (best >= kNone) return kNone;
    if (steps) {
        // The step says which region; emit() takes the same cheapest way.
        steps->push_back(Step{down ? Step::ScrollDown : Step::ScrollUp, 0, top, bottom});
    }
    if (after) *after = end;
    return best;
}

// --- The frame -------------------------------------------------------------

void Painter::emit(const Step& step, const std::vector<std::uint8_t>& want, std::vector<int>& have, Spot& cursor,
                   std::string& out) const {
    auto cell = [&](int r, int c) -> int& { return have[cell_index(r, c, kCols)]; };
    switch (step.kind) {
    case Step::Move:
        move(cursor, Spot{step.row, step.from}, out);
        cursor = Spot{step.row, step.from};
        break;
    case Step::Write: {
        bool drawing = false;
        for (int c = step.from; c < step.to; ++c) {
            const std::uint8_t b = want[cell_index(step.row, c, kCols)];
            const Glyph& g = glyphs_[b];
            if (g.line_drawing != drawing) {
                append(drawing ? rmacs_ : smacs_, out);
                drawing = g.line_drawing;
            }
            out += g.bytes;
            cell(step.row, c) = b;
        }
        if (drawing) append(rmacs_, out);
        cursor = after_write(step.row, step.to - 1);
        break;
    }
    case Step::EraseChars:
        append(ech_, step.to, out);
        for (int c = step.from; c < step.from + step.to; ++c) cell(step.row, c) = ' ';
        break;
    case Step::EraseLine:
        append(el_, out);
        for (int c = step.from; c < kCols; ++c) cell(step.row, c) = ' ';
        break;
    case Step::EraseStart:
        append(el1_, out);
        for (int c = 0; c <= step.from; ++c) cell(step.row, c) = ' ';
        break;
    case Step::ScrollDown:
    case Step::ScrollUp: {
        const bool down = step.kind == Step::ScrollDown;
        const int top = step.from, bottom = step.to;
        Spot after{};
        const int best = scroll_cost(top, bottom, down, cursor, nullptr, &after);
        const int edge = down ? top : bottom;
        const int gone = down ? bottom : top;
        const bool to_bottom = bottom == term_rows_ - 1;
        // The same ways, in the same order, as scroll_cost weighed them.
        const int region = add(
            add(csr_cost_[cell_index(top, bottom, term_rows_)], csr_cost_[static_cast<std::size_t>(term_rows_ - 1)]),
            add(cup_cost_[cell_index(edge, 0, term_cols_)], down ? ri_cost_ : ind_cost_));
        const int lines = add(add(move_cost(cursor, Spot{gone, 0}), dl1_cost_),
                              add(cup_cost_[cell_index(edge, 0, term_cols_)], il1_cost_));
        const int one_line = to_bottom ? add(move_cost(cursor, Spot{top, 0}), down ? il1_cost_ : dl1_cost_) : kNone;
        if (after.known()) {
            move(cursor, after, out);
            append(down ? ri_ : ind_, out);
        } else if (best == region) {
            append(csr_, top, bottom, out);
            append(cup_, edge, 0, out);
            append(down ? ri_ : ind_, out);
            append(csr_, 0, term_rows_ - 1, out);
        } else if (best == lines) {
            move(cursor, Spot{gone, 0}, out);
            append(dl1_, out);
            append(cup_, edge, 0, out);
            append(il1_, out);
        } else if (best == one_line) {
            move(cursor, Spot{top, 0}, out);
            append(down ? il1_ : dl1_, out);
        }
        cursor = after;
        // The cells move with their rows.
        shift_rows(have, top, bottom, down);
        break;
    }
    }
}

std::size_t Painter::paint(std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot& cursor,
                           std::string& out, const Search& search) const {
    const std::size_t start = out.size();
    const bool erase = search.erase && erase_ok_;
    Plan best = plan_rows(have, want, cursor, erase);

    // Scrolls first, where one makes the whole cheaper: a region is tried
    // if moving its rows leaves fewer cells to change, those that leave the
    // fewest first.
    std::vector<int> shifted = have;
    std::vector<Step> scrolls;
    Spot at = cursor;
    int spent = 0;
    const bool can_scroll = erase && search.scroll_candidates != 0;
    for (int round = 0; can_scroll && round < search.scroll_rounds; ++round) {
        // Cells to change in each row as it is, moved down a row (from the
        // row above) and moved up (from the row below).
        std::vector<int> same(static_cast<std::size_t>(rows_)), from_above(same), from_below(same), blank(same);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < kCols; ++c) {
                const int w = want[cell_index(r, c, kCols)];
                auto ri = static_cast<std::size_t>(r);
                same[ri] += shifted[cell_index(r, c, kCols)] != w;
                blank[ri] += w != ' ';
                if (r > 0) from_above[ri] += shifted[cell_index(r - 1, c, kCols)] != w;
                if (r + 1 < rows_) from_below[ri] += shifted[cell_index(r + 1, c, kCols)] != w;
            }
        }
        struct Candidate {
            int gain;
            int top, bottom;
            bool down;
        };
        std::vector<Candidate> candidates;
        for (int a = 0; a < rows_; ++a) {
            // Down: a blank row at a, rows a..b-1 to a+1..b.
            int down = blank[static_cast<std::size_t>(a)] - same[static_cast<std::size_t>(a)];
            // Up: rows a+1..b to a..b-1, a blank row at b.
            int up = 0;
            for (int b = a + 1; b < rows_; ++b) {
                const auto bi = static_cast<std::size_t>(b);
                down += from_above[bi] - same[bi];
                up += from_below[bi - 1] - same[bi - 1];
                if (down < 0) candidates.push_back({down, a, b, true});
                const int up_here = up + blank[bi] - same[bi];
                if (up_here < 0) candidates.push_back({up_here, a, b, false});
            }
        }
        if (candidates.empty()) break;
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& x, const Candidate& y) { return x.gain < y.gain; });
        if (search.scroll_candidates > 0 &&
            candidates.size() > static_cast<std::size_t>(search.scroll_candidates) * 2) {
            candidates.resize(static_cast<std::size_t>(search.scroll_candidates) * 2);
        }
        int round_best = best.cost;
        const Candidate* chosen = nullptr;
        Plan chosen_plan;
        Spot chosen_at;
        for (const Candidate& cand : candidates) {
            Spot after{};
            const int cost = scroll_cost(cand.top, cand.bottom, cand.down, at, nullptr, &after);
            if (add(spent, cost) >= round_best) continue;
            std::vector<int> moved = shifted;
            shift_rows(moved, cand.top, cand.bottom, cand.down);
            Plan p = plan_rows(moved, want, after, erase);
            const int total = add(add(spent, cost), p.cost);
            if (total < round_best) {
                round_best = total;
                chosen = &cand;
                chosen_plan = std::move(p);
                chosen_at = after;
            }
        }
        if (chosen == nullptr) break;
        const int cost = scroll_cost(chosen->top, chosen->bottom, chosen->down, at, &scrolls, nullptr);
        spent = add(spent, cost);
        shift_rows(shifted, chosen->top, chosen->bottom, chosen->down);
        at = chosen_at;
        best = std::move(chosen_plan);
        best.cost = round_best;
    }

    for (const Step& s : scrolls) emit(s, want, have, cursor, out);
    for (const Step& s : best.steps) emit(s, want, have, cursor, out);
    return out.size() - start;
}

}  // namespace console::terminal
