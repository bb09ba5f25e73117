// The painter's bytes, pinned: every frame of a whole campaign and a long
// run of made-up frames (scrolled regions, rows turning blank, line drawing,
// cells forgotten), painted on several terminal descriptions with each way
// of searching, hashed with the cursor and the cells the painter believes
// shown. The plan a frame gets is the painter's whole business; what the
// terminal then shows is render_fidelity_test's, so here a different byte
// is a change, whether better or worse, to be looked at and the hash set
// again on purpose.
#include "terminal/paint.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "flow/campaign_player.hpp"
#include "flow/partida.hpp"
#include "flow/programa.hpp"

// Last: curses' macros must not meet the model's member names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

using console::terminal::Glyph;
using console::terminal::kUnknownCell;
using console::terminal::Painter;
using console::terminal::Spot;

namespace {

constexpr int kCols = console::kColumns;
using Frame = std::vector<std::uint8_t>;

// FNV-1a, 64 bits: small, and the same on every machine.
class Hash {
public:
    void bytes(const std::string& s) {
        for (const char c : s) byte(static_cast<unsigned char>(c));
    }
    void number(long long n) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(static_cast<unsigned long long>(n) >> (8 * i)));
    }
    std::uint64_t value() const { return h_; }

private:
    void byte(unsigned char b) {
        h_ ^= b;
        h_ *= 1099511628211ULL;
    }
    std::uint64_t h_ = 14695981039346656037ULL;
};

// A glyph table of every kind the painter meets: ASCII as itself, the
// frame bytes as line drawing (their ACS letters), other bytes as two.
std::array<Glyph, 256> glyphs() {
    struct Drawn {
        std::uint8_t byte;
        char acs;
    };
    constexpr Drawn kDrawn[] = {{196, 'q'}, {205, 'q'}, {179, 'x'}, {186, 'x'}, {201, 'l'}, {187, 'k'},
                                {200, 'm'}, {188, 'j'}, {219, '0'}, {254, '0'}, {207, 'v'}, {31, '.'}};
    std::array<Glyph, 256> g;
    for (int b = 0; b < 256; ++b) {
        auto& glyph = g[static_cast<std::size_t>(b)];
        if (b >= 32 && b < 127) {
            glyph.bytes = std::string(1, static_cast<char>(b));
        } else {
            glyph.bytes = std::string{static_cast<char>(0xC2 + b / 64), static_cast<char>(0x80 + b % 64)};
        }
    }
    for (const Drawn& d : kDrawn) g[d.byte] = Glyph{std::string(1, d.acs), true};
    return g;
}

// Renders nothing: keeps each frame's cells.
class Recorder : public console::Renderer {
public:
    void render(const console::Screen& s) override {
        Frame f(static_cast<std::size_t>(s.rows()) * kCols);
        for (int r = 0; r < s.rows(); ++r) {
            for (int c = 0; c < kCols; ++c)
                f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)] = s.at(c, r);
        }
        frames.push_back(std::move(f));
    }
    std::vector<Frame> frames;
};

// Every frame of a whole campaign, played as the flow tests play it.
const std::vector<Frame>& campaign_frames() {
    static const std::vector<Frame> frames = [] {
        flow::nueva_partida();
        console::HeadlessConsole con;
        Recorder recorder;
        flow_test::Autopilot pilot;
        con.keys.pilot = [&] { return pilot(); };
        flow_test::Player player(con);
        con.keys.on_block = [&] { player(); };
        console::install({&con.screen, &recorder, &con.keys, &player.clock()});
        try {
            flow::programa();
        } catch (const console::EndOfInput&) {}
        console::install({});
        return recorder.frames;
    }();
    return frames;
}

// One step of the made-up frames: what the next frame does to the last.
// The Forget step leaves the painter nothing known, as a new colour does.
struct MadeUp {
    Frame frame;
    bool forget = false;
};

