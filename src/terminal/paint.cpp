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

// The cheapest move to `to` found so far.
struct Painter::MoveSearch {
    Spot to;
    int cost;
    MoveChoice best;
};

// One part of a move, along a column or along a row, and what it costs.
struct Painter::Leg {
    int cost = 0;
    MoveChoice::Part part = MoveChoice::None;
};

Painter::Painter(int model_rows, int term_rows, int term_cols, const std::array<Glyph, 256>& glyphs)
    : rows_(model_rows), term_rows_(term_rows), term_cols_(term_cols), glyphs_(glyphs) {
    read_capabilities();
    weigh_moves();
    weigh_regions();
    weigh_single();
}

void Painter::read_capabilities() {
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
}

// What reaching each cell costs, and each move by a row or a column or a
// count of them.
void Painter::weigh_moves() {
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
    weigh_counted(most);
    for (std::size_t k = 0; k < 4; ++k) one_cost_[k] = length_of(one_[k]);
}

// The capabilities that take a row, a column or a count of 0..most-1.
void Painter::weigh_counted(int most) {
    for (int n = 0; n < most; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (n < term_cols_) hpa_cost_[i] = length_of(hpa_, n);
        if (n < term_rows_) vpa_cost_[i] = length_of(vpa_, n);
        if (n == 0) continue;
        ech_cost_[i] = length_of(ech_, n);
        for (std::size_t k = 0; k < 4; ++k) counted_cost_[k][i] = length_of(counted_[k], n);
    }
}

void Painter::weigh_regions() {
    csr_cost_.assign(cell_index(term_rows_, 0, term_rows_), kNone);
    if (csr_.empty()) return;
    for (int a = 0; a < term_rows_; ++a) {
        for (int b = a; b < term_rows_; ++b) csr_cost_[cell_index(a, b, term_rows_)] = length_of(csr_, a, b);
    }
}

