// The floor of a flight's output: tick by tick, the cells that change and
// the fewest bytes found that this terminal's own capabilities need to send
// them, beside what the game's renderer sent for the same tick.
//
// The flight is mission 1's first sortie from a new campaign (50 recruits,
// so it always reaches its end), with a key every 100 ms of the virtual
// clock (left, d, f, right, d, f, over and over), drawn by the real curses
// renderer on a file for TERM (default xterm-256color) in a UTF-8 locale,
// 80x25.
//
// The floor of a tick is searched for, not proved: the changed cells are
// sent row by row, top to bottom and left to right, each run of changed
// cells by writing its glyphs (their UTF-8 bytes), or, where it turns to
// blanks, by erasing it (ech, el) on a terminal whose erase takes the
// screen's colour (bce); between runs, whichever is cheapest of writing the
// unchanged cells between them again and every cursor move terminfo gives
// (cup, hpa, vpa, cr, home, the one-step moves \b, \n and the like, and
// their counted forms). Before that, up to two scrolls of a region by one
// row (csr with ri or ind, or il with dl) are tried wherever a scroll leaves
// fewer cells to change, and kept if the whole costs less. The cursor is
// hidden in flight, so where a tick leaves it costs nothing. A renderer that
// sent fewer bytes than this floor would show a cheaper way, and the summary
// counts such ticks.
//
//   floor_bench [--ticks] [TERM]
//
// --ticks prints every tick: its distance, the cells that changed, the floor
// and the renderer's bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/cp437.hpp"
#include "console/headless.hpp"
#include "console/screen.hpp"
#include "flight/despegar.hpp"
#include "flow/partida.hpp"
#include "terminal/terminal.hpp"

// Last: curses' macros must not meet the model's member names.
#define NCURSES_NOMACROS
#include <curses.h>

namespace {

constexpr int kInf = std::numeric_limits<int>::max() / 4;
constexpr int kCols = console::kColumns;

// The bytes a capability sends, padding ($<...>) aside.
int length_of(const char* s) {
    if (s == nullptr) return kInf;
    int n = 0;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        ++n;
    }
    return n;
}

const char* capability(const char* name) {
    char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// What moving, erasing and scrolling cost on the current terminal.
class Costs {
public:
    explicit Costs(int rows) : rows_(rows) {
        const char* cup = capability("cup");
        cup_.assign(static_cast<std::size_t>(rows) * kCols, kInf);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kCols; ++c) cup_[index(r, c)] = cup ? length_of(tiparm(cup, r, c)) : kInf;
        }
        home_ = length_of(capability("home"));
        cr_ = length_of(capability("cr"));
        one_[0] = length_of(capability("cub1"));
        one_[1] = length_of(capability("cuf1"));
        one_[2] = length_of(capability("cuu1"));
        one_[3] = length_of(capability("cud1"));
        const char* counted[4] = {capability("cub"), capability("cuf"), capability("cuu"), capability("cud")};
        const char* hpa = capability("hpa");
        const char* vpa = capability("vpa");
        const char* ech = capability("ech");
        for (int n = 0; n <= kCols; ++n) {
            for (int k = 0; k < 4; ++k) counted_[k][n] = counted[k] ? length_of(tiparm(counted[k], n)) : kInf;
            hpa_[n] = hpa && n < kCols ? length_of(tiparm(hpa, n)) : kInf;
            vpa_[n] = vpa && n < rows ? length_of(tiparm(vpa, n)) : kInf;
            ech_[n] = ech ? length_of(tiparm(ech, n)) : kInf;
        }
        // Erasing leaves blanks in the screen's colour only where the
        // terminal erases in the current background.
        bce_ = tigetflag("bce") > 0;
        el_ = bce_ ? length_of(capability("el")) : kInf;
        if (!bce_) ech_.fill(kInf);
        const char* csr = capability("csr");
        for (int a = 0; a < rows; ++a) {
            for (int b = 0; b < rows; ++b) csr_[a][b] = csr ? length_of(tiparm(csr, a, b)) : kInf;
        }
        ri_ = length_of(capability("ri"));
        ind_ = length_of(capability("ind"));
        il1_ = length_of(capability("il1"));
        dl1_ = length_of(capability("dl1"));
    }

    // From (r0, c0) to (r1, c1); a negative r0 is a cursor whose place is
    // not known, which only an absolute move can leave.
    int move(int r0, int c0, int r1, int c1) const {
        int best = cup_[index(r1, c1)];
        if (r1 == 0 && c1 == 0) best = std::min(best, home_);
        if (r0 < 0) return best;
        if (r0 == r1 && c0 == c1) return 0;
        best = std::min(best, vertical(r0, r1) + horizontal(c0, c1));
        best = std::min(best, cr_ + vertical(r0, r1) + horizontal(0, c1));
        best = std::min(best, home_ + vertical(0, r1) + horizontal(0, c1));
        return best;
    }

    int erase_chars(int n) const { return ech_[n]; }
    int erase_line() const { return el_; }

    // A region's rows moved a row down (a blank row at its top) or up (a
    // blank row at its bottom); the cursor's place is unknown afterwards.
    int scroll(int top, int bottom, bool down) const {
        const int full = csr_[0][rows_ - 1];
        const int by_region =
            csr_[top][bottom] + full + (down ? ri_ + cup_[index(top, 0)] : ind_ + cup_[index(bottom, 0)]);
        const int by_lines = down ? cup_[index(bottom, 0)] + dl1_ + cup_[index(top, 0)] + il1_
                                  : cup_[index(top, 0)] + dl1_ + cup_[index(bottom, 0)] + il1_;
        return std::min({by_region, by_lines, kInf});
    }

