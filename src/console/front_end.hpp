#pragma once
// What every front end needs beside its three seams, so that a front end
// only maps its platform's keys, draws cells, sleeps and gives its platform
// back: the run guard that installs the seams and gives the platform back
// on every way out, the queue its keys wait in, the bell tally of a
// renderer, and a clock whose waits do not count the time the platform held
// the game still.
#include <cstddef>
#include <deque>
#include <functional>

#include "console/key_codes.hpp"
#include "console/operations.hpp"
#include "console/seams.hpp"

namespace console {

class Screen;

// --- The run ---------------------------------------------------------------

// Thrown out of the game by a wait or a read when the platform asks the
// game to end (a quit signal, Ctrl-C, the window closing). It is not a
// std::exception, so nothing in the game catches it by accident;
// run_guarded does, once the platform is back. `reason` is the platform's
// own: a signal's number, a control event's type.
struct Quit {
    int reason;
};

// Makes a set of seams the game's console for as long as it lives, and no
// console after, whatever way its scope is left.
class Installed {
public:
    explicit Installed(const Backends& backends) { install(backends); }
    ~Installed() { install({}); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

// What a front end does to its platform around the game.
class Platform {
public:
    virtual ~Platform() = default;
    // Takes the platform for the game. False when it cannot, having said
    // why on standard error and left nothing changed.
    virtual bool start() = 0;
    // Plays `game` on the started platform: builds the seams and keeps them
    // Installed while the game runs.
    virtual void play(const std::function<void()>& game) = 0;
    // Gives the platform back as it was found; any number of times.
    virtual void restore() = 0;
    // The program's status after `quit`, the platform given back. A front
    // end may instead end the program the way its platform expects.
    virtual int quit_status(const Quit& quit) = 0;
};

// Starts the platform, plays the game on it and gives the platform back on
// every way out. Returns 0 when the game returns or its input ends, 1 when
// the platform cannot start, the platform's status after a Quit; rethrows
// any other exception once the platform is back.
int run_guarded(Platform& platform, const std::function<void()>& game);

// --- The keys --------------------------------------------------------------

// The codes of the keys a front end has taken from its platform and the game
// has not read yet, oldest first: keys typed during a wait reach the next
// read, as on the console. The loops take the platform's own steps as
// callables, inlined, so that a page's read may suspend inside them.
class KeyQueue {
public:
    // Queues the codes of one key: none, one, or an extended key's two.
    void push(const KeyCodes& key) {
        for (int i = 0; i < key.count; ++i) codes_.push_back(key.codes[static_cast<std::size_t>(i)]);
    }
    // The oldest code, taken off the queue; the queue must not be empty.
    int take() {
        const int code = codes_.front();
        codes_.pop_front();
        return code;
    }
    bool empty() const { return codes_.empty(); }
    std::size_t size() const { return codes_.size(); }
    // Forgets every code queued after the first `kept`.
    void keep_first(std::size_t kept) { codes_.resize(kept); }

    // A poll: whether a code waits, never waiting for one. With nothing
    // queued, `look()` takes in what the platform has; `ended()` says that
    // no key can come any more, and then EndOfInput is thrown, even to a
    // poll: a flight that only polls must not fly on blind after its input
    // has gone.
    template <typename Ended, typename Look>
    bool poll(Ended ended, Look look) {
        if (!empty()) return true;
        if (ended()) throw EndOfInput();
        look();
        if (empty() && ended()) throw EndOfInput();
        return !empty();
    }

    // A read: the oldest code queued, else EndOfInput once `ended()` says
    // no key can come, else `sleep()` (until keys may have come, taking
    // them in) and look again.
    template <typename Ended, typename Sleep>
    int read(Ended ended, Sleep sleep) {
        for (;;) {
            if (!empty()) return take();
            if (ended()) throw EndOfInput();
            sleep();
        }
    }

private:
    std::deque<int> codes_;
};

// --- The bell --------------------------------------------------------------

// The bells a renderer has to ring. The model only counts them up, so each
// renderer keeps its own tally; it rings once a frame, for any number that
// rang since the last. Bells are sounds, not cells: they ring even while a
// notice stands in for the model.
class BellTally {
public:
    // Whether a bell rang in `screen` since the last look. A screen seen
    // for the first time has rung nothing yet.
    bool rang(const Screen& screen);

private:
    const Screen* of_ = nullptr;
    long long seen_ = 0;
};

// --- The clock -------------------------------------------------------------

// Nanoseconds of a clock that never goes back.
long long monotonic_ns();

// Real time as the game counts it. A platform may hold the game still (a
// stop with Ctrl-Z, the small-window notice): that time does not count, so
// a wait goes on for what was left of it and no flight tick is cut short.
class HeldClock : public Clock {
public:
    // Waits `ms` of the game's time, then throws if the platform has asked
    // the game to end.
    void wait(int ms) final;

protected:
    // Now, in nanoseconds of a clock that never goes back.
    virtual long long now_ns() const { return monotonic_ns(); }
    // Nanoseconds the game has been held still so far.
    virtual long long held_ns() const = 0;
    // Holds the game still now, if the platform says it must stand still.
    virtual void hold() {}
    // Sleeps at most `most_ns`, acting on what wakes it (it may hold the
    // game).
    virtual void sleep(long long most_ns) = 0;
    // Throws Quit if the platform has asked the game to end.
    virtual void check_quit() const {}
};

// What a platform's session tells its clock: the time it held the game
// still, how it holds and sleeps, and whether a quit has come.
class ClockSession {
public:
    virtual long long held_ns() const = 0;
    virtual void hold() {}
    virtual void sleep_ns(long long most_ns) = 0;
    virtual void check_quit() const = 0;

protected:
    ~ClockSession() = default;
};

// The clock of a platform's session.
class SessionClock final : public HeldClock {
public:
    explicit SessionClock(ClockSession& session) : session_(session) {}

private:
    long long held_ns() const override { return session_.held_ns(); }
    void hold() override { session_.hold(); }
    void sleep(long long most_ns) override { session_.sleep_ns(most_ns); }
    void check_quit() const override { session_.check_quit(); }

    ClockSession& session_;
};

}  // namespace console
