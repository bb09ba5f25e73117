// The kit every front end runs on: the run guard, the bell tally and the
// clock that does not count the time the game was held still.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/front_end.hpp"
#include "console/headless.hpp"
#include "console/screen.hpp"

namespace {

// A platform that records what was done to it, in order.
class Recorder : public console::Platform {
public:
    bool starts = true;
    std::vector<std::string> log;

    bool start() override {
        log.emplace_back("start");
        return starts;
    }
    void play(const std::function<void()>& game) override {
        log.emplace_back("play");
        game();
    }
    void restore() override { log.emplace_back("restore"); }
    int quit_status(const console::Quit& quit) override {
        log.push_back("quit " + std::to_string(quit.reason));
        return 128 + quit.reason;
    }
};

}  // namespace

TEST(RunGuard, GivesThePlatformBackOnEveryWayOut) {
    struct Case {
        const char* way_out;
        std::function<void()> game;
        int status;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the game returns", [] {}, 0, {"start", "play", "restore"}},
        {"the input ends", [] { throw console::EndOfInput(); }, 0, {"start", "play", "restore"}},
        // Restored before the status is asked for: the platform may die of
        // the signal there.
        {"a quit", [] { throw console::Quit{15}; }, 143, {"start", "play", "restore", "quit 15"}},
    };
    for (const Case& c : cases) {
        Recorder platform;
        EXPECT_EQ(console::run_guarded(platform, c.game), c.status) << c.way_out;
        EXPECT_EQ(platform.log, c.log) << c.way_out;
    }
}

TEST(RunGuard, AnyOtherExceptionLeavesOnceThePlatformIsBack) {
    Recorder platform;
    bool restored_when_caught = false;
    try {
        console::run_guarded(platform, [] { throw std::logic_error("fallo"); });
        ADD_FAILURE() << "the exception did not leave the run";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "fallo");
        restored_when_caught = platform.log.back() == "restore";
    }
    EXPECT_TRUE(restored_when_caught);
}

TEST(RunGuard, APlatformThatCannotStartPlaysNothing) {
    Recorder platform;
    platform.starts = false;
    bool played = false;
    EXPECT_EQ(console::run_guarded(platform, [&] { played = true; }), 1);
    EXPECT_FALSE(played);
    EXPECT_EQ(platform.log, std::vector<std::string>{"start"});
}

TEST(BellTally, RingsOnceAFrameForTheBellsSinceTheLastLook) {
    console::Screen screen;
    console::BellTally tally;
    screen.put(7);
    EXPECT_FALSE(tally.rang(screen)) << "a screen seen for the first time has rung nothing yet";
    screen.put(7);
    screen.put(7);
    EXPECT_TRUE(tally.rang(screen));
    EXPECT_FALSE(tally.rang(screen));
    screen.put(7);
    EXPECT_TRUE(tally.rang(screen));

    // Another screen starts afresh, and so does one made anew in its place.
    console::Screen other;
    other.put(7);
    EXPECT_FALSE(tally.rang(other));
    other = console::Screen();
    EXPECT_FALSE(tally.rang(other));
    other.put(7);
    EXPECT_TRUE(tally.rang(other));
}

namespace {

// Virtual time: a sleep passes at most `step` ns, and the platform holds
// the game still for `hold_ns` at the `hold_at`th look at the time.
class FakeClock : public console::HeldClock {
public:
    long long now = 1'000'000'000;
    long long held = 0;
    long long step = 30'000'000;
    int hold_at = -1;
    long long hold_ns = 0;
    int looks = 0;
    mutable int quit_checks = 0;

private:
    long long now_ns() const override { return now; }
    long long held_ns() const override { return held; }
    void hold() override {
        if (looks++ != hold_at) return;
        now += hold_ns;
        held += hold_ns;
    }
    void sleep(long long most_ns) override { now += std::min(most_ns, step); }
    void check_quit() const override { ++quit_checks; }
};

}  // namespace

TEST(HeldClock, AWaitLastsItsTimeWithoutTheTimeHeldStill) {
    struct Case {
        int ms;
        int hold_at;
        long long hold_ns;
        long long lasted_ns;
    };
    const Case cases[] = {
        {0, -1, 0, 0},
        {100, -1, 0, 100'000'000},
        {100, 0, 2'000'000'000, 2'100'000'000},  // held at the start of the wait
        {100, 2, 500'000'000, 600'000'000},      // held midway
        {1, -1, 0, 1'000'000},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        clock.hold_at = c.hold_at;
        clock.hold_ns = c.hold_ns;
        const long long start = clock.now;
        clock.wait(c.ms);
        EXPECT_EQ(clock.now - start, c.lasted_ns) << c.ms << " ms, held at look " << c.hold_at;
        EXPECT_EQ(clock.quit_checks, 1) << "a wait ends by asking whether the game is to end";
    }
}