std::vector<MadeUp> made_up_frames(int rows, std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    constexpr std::uint8_t kPalette[] = {' ', ' ', ' ', ' ', 'a', 'Z', '0', '*', 196, 205, 179, 201, 188, 31, 3, 164};
    auto any_byte = [&] { return kPalette[below(static_cast<int>(sizeof kPalette))]; };
    auto at = [](Frame& f, int r, int c) -> std::uint8_t& {
        return f[static_cast<std::size_t>(r) * kCols + static_cast<std::size_t>(c)];
    };
    Frame f(static_cast<std::size_t>(rows) * kCols, ' ');
    std::vector<MadeUp> out;
    for (int i = 0; i < count; ++i) {
        bool forget = false;
        const int steps = 1 + below(4);
        for (int s = 0; s < steps; ++s) {
            const int r = below(rows), c = below(kCols), r2 = r + below(rows - r);
            switch (below(9)) {
            case 0:  // a few cells
                for (int n = below(12); n >= 0; --n) at(f, below(rows), below(kCols)) = any_byte();
                break;
            case 1:  // a run of text or of blanks
                for (int k = c, e = std::min(kCols, c + 1 + below(30)), b = any_byte(); k < e; ++k)
                    at(f, r, k) = static_cast<std::uint8_t>(b == ' ' ? ' ' : any_byte());
                break;
            case 2:  // a row's end, or its start, blank
                for (int k = below(2) ? c : 0, e = k == 0 ? c + 1 : kCols; k < e; ++k) at(f, r, k) = ' ';
                break;
            case 3:  // rows r..r2 scrolled down: a blank row at r
                for (int k = r2; k > r; --k)
                    std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(k - 1) * kCols, kCols,
                                f.begin() + static_cast<std::ptrdiff_t>(k) * kCols);
                std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(r) * kCols, kCols, ' ');
                break;
            case 4:  // rows r..r2 scrolled up: a blank row at r2
                for (int k = r; k < r2; ++k)
                    std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(k + 1) * kCols, kCols,
                                f.begin() + static_cast<std::ptrdiff_t>(k) * kCols);
                std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(r2) * kCols, kCols, ' ');
                break;
            case 5:  // a frame drawn around a box
                for (int k = c; k < std::min(kCols, c + 20); ++k) at(f, r, k) = at(f, r2, k) = 205;
                for (int k = r; k <= r2; ++k) at(f, k, c) = 186;
                break;
            case 6:  // the last cell, which some terminals cannot write
                at(f, rows - 1, kCols - 1) = any_byte();
                break;
            case 7:  // all of it blank, or all of it new
                for (auto& b : f) b = below(2) ? ' ' : any_byte();
                break;
            default:
                forget = below(4) == 0;
                break;
            }
        }
        out.push_back(MadeUp{f, forget});
    }
    return out;
}

struct Layout {
    int model_rows, term_rows, term_cols;
};

struct Case {
    const char* term;
    Layout layout;
    bool erase_in_colour;
    Painter::Search search;
    int made_up;  // how many made-up frames; none: the campaign's
    std::uint64_t golden;
};

// Each frame painted over what the last one left; the moves between a
// sample of cells weighed and made too.
std::uint64_t paint_all(const Case& c) {
    Painter p(c.layout.model_rows, c.layout.term_rows, c.layout.term_cols, glyphs());
    p.erase_in_colour(c.erase_in_colour);
    const std::size_t cells = static_cast<std::size_t>(c.layout.model_rows) * kCols;
    Hash hash;
    std::vector<int> have(cells, c.erase_in_colour ? ' ' : kUnknownCell);
    Spot cursor{0, 0};
    auto one = [&](const Frame& want, bool forget) {
        if (want.size() != cells) return;
        if (forget) {
            have.assign(cells, kUnknownCell);
            cursor = Spot{};
        }
        std::string out;
        hash.number(static_cast<long long>(p.paint(have, want, cursor, out, c.search)));
        hash.bytes(out);
        hash.number(cursor.row);
        hash.number(cursor.col);
        for (const int cell : have) hash.number(cell);
    };
    if (c.made_up == 0) {
        for (const Frame& f : campaign_frames()) one(f, false);
    } else {
        for (const MadeUp& m : made_up_frames(c.layout.model_rows, 27, c.made_up)) one(m.frame, m.forget);
    }
    const int rows[] = {-1, 0, 1, 2, 7, c.layout.term_rows - 2, c.layout.term_rows - 1};
    const int cols[] = {0, 1, 3, 9, 40, 76, c.layout.term_cols - 1};
    for (const int fr : rows) {
        for (const int fc : cols) {
            for (const int tr : rows) {
                if (tr < 0) continue;
                for (const int tc : cols) {
                    std::string out;
                    p.move(Spot{fr, fc}, Spot{tr, tc}, out);
                    hash.number(p.move_cost(Spot{fr, fc}, Spot{tr, tc}));
                    hash.bytes(out);
                }
            }
        }
    }
    return hash.value();
}

