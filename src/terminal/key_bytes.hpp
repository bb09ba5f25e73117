#pragma once
// Keys put together from the bytes a terminal sends: characters in the
// locale's encoding, escape sequences curses does not know skipped, and the
// console's codes out. No curses here, so that what only decodes keys
// (tests, fuzz targets) builds without the front end.
#include <cwchar>
#include <deque>

#include "console/key_codes.hpp"

namespace console::terminal {

class KeyBytes {
public:
    explicit KeyBytes(std::deque<int>& queue) : queue_(queue) {}

    // One byte curses read as no key of its own.
    void byte(unsigned char b);
    // A key curses decoded: it cuts short a character or sequence begun.
    void function_key(const KeyCodes& codes);
    // A new burst of input: a sequence does not run on into it.
    void burst() { seq_ = Seq::None; }
    // Forgets a character begun: its bytes were dropped.
    void forget_character();

private:
    void character(wchar_t ch);
    void push(const KeyCodes& k);

    std::deque<int>& queue_;
    // Characters are put together here, in the locale's encoding, rather
    // than by curses' own wide read: that one takes a byte that is no
    // character, and the bytes after it, for nothing at all.
    std::mbstate_t shift_{};
    bool partial_ = false;  // some bytes of a character have come
    // An escape sequence curses does not know arrives byte by byte in one
    // burst (one drain); none of it is a key of the game, and its printable
    // bytes must not turn into text at a number prompt.
    enum class Seq { None, Escape, Csi, Ss3 } seq_ = Seq::None;
};

}  // namespace console::terminal
