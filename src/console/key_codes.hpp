#pragma once
// One key press as the game's key codes, the same on every front end: each
// turns its platform's keys into these, exactly as the console delivered
// them.
#include <array>

#include "console/seams.hpp"

namespace console {

// None, one code, or an extended key's prefix 224 and its own code.
struct KeyCodes {
    std::array<int, 2> codes{};
    int count = 0;

    static KeyCodes one(int code) { return {{code, 0}, 1}; }
    static KeyCodes extended(int code) { return {{kKeyPrefix, code}, 2}; }
};

// A typed character (a Unicode code point) as the console gave it: Enter
// for a line end, Backspace for DEL and BS, ASCII as itself, and beyond
// ASCII the code-page byte whose glyph it is (an n with tilde is 164).
// Nothing for NUL, which would read as the prefix of a two-code key, nor
// for a character the code page does not have.
KeyCodes codes_of_character(char32_t ch);

}  // namespace console