private:
    std::size_t index(int r, int c) const { return static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c); }
    static int repeated(int one, int n) { return one >= kInf ? kInf : one * n; }
    int horizontal(int from, int to) const {
        if (from == to) return 0;
        const int n = std::abs(to - from);
        const int k = to < from ? 0 : 1;
        return std::min({hpa_[to], repeated(one_[k], n), counted_[k][n]});
    }
    int vertical(int from, int to) const {
        if (from == to) return 0;
        const int n = std::abs(to - from);
        const int k = to < from ? 2 : 3;
        return std::min({vpa_[to], repeated(one_[k], n), counted_[k][n]});
    }

    int rows_;
    std::vector<int> cup_;
    int home_, cr_;
    std::array<int, 4> one_{};
    std::array<std::array<int, kCols + 1>, 4> counted_{};
    std::array<int, kCols + 1> hpa_{}, vpa_{}, ech_{};
    bool bce_ = false;
    int el_ = kInf;
    std::array<std::array<int, 64>, 64> csr_{};
    int ri_, ind_, il1_, dl1_;
};

// A window's cells, row-major.
using Frame = std::vector<std::uint8_t>;

struct Cursor {
    int r = -1;  // negative: not known
    int c = 0;
};

class Floor {
public:
    Floor(const Costs& costs, int rows) : costs_(costs), rows_(rows) {
        // A glyph's bytes in UTF-8, or one for its ASCII stand-in.
        for (int b = 0; b < 256; ++b) {
            const auto g = static_cast<wchar_t>(console::cp437_unicode(static_cast<std::uint8_t>(b)));
            char buf[MB_LEN_MAX];
            std::mbstate_t st{};
            const std::size_t n = wcwidth(g) == 1 ? std::wcrtomb(buf, g, &st) : 1;
            glyph_[static_cast<std::size_t>(b)] = n == static_cast<std::size_t>(-1) ? 1 : static_cast<int>(n);
        }
    }

