#pragma once
// Back ends without a terminal: scripted keys and a clock that only counts.
// With them a whole campaign runs in milliseconds while the clock still adds
// up the game's own time.
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "console/operations.hpp"
#include "console/seams.hpp"

namespace console {

class ScriptedKeys : public KeySource {
public:
    // Consulted by a poll that finds the queue empty: a pilot that presses
    // keys during a flight. No pilot, or no key from it, means "no key".
    std::function<std::optional<int>()> pilot;
    // Called when a blocking read finds the queue empty: a test can look at
    // the screen and type its reply. If the queue is still empty afterwards,
    // the input has ended.
    std::function<void()> on_block;

    bool poll() override;
    int read() override;

    void press(int code) { queue_.push_back(code); }
    // Text as typed: '\n' is Enter.
    void type(std::string_view text);
    void left() { press(kKeyPrefix), press(kKeyLeft); }
    void right() { press(kKeyPrefix), press(kKeyRight); }
    std::size_t pending() const { return queue_.size(); }
    void clear() { queue_.clear(); }

private:
    std::deque<int> queue_;
};

class VirtualClock : public Clock {
public:
    void wait(int ms) override { elapsed_ms += ms; }
    long long elapsed_ms = 0;
};

// A whole console for a test: an 80x25 model, scripted keys, virtual time,
// installed as the game's console for the fixture's lifetime.
struct HeadlessConsole {
    explicit HeadlessConsole(int rows = kRowsDefault) : screen(rows) { install({&screen, nullptr, &keys, &clock}); }
    Screen screen;
    ScriptedKeys keys;
    VirtualClock clock;
};

}  // namespace console