void Painter::weigh_single() {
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

// From `at` to `to` along one axis: its absolute capability (hpa, vpa),
// or as many one-step moves, or their counted form; `back` is the index
// of the one-step move towards 0, the next the other way.
Painter::Leg Painter::leg(int at, int to, std::size_t back, const std::vector<int>& absolute) const {
    if (at == to) return Leg{};
    const int n = std::abs(to - at);
    const std::size_t k = to < at ? back : back + 1;
    const int counted = counted_cost_[k][static_cast<std::size_t>(n)];
    Leg best{absolute[static_cast<std::size_t>(to)], MoveChoice::Param};
    if (one_cost_[k] < kNone && one_cost_[k] * n < best.cost) best = Leg{one_cost_[k] * n, MoveChoice::Ones};
    if (counted < best.cost) best = Leg{counted, MoveChoice::Counted};
    return best;
}

// A move from where `way` starts, reached for `spent`, kept if it is the
// cheapest so far.
void Painter::consider(MoveSearch& search, MoveChoice way, int spent) const {
    if (spent >= kNone) return;
    // The vertical part keeps the column and the horizontal part the row,
    // so they add up.
    const Leg v = leg(way.from.row, search.to.row, 2, vpa_cost_);
    const Leg h = leg(way.from.col, search.to.col, 0, hpa_cost_);
    const int total = add(spent, add(v.cost, h.cost));
    if (total >= search.cost) return;
    search.cost = total;
    search.best = MoveChoice{way.start, v.part, h.part, way.from, search.to};
}

int Painter::best_move(Spot from, Spot to, MoveChoice* choice) const {
    MoveSearch search{to, cup_cost_[cell_index(to.row, to.col, term_cols_)], MoveChoice{}};
    search.best.to = to;
    if (from.known() && from.row == to.row && from.col == to.col) {
        search.cost = 0;
        search.best = MoveChoice{MoveChoice::Cursor, MoveChoice::None, MoveChoice::None, from, to};
    } else {
        if (from.known()) {
            consider(search, MoveChoice{MoveChoice::Cursor, MoveChoice::None, MoveChoice::None, from, to}, 0);
            consider(search, MoveChoice{MoveChoice::Return, MoveChoice::None, MoveChoice::None, Spot{from.row, 0}, to},
                     cr_cost_);
        }
        consider(search, MoveChoice{MoveChoice::Home, MoveChoice::None, MoveChoice::None, Spot{0, 0}, to}, home_cost_);
    }
    if (choice) *choice = search.best;
    return search.cost;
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

// One row's search: its runs of changed cells, and after[k], the cheapest
// ways found with runs 0..k-1 done, one per place the cursor can be left in.
struct Painter::RowSearch {
    struct State {
        Spot cur;
        int cost;
        std::vector<Step> steps;
    };

    const Painter& painter;
    const std::vector<std::uint8_t>& want;
    int r;
    bool erase;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::vector<State>> after;

    // The runs of cells that change; whether there are any.
    bool find_runs(const std::vector<int>& have) {
        for (int c = 0; c < kCols; ++c) {
            const std::size_t i = cell_index(r, c, kCols);
            if (have[i] == want[i] || painter.bottom_right_unwritable(r, c)) continue;
            if (!runs.empty() && runs.back().second == c) {
                ++runs.back().second;
            } else {
                runs.emplace_back(c, c + 1);
            }
        }
        return !runs.empty();
    }

    bool blank(int from, int to) const {
        for (int c = from; c < to; ++c) {
            if (want[cell_index(r, c, kCols)] != ' ') return false;
        }
        return true;
    }

    void keep(std::size_t k, State st) {
        if (st.cost >= kNone) return;
        for (State& s : after[k]) {
            if (s.cur.row == st.cur.row && s.cur.col == st.cur.col) {
                if (st.cost < s.cost) s = std::move(st);
                return;
            }
        }
        after[k].push_back(std::move(st));
    }

    // A state of `steps` and one more, left at `cur` for `cost`.
    void keep(std::size_t k, Spot cur, int cost, const std::vector<Step>& steps, const Step& last) {
        State st{cur, cost, steps};
        st.steps.push_back(last);
        keep(k, std::move(st));
    }

    // Reaching (r, col) from a state: a move, or writing the cells on the
    // way again.
    int reach(const State& st, int col, std::vector<Step>& steps) const {
        int cost = painter.move_cost(st.cur, Spot{r, col});
        const bool rewrite = st.cur.row == r && st.cur.col < col && painter.run_cost(want, r, st.cur.col, col) < cost;
        if (rewrite) {
            cost = painter.run_cost(want, r, st.cur.col, col);
            steps.push_back(Step{Step::Write, r, st.cur.col, col});
        } else if (cost > 0) {
            steps.push_back(Step{Step::Move, r, col, 0});
        }
        return add(st.cost, cost);
    }

    // Run k from a state: written, or erased where it turns blank (with
    // the rest of the row, when all of that turns blank too).
    void through(std::size_t k, const State& st) {
        const auto [s, e] = runs[k];
        std::vector<Step> steps = st.steps;
        const int there = reach(st, s, steps);
        keep(k + 1, painter.after_write(r, e - 1), add(there, painter.run_cost(want, r, s, e)), steps,
             Step{Step::Write, r, s, e});
        if (!erase || !blank(s, e)) return;
        keep(k + 1, Spot{r, s}, add(there, painter.ech_cost_[static_cast<std::size_t>(e - s)]), steps,
             Step{Step::EraseChars, r, s, e - s});
        if (blank(s, kCols))
            keep(runs.size(), Spot{r, s}, add(there, painter.el_cost_), steps, Step{Step::EraseLine, r, s, 0});
    }

    // Everything from the row's start to run k's end erased at once, when
    // all of it turns blank.
    void erase_start(std::size_t k) {
        const int e = runs[k].second;
        if (!erase || !blank(0, e)) return;
        for (const State& st : after[0]) {
            std::vector<Step> steps = st.steps;
            const int there = reach(st, e - 1, steps);
            keep(k + 1, Spot{r, e - 1}, add(there, painter.el1_cost_), steps, Step{Step::EraseStart, r, e - 1, 0});
        }
    }

    // The cheapest way through every run, from where the rows above left
    // the cursor.
    const State& search(Spot cur, int cost) {
        after.resize(runs.size() + 1);
        after[0].push_back(State{cur, cost, {}});
        for (std::size_t k = 0; k < runs.size(); ++k) {
            for (const State& st : after[k]) through(k, st);
            erase_start(k);
        }
        const auto& done = after[runs.size()];
        return *std::min_element(done.begin(), done.end(),
                                 [](const State& a, const State& b) { return a.cost < b.cost; });
    }
};

Painter::Plan Painter::plan_rows(const std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot cursor,
                                 bool erase) const {
    Plan plan;
    plan.end = cursor;
    for (int r = 0; r < rows_; ++r) {
        RowSearch row{*this, want, r, erase, {}, {}};
        if (!row.find_runs(have)) continue;
        const RowSearch::State& best = row.search(plan.end, plan.cost);
        plan.cost = best.cost;
        plan.end = best.cur;
        plan.steps.insert(plan.steps.end(), best.steps.begin(), best.steps.end());
    }
    return plan;
}

// --- Scrolls -------------------------------------------------------------

// The ways of moving rows top..bottom a row down (a blank row at the top)
// or up (a blank row at the bottom), what each costs, and the cheapest.
struct Painter::ScrollWays {
    int region = kNone;    // a scroll region, and the whole window's again
    int lines = kNone;     // a line deleted and one inserted
    int one_line = kNone;  // a line inserted or deleted
    int whole = kNone;     // the whole window, by index or reverse index
    Spot whole_at;         // where that leaves the cursor
    int best = kNone;
    Spot end;  // where the cheapest leaves the cursor (unknown but for the whole window)

    // In this order: a later way is kept only where it is cheaper.
    void choose() {
        best = region;
        if (lines < best) best = lines;
        if (one_line < best) best = one_line;
        if (whole < best) {
            best = whole;
            end = whole_at;
        }
    }
};

// Through a scroll region, or by deleting a line and inserting one; the
// cheapest way, the cursor's place after it in the ways' `end`.
Painter::ScrollWays Painter::scroll_ways(int top, int bottom, bool down, Spot cursor) const {
    ScrollWays w;
    const int full = csr_cost_[static_cast<std::size_t>(term_rows_ - 1)];  // 0..last
    const int edge = down ? top : bottom;
    const int to_edge = cup_cost_[cell_index(edge, 0, term_cols_)];
    const int index = down ? ri_cost_ : ind_cost_;
    w.region = add(add(csr_cost_[cell_index(top, bottom, term_rows_)], full), add(to_edge, index));
    // Delete a line where a row leaves the region and insert one where the
    // blank row comes in; the rows below stay. (Insert and delete leave the
    // cursor's column to the terminal.)
    const int gone = down ? bottom : top;
    w.lines = add(add(move_cost(cursor, Spot{gone, 0}), dl1_cost_), add(to_edge, il1_cost_));
    // A region down to the window's last row needs only the one line.
    const bool to_bottom = bottom == term_rows_ - 1;
    if (to_bottom) w.one_line = add(move_cost(cursor, Spot{top, 0}), down ? il1_cost_ : dl1_cost_);
    // The whole window: a reverse index on its first row, an index on its
    // last; the cursor stays where it is.
    if (top == 0 && to_bottom) {
        w.whole_at = Spot{down ? 0 : term_rows_ - 1, cursor.known() ? cursor.col : 0};
        w.whole = add(move_cost(cursor, w.whole_at), index);
    }
    w.choose();
    return w;
}

int Painter::scroll_cost(int top, int bottom, bool down, Spot cursor, std::vector<Step>* steps, Spot* after) const {
    const ScrollWays w = scroll_ways(top, bottom, down, cursor);
    if (w.best >= kNone) return kNone;
    if (steps) {
        // The step says which region; emit() takes the same cheapest way.
        steps->push_back(Step{down ? Step::ScrollDown : Step::ScrollUp, 0, top, bottom});
    }
    if (after) *after = w.end;
    return w.best;
}

// A region that a scroll may leave fewer cells to change in, and how many
// fewer (negative).
struct Painter::Candidate {
    int gain;
    int top, bottom;
    bool down;
};

namespace {

// Cells to change in each row as it is, moved down a row (from the row
// above) and moved up (from the row below), and turned blank.
struct RowChanges {
    std::vector<int> same, from_above, from_below, blank;
};

RowChanges row_changes(const std::vector<int>& shown, const std::vector<std::uint8_t>& want, int rows) {
    RowChanges n;
    n.same.assign(static_cast<std::size_t>(rows), 0);
    n.from_above = n.from_below = n.blank = n.same;
    for (int r = 0; r < rows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        for (int c = 0; c < kCols; ++c) {
            const int w = want[cell_index(r, c, kCols)];
            n.same[ri] += shown[cell_index(r, c, kCols)] != w;
            n.blank[ri] += w != ' ';
            if (r > 0) n.from_above[ri] += shown[cell_index(r - 1, c, kCols)] != w;
            if (r + 1 < rows) n.from_below[ri] += shown[cell_index(r + 1, c, kCols)] != w;
        }
    }
    return n;
}

}  // namespace

// The regions whose scroll leaves fewer cells to change, those that leave
// the fewest first, as many as the search tries.
std::vector<Painter::Candidate> Painter::scroll_candidates(const std::vector<int>& shown,
                                                           const std::vector<std::uint8_t>& want,
                                                           const Search& search) const {
    const RowChanges n = row_changes(shown, want, rows_);
    std::vector<Candidate> candidates;
    for (int a = 0; a < rows_; ++a) {
        // Down: a blank row at a, rows a..b-1 to a+1..b.
        int down = n.blank[static_cast<std::size_t>(a)] - n.same[static_cast<std::size_t>(a)];
        // Up: rows a+1..b to a..b-1, a blank row at b.
        int up = 0;
        for (int b = a + 1; b < rows_; ++b) {
            const auto bi = static_cast<std::size_t>(b);
            down += n.from_above[bi] - n.same[bi];
            up += n.from_below[bi - 1] - n.same[bi - 1];
            if (down < 0) candidates.push_back({down, a, b, true});
            const int up_here = up + n.blank[bi] - n.same[bi];
            if (up_here < 0) candidates.push_back({up_here, a, b, false});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.gain < y.gain; });
    const auto most = static_cast<std::size_t>(search.scroll_candidates) * 2;
    if (search.scroll_candidates > 0 && candidates.size() > most) candidates.resize(most);
    return candidates;
}

// --- The frame -------------------------------------------------------------

// Where a frame's search for scrolls stands: the cells as the scrolls
// kept so far leave them, those scrolls, where they leave the cursor and
// what they cost, and the cheapest plan found for the rest.
struct Painter::ScrollSearch {
    std::vector<int> shifted;
    std::vector<Step> scrolls;
    Spot at;
    int spent = 0;
    Plan best;
};

// One more scroll, the one that makes the whole cheapest, kept; false if
// none makes it cheaper.
bool Painter::scroll_round(ScrollSearch& s, const std::vector<std::uint8_t>& want, const Search& search,
                           bool erase) const {
    const std::vector<Candidate> candidates = scroll_candidates(s.shifted, want, search);
    int round_best = s.best.cost;
    const Candidate* chosen = nullptr;
    Plan chosen_plan;
    Spot chosen_at;
    for (const Candidate& cand : candidates) {
        Spot after{};
        const int cost = scroll_cost(cand.top, cand.bottom, cand.down, s.at, nullptr, &after);
        if (add(s.spent, cost) >= round_best) continue;
        std::vector<int> moved = s.shifted;
        shift_rows(moved, cand.top, cand.bottom, cand.down);
        Plan p = plan_rows(moved, want, after, erase);
        const int total = add(add(s.spent, cost), p.cost);
        if (total < round_best) {
            round_best = total;
            chosen = &cand;
            chosen_plan = std::move(p);
            chosen_at = after;
        }
    }
    if (chosen == nullptr) return false;
    const int cost = scroll_cost(chosen->top, chosen->bottom, chosen->down, s.at, &s.scrolls, nullptr);
    s.spent = add(s.spent, cost);
    shift_rows(s.shifted, chosen->top, chosen->bottom, chosen->down);
    s.at = chosen_at;
    s.best = std::move(chosen_plan);
    s.best.cost = round_best;
    return true;
}

// The run's glyphs, the line-drawing set entered and left as they need it;
// the cursor's place after them.
Spot Painter::emit_write(const Step& step, const std::vector<std::uint8_t>& want, std::vector<int>& have,
                         std::string& out) const {
    bool drawing = false;
    for (int c = step.from; c < step.to; ++c) {
        const std::uint8_t b = want[cell_index(step.row, c, kCols)];
        const Glyph& g = glyphs_[b];
        if (g.line_drawing != drawing) {
            append(drawing ? rmacs_ : smacs_, out);
            drawing = g.line_drawing;
        }
        out += g.bytes;
        have[cell_index(step.row, c, kCols)] = b;
    }
    if (drawing) append(rmacs_, out);
    return after_write(step.row, step.to - 1);
}

// An erase leaves the cursor where it was.
void Painter::emit_erase(const Step& step, std::vector<int>& have, std::string& out) const {
    int from = 0, to = 0;
    if (step.kind == Step::EraseChars) {
        append(ech_, step.to, out);
        from = step.from;
        to = step.from + step.to;
    } else if (step.kind == Step::EraseLine) {
        append(el_, out);
        from = step.from;
        to = kCols;
    } else {
        append(el1_, out);
        to = step.from + 1;
    }
    const auto row = have.begin() + static_cast<std::ptrdiff_t>(step.row) * kCols;
    std::fill(row + from, row + to, ' ');
}

// The same ways, in the same order, as scroll_cost weighed them; the cells
// move with their rows.
void Painter::emit_scroll(const Step& step, std::vector<int>& have, Spot& cursor, std::string& out) const {
    const bool down = step.kind == Step::ScrollDown;
    const int top = step.from, bottom = step.to;
    const ScrollWays w = scroll_ways(top, bottom, down, cursor);
    const int edge = down ? top : bottom;
    const int gone = down ? bottom : top;
    if (w.end.known()) {
        move(cursor, w.end, out);
        append(down ? ri_ : ind_, out);
    } else if (w.best == w.region) {
        append(csr_, top, bottom, out);
        append(cup_, edge, 0, out);
        append(down ? ri_ : ind_, out);
        append(csr_, 0, term_rows_ - 1, out);
    } else if (w.best == w.lines) {
        move(cursor, Spot{gone, 0}, out);
        append(dl1_, out);
        append(cup_, edge, 0, out);
        append(il1_, out);
    } else if (w.best == w.one_line) {
        move(cursor, Spot{top, 0}, out);
        append(down ? il1_ : dl1_, out);
    }
    cursor = w.end;
    shift_rows(have, top, bottom, down);
}

void Painter::emit(const Step& step, const std::vector<std::uint8_t>& want, std::vector<int>& have, Spot& cursor,
                   std::string& out) const {
    switch (step.kind) {
    case Step::Move:
        move(cursor, Spot{step.row, step.from}, out);
        cursor = Spot{step.row, step.from};
        break;
    case Step::Write:
        cursor = emit_write(step, want, have, out);
        break;
    case Step::EraseChars:
    case Step::EraseLine:
    case Step::EraseStart:
        emit_erase(step, have, out);
        break;
    case Step::ScrollDown:
    case Step::ScrollUp:
        emit_scroll(step, have, cursor, out);
        break;
    }
}

std::size_t Painter::paint(std::vector<int>& have, const std::vector<std::uint8_t>& want, Spot& cursor,
                           std::string& out, const Search& search) const {
    const std::size_t start = out.size();
    const bool erase = search.erase && erase_ok_;
    ScrollSearch s{have, {}, cursor, 0, plan_rows(have, want, cursor, erase)};

    // Scrolls first, where one makes the whole cheaper: a region is tried
    // if moving its rows leaves fewer cells to change, those that leave the
    // fewest first.
    const bool can_scroll = erase && search.scroll_candidates != 0;
    for (int round = 0; can_scroll && round < search.scroll_rounds; ++round) {
        if (!scroll_round(s, want, search, erase)) break;
    }

    for (const Step& step : s.scrolls) emit(step, want, have, cursor, out);
    for (const Step& step : s.best.steps) emit(step, want, have, cursor, out);
    return out.size() - start;
}

}  // namespace console::terminal