    // The fewest bytes found that turn `have` into `want`, the cursor at
    // `at` to start with; `at` is left where that way leaves the cursor.
    int tick(const Frame& have, const Frame& want, Cursor& at) const {
        Cursor end = at;
        int best = paint(have, want, end);
        Frame shifted = have;
        int spent = 0;
        for (int round = 0; round < 2; ++round) {
            int round_best = kInf;
            Frame round_frame;
            Cursor round_end;
            for (int down = 0; down < 2; ++down) {
                for (int a = 0; a + 1 < rows_; ++a) {
                    for (int b = a + 1; b < rows_; ++b) {
                        if (!fewer_changes(shifted, want, a, b, down == 1)) continue;
                        Frame f = shift(shifted, a, b, down == 1);
                        Cursor after;
                        const int cost = spent + costs_.scroll(a, b, down == 1) + paint(f, want, after);
                        if (cost < round_best) {
                            round_best = cost;
                            round_frame = std::move(f);
                            round_end = after;
                        }
                    }
                }
            }
            if (round_best >= best) break;
            best = round_best;
            end = round_end;
            Cursor unknown;
            spent = round_best - paint(round_frame, want, unknown);
            shifted = std::move(round_frame);
        }
        at = end;
        return best;
    }

    // Cells that differ.
    int changed(const Frame& have, const Frame& want) const {
        int n = 0;
        for (std::size_t i = 0; i < want.size(); ++i) n += have[i] != want[i] ? 1 : 0;
        return n;
    }

private:
    std::uint8_t at(const Frame& f, int r, int c) const {
        return f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)];
    }

    // Row by row, run by run; returns the bytes and leaves the cursor
    // where the last write left it.
    int paint(const Frame& have, const Frame& want, Cursor& at) const {
        struct State {
            Cursor cur;
            int cost;
            bool done;  // the rest of the row erased
        };
        int total = 0;
        for (int r = 0; r < rows_; ++r) {
            std::vector<std::pair<int, int>> runs;
            for (int c = 0; c < kCols; ++c) {
                if (this->at(have, r, c) == this->at(want, r, c)) continue;
                if (!runs.empty() && runs.back().second == c - 1) {
                    runs.back().second = c;
                } else {
                    runs.emplace_back(c, c);
                }
            }
            if (runs.empty()) continue;
            std::vector<State> states{{at, total, false}};
            for (const auto& [s, e] : runs) {
                std::vector<State> next;
                auto keep = [&next](State st) {
                    for (State& n : next) {
                        if (n.cur.r == st.cur.r && n.cur.c == st.cur.c && n.done == st.done) {
                            n.cost = std::min(n.cost, st.cost);
                            return;
                        }
                    }
                    next.push_back(st);
                };
                for (const State& st : states) {
                    if (st.done) {
                        keep(st);
                        continue;
                    }
                    int reach = costs_.move(st.cur.r, st.cur.c, r, s);
                    if (st.cur.r == r && st.cur.c <= s) reach = std::min(reach, glyphs(want, r, st.cur.c, s));
                    reach = reach >= kInf ? kInf : st.cost + reach;
                    const int write = glyphs(want, r, s, e + 1);
                    keep({e + 1 < kCols ? Cursor{r, e + 1} : Cursor{}, reach + write, false});
                    if (blank(want, r, s, e + 1)) {
                        keep({Cursor{r, s}, reach + costs_.erase_chars(e - s + 1), false});
                        if (blank(want, r, s, kCols)) keep({Cursor{r, s}, reach + costs_.erase_line(), true});
                    }
                }
                states = std::move(next);
            }
            const auto best = std::min_element(states.begin(), states.end(),
                                               [](const State& x, const State& y) { return x.cost < y.cost; });
            total = best->cost;
            at = best->cur;
        }
        return total;
    }

    int glyphs(const Frame& f, int r, int from, int to) const {
        int n = 0;
        for (int c = from; c < to; ++c) n += glyph_[this->at(f, r, c)];
        return n;
    }
    bool blank(const Frame& f, int r, int from, int to) const {
        for (int c = from; c < to; ++c) {
            if (this->at(f, r, c) != ' ') return false;
        }
        return true;
    }
    int row_changes(const Frame& have, int hr, const Frame& want, int wr) const {
        int n = 0;
        for (int c = 0; c < kCols; ++c) {
            const std::uint8_t h = hr < 0 ? ' ' : this->at(have, hr, c);
            n += h != this->at(want, wr, c) ? 1 : 0;
        }
        return n;
    }
    // Whether moving rows a..b a row leaves fewer cells to change there.
    bool fewer_changes(const Frame& have, const Frame& want, int a, int b, bool down) const {
        int before = 0, after = 0;
        for (int r = a; r <= b; ++r) {
            before += row_changes(have, r, want, r);
            const int from = down ? (r == a ? -1 : r - 1) : (r == b ? -1 : r + 1);
            after += row_changes(have, from, want, r);
        }
        return after < before;
    }
    Frame shift(const Frame& have, int a, int b, bool down) const {
        Frame f = have;
        for (int r = a; r <= b; ++r) {
            const int from = down ? r - 1 : r + 1;
            for (int c = 0; c < kCols; ++c) {
                f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)] =
                    (down ? r == a : r == b) ? ' ' : this->at(have, from, c);
            }
        }
        return f;
    }

    const Costs& costs_;
    int rows_;
    std::array<int, 256> glyph_{};
};

