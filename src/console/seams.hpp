#pragma once
// The three seams under the screen model. The program composes them: the
// real game shows the model in curses, reads terminal keys and sleeps; the
// tests show nothing, script the keys and only count the milliseconds.
#include <stdexcept>

namespace console {

class Screen;

// Key codes as the game knows them: an arrow arrives as two codes, the
// prefix 224 and then 75 (left), 77 (right), 72 (up) or 80 (down), and so
// do Page Up (224 73) and Page Down (224 81); Enter is 13, Backspace 8;
// letters and digits are themselves, and the letters of code page 437
// beyond ASCII its bytes (164 for n with tilde).
inline constexpr int kKeyPrefix = 224;
inline constexpr int kKeyLeft = 75;
inline constexpr int kKeyRight = 77;
inline constexpr int kKeyUp = 72;
inline constexpr int kKeyDown = 80;
inline constexpr int kKeyPageUp = 73;
inline constexpr int kKeyPageDown = 81;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;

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
    // The next key code, waiting for one; throws EndOfInput if none can come.
    virtual int read() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void wait(int ms) = 0;
};

}  // namespace console
