#pragma once
// The three seams under the screen model. The program composes them: the
// real game shows the model in curses, reads terminal keys and sleeps; the
// tests show nothing, script the keys and only count the milliseconds.
#include <stdexcept>

#include "console/key_codes.hpp"

namespace console {

class Screen;

// Thrown by a blocking read when no key can ever come (the terminal is gone,
// standard input closed, a test script ran out). The game ends cleanly on it
// instead of redrawing its menus for ever.
struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("end of input") {}
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Shows the model; called before every wait and every blocking read.
    virtual void render(const Screen& screen) = 0;
};

class KeySource {
public:
    virtual ~KeySource() = default;
    // Whether a key code is waiting; never waits.
    virtual bool poll() = 0;
    // The next key code (key_codes.hpp), waiting for one; throws EndOfInput
    // if none can come.
    virtual int read() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void wait(int ms) = 0;
};

}  // namespace console