// The bytes written to a file so far.
long long size_of(FILE* f) {
    struct stat st {};
    return fstat(fileno(f), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// Renders through the real renderer and books, per tick, what it wrote and
// the model's cells as they were.
class Recorder : public console::Renderer {
public:
    Recorder(console::terminal::CursesRenderer& real, FILE* out) : real_(real), out_(out) {}
    void render(const console::Screen& s) override {
        const long long before = size_of(out_);
        real_.render(s);
        Tick& t = ticks[campaign::registro.Km_miss1];
        t.bytes += size_of(out_) - before;
        if (std::getenv("DUMP")) {
            std::string b(static_cast<std::size_t>(size_of(out_) - before), '\0');
            pread(fileno(out_), b.data(), b.size(), before);
            t.text += b;
        }
        Frame f(static_cast<std::size_t>(s.rows()) * kCols);
        for (int r = 0; r < s.rows(); ++r) {
            for (int c = 0; c < kCols; ++c)
                f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)] = s.at(c, r);
        }
        t.frames.push_back(std::move(f));
        t.colour_changed = t.colour_changed || s.background() != bg_ || s.foreground() != fg_;
        bg_ = s.background();
        fg_ = s.foreground();
    }
    struct Tick {
        long long bytes = 0;
        std::vector<Frame> frames;
        bool colour_changed = false;
        std::string text;
    };
    std::map<int, Tick> ticks;

private:
    console::terminal::CursesRenderer& real_;
    FILE* out_;
    int bg_ = -1, fg_ = -1;
};

double median(std::vector<long long> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2])
                 : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