TEST(PainterBytes, EveryFrameGetsTheBytesItGotBefore) {
    constexpr Layout kFull{25, 25, 80}, kShort{24, 24, 80}, kLarger{25, 31, 97};
    const Painter::Search renderer{}, thorough{true, -1, 3}, no_erase{false, 3, 2}, no_scroll{true, 0, 2};
    const Case cases[] = {
        {"xterm-256color", kFull, true, renderer, 0, 0xa6163bcaf8cd1834ULL},
        {"xterm-256color", kFull, true, renderer, 300, 0xd51c5b659108b769ULL},
        {"xterm-256color", kFull, true, thorough, 8, 0x04d9079538891a79ULL},
        {"xterm-256color", kFull, true, no_erase, 300, 0xd7e72ac51df3f9b5ULL},
        {"xterm-256color", kFull, true, no_scroll, 300, 0x0c21087e6bedea74ULL},
        {"xterm-256color", kFull, false, renderer, 300, 0xa4fbc4150547a2eeULL},
        {"xterm-256color", kShort, true, renderer, 300, 0x5c22c79f8d608c63ULL},
        {"xterm-256color", kLarger, true, thorough, 8, 0x4bf0becc76fd967fULL},
        {"linux", kFull, true, renderer, 300, 0x561032b9ccad134bULL},
        {"linux", kFull, true, thorough, 8, 0x33f51a9b55959e93ULL},
        {"linux", kShort, true, renderer, 300, 0x2ab7a8530c87e019ULL},
        {"vt100", kFull, false, renderer, 0, 0xe8b082ae22e6b70bULL},
        {"vt100", kShort, true, thorough, 8, 0x0d734902df8d155dULL},
        {"screen", kFull, true, thorough, 8, 0xd6d1da78472b8ab4ULL},
        {"screen", kLarger, false, renderer, 300, 0x58e2c1e9f0f954f6ULL},
        {"vt52", kFull, true, thorough, 8, 0xd0a00fe834230f5cULL},
        {"vt52", kShort, false, renderer, 300, 0x0cecf30042b35a91ULL},
        {"ansi", kFull, true, renderer, 300, 0xd293de3bf945f323ULL},
        {"ansi", kFull, true, thorough, 8, 0x351ae01471db24f7ULL},
    };
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TERM=") + c.term + ", a model of " + std::to_string(c.layout.model_rows) +
                     " rows on " + std::to_string(c.layout.term_cols) + "x" + std::to_string(c.layout.term_rows) +
                     (c.made_up == 0 ? ", the campaign" : ", made-up frames"));
        int status = 0;
        if (setupterm(c.term, null, &status) != OK) {
            ADD_FAILURE() << "no terminal description for " << c.term;
            continue;
        }
        char got[32];
        std::snprintf(got, sizeof got, "0x%016llx", static_cast<unsigned long long>(paint_all(c)));
        char want[32];
        std::snprintf(want, sizeof want, "0x%016llx", static_cast<unsigned long long>(c.golden));
        EXPECT_STREQ(got, want);
        del_curterm(cur_term);
    }
    close(null);
}

}  // namespace
