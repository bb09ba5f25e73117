// The whole campaign traced screen by screen and tick by tick: every screen
// the game presents, hashed with all that a player could see or hear at that
// moment, and compared with the trace the game gave when this test was
// written.
//
// Why it exists: the flight tick and the mission table are reshaped for
// reading now and then, and such a change must not move a cell or a tick.
// The other tests look at chosen moments; this one looks at every present
// of a campaign that flies all four missions, reads every briefing and
// debriefing, answers the questions and asks for the completion code.
//
// When the game changes on purpose, the trace changes with it: run this
// test, check that the change is the one meant (the other tests say what
// moved), and copy the new values that the failure message prints into
// kTrace below.
#include <cstdint>
#include <ostream>

#include "campaign_player.hpp"
#include "console/screen.hpp"
#include "flow_fixture.hpp"

using flow_test::Autopilot;
using flow_test::FlowTest;
using flow_test::Player;

namespace {

// FNV-1a, 64 bits: the same value on every compiler and platform, unlike
// std::hash.
class Fnv1a {
public:
    void byte(std::uint8_t b) {
        value_ ^= b;
        value_ *= 0x100000001b3ULL;
    }
    void number(long long n) {
        auto u = static_cast<std::uint64_t>(n);
        for (int i = 0; i < 8; ++i) {
            byte(static_cast<std::uint8_t>(u & 0xFF));
            u >>= 8;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// What a campaign showed: how many presents, and one hash over all of them
// in order.
struct Trace {
    long long presents;
    std::uint64_t hash;
    bool operator==(const Trace&) const = default;
};
void PrintTo(const Trace& t, std::ostream* os) {
    *os << t.presents << " presents, hash 0x" << std::hex << t.hash << std::dec;
}

// Hashes each present: every window cell's byte, the screen's colours, the
// cursor's place and whether it shows, the bells rung so far, the rows kept
// above the window, and the game's time on the clock at that moment.
class Tracer : public console::Renderer {
public:
    explicit Tracer(const console::VirtualClock& clock) : clock_(clock) {}

    void render(const console::Screen& s) override {
        ++presents_;
        for (int row = 0; row < s.rows(); ++row) {
            for (int col = 0; col < console::kColumns; ++col) hash_.byte(s.at(col, row));
        }
        hash_.number(s.background());
        hash_.number(s.foreground());
        hash_.number(s.cursor_x());
        hash_.number(s.cursor_y());
        hash_.number(s.cursor_visible ? 1 : 0);
        hash_.number(s.bells_total());
        hash_.number(s.history_size());
        hash_.number(clock_.elapsed_ms);
    }

    Trace trace() const { return {presents_, hash_.value()}; }

private:
    const console::VirtualClock& clock_;
    long long presents_ = 0;
    Fnv1a hash_;
};

// The trace of today's game (see the top of the file to record it again).
constexpr Trace kTrace = {13784, 0x9ed45f911824b474ULL};

class CampaignTrace : public FlowTest {};

}  // namespace

TEST_F(CampaignTrace, EveryScreenAndTickAsRecorded) {
    Autopilot pilot;
    Player player(con);
    Tracer tracer(con.clock);
    con.keys.pilot = [&] { return pilot(); };
    con.keys.on_block = [&] { player(); };
    console::install({&con.screen, &tracer, &con.keys, &player.clock()});

    ASSERT_TRUE(run());
    // The campaign itself, so that a trace that moved because the player
    // lost its way says so first.
    ASSERT_EQ(player.codes, 2);

    const Trace got = tracer.trace();
    EXPECT_EQ(got, kTrace) << "the campaign's trace moved; if the game changed on purpose, record it:\n"
                           << "constexpr Trace kTrace = {" << got.presents << ", 0x" << std::hex << got.hash << "ULL};";
}