double mean(const std::vector<long long>& v) {
    long long sum = 0;
    for (long long x : v) sum += x;
    return v.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    bool each_tick = false;
    const char* term_name = "xterm-256color";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ticks") == 0) {
            each_tick = true;
        } else {
            term_name = argv[i];
        }
    }
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        std::fprintf(stderr, "floor_bench: the C.UTF-8 locale is needed\n");
        return 1;
    }
    constexpr int kRows = console::kRowsDefault;
    setenv("LINES", std::to_string(kRows).c_str(), 1);
    setenv("COLUMNS", std::to_string(kCols).c_str(), 1);
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* term = out && in ? newterm(term_name, out, in) : nullptr;
    if (term == nullptr) {
        std::fprintf(stderr, "floor_bench: curses cannot start TERM=%s\n", term_name);
        return 1;
    }
    // As the game sets curses up (run.cpp).
    typeahead(-1);
    curs_set(0);
    doupdate();
    endwin();
    doupdate();
    const Costs costs(kRows);
    const Floor floor(costs, kRows);

    std::map<int, Recorder::Tick> ticks;
    {
        console::Screen screen;
        console::ScriptedKeys keys;
        console::VirtualClock clock;
        console::terminal::CursesRenderer renderer(term, fileno(out));
        Recorder recorder(renderer, out);
        console::install({&screen, &recorder, &keys, &clock});

        // A key every 100 ms of the game's clock; an arrow is two codes.
        constexpr int kLeft[] = {224, 75}, kRight[] = {224, 77};
        const std::vector<std::vector<int>> pattern = {{kLeft[0], kLeft[1]},   {'d'}, {'f'},
                                                       {kRight[0], kRight[1]}, {'d'}, {'f'}};
        long long sent = 0;
        std::deque<int> typed;
        keys.pilot = [&]() -> std::optional<int> {
            for (; sent <= clock.elapsed_ms / 100; ++sent) {
                for (int code : pattern[static_cast<std::size_t>(sent) % pattern.size()]) typed.push_back(code);
            }
            if (typed.empty()) return std::nullopt;
            const int code = typed.front();
            typed.pop_front();
            return code;
        };
        flow::nueva_partida();
        campaign::registro.Num_vidas = 50;
        renderer.repaint();
        flight::despegar(flight::Salida{"03", 72, "USA", 5});
        ticks = std::move(recorder.ticks);
        console::install({});
    }
    set_term(term);
    endwin();
    delscreen(term);
    std::fclose(out);
    std::fclose(in);

    // The first tick draws the whole screen; the rest are the flight.
    std::vector<long long> floors, measured, cells;
    long long cheaper = 0;
    Frame shown(static_cast<std::size_t>(kRows) * kCols, ' ');
    Cursor cursor;
    if (each_tick) std::printf("%6s %6s %6s %9s\n", "km", "cells", "floor", "renderer");
    bool first = true;
    for (const auto& [km, t] : ticks) {
        long long floor_bytes = 0, changed = 0;
        for (const Frame& f : t.frames) {
            changed += floor.changed(shown, f);
            floor_bytes += floor.tick(shown, f, cursor);
            shown = f;
        }
        if (each_tick) std::printf("%6d %6lld %6lld %9lld\n", km, changed, floor_bytes, t.bytes);
        if (first || t.colour_changed) {
            first = false;
            continue;
        }
        floors.push_back(floor_bytes);
        measured.push_back(t.bytes);
        cells.push_back(changed);
        if (t.bytes < floor_bytes) {
            ++cheaper;
            if (std::getenv("DUMP")) {
                std::printf("km %d floor %lld renderer %lld: ", km, floor_bytes, t.bytes);
                for (unsigned char ch : t.text) {
                    if (ch == 27)
                        std::printf("\\E");
                    else if (ch < 32)
                        std::printf("^%c", ch + 64);
                    else
                        std::printf("%c", ch);
                }
                std::printf("\n");
            }
        }
    }
    const double per_second = 1000.0 / 70.0;
    std::printf("TERM=%s, 80x25, mission 1's first sortie: %zu ticks after the first\n", term_name, floors.size());
    std::printf("%-28s %10s %10s %10s\n", "", "mean", "median", "bytes/s");
    std::printf("%-28s %10.1f %10.1f\n", "cells changed a tick", mean(cells), median(cells));
    std::printf("%-28s %10.1f %10.1f %10.0f\n", "floor, bytes a tick", mean(floors), median(floors),
                mean(floors) * per_second);
    std::printf("%-28s %10.1f %10.1f %10.0f\n", "renderer, bytes a tick", mean(measured), median(measured),
                mean(measured) * per_second);
    std::printf("renderer / floor: %.2f; ticks the renderer sent in fewer bytes than the floor: %lld\n",
                mean(floors) > 0 ? mean(measured) / mean(floors) : 0.0, cheaper);
    return 0;
}
