#pragma once
// Keys put together from the bytes a terminal sends: characters in the
// locale's encoding, what the terminal sends by itself skipped, and the
// console's codes out. No curses here, so that what only decodes keys
// (tests, fuzz targets) builds without the front end.
//
// A terminal sends more than keys: answers to queries, mouse reports left on
// by an earlier program, strings. None of it is a key of the game, and no
// byte of it may turn into text at a number prompt. What is skipped whole:
// - a CSI sequence (ESC [, parameters 0x20-0x3F, one final byte 0x40-0x7E,
//   "@" included) and an SS3 one (ESC O, the same form), where curses knows
//   no key for it;
// - an X10 mouse report, ESC [ M and three raw bytes of any value (bytes
//   above 0x7F that make no character of the locale among them): counted
//   as bytes, not characters;
// - OSC (ESC ]), DCS (ESC P), APC (ESC _), PM (ESC ^) and SOS (ESC X)
//   strings, up to their terminator, BEL or ST (ESC \).
// Escape sequences and terminators are ASCII, so they are told apart here,
// byte by byte, before the bytes are put together into characters: in UTF-8
// no byte of a character is ASCII.
//
// Their 8-bit forms (CSI 9B, SS3 8F, DCS 90, SOS 98, ST 9C, OSC 9D, PM 9E,
// APC 9F) count only in a locale where that byte, alone, is that C1
// control, as in Latin-1. In UTF-8 such a byte is a piece of a character
// (9C in "Ü"), and in the C locale it is most likely a piece of the UTF-8
// character of a terminal the locale does not describe: there it is a byte
// of no character, dropped, and what follows counts (a terminal sends
// 8-bit controls only when told to, which the game never does).
//
// A lone Escape stays a key, and that is what a pause tells apart: an
// Escape that ends a read (curses waited its escape delay and nothing came)
// is the Escape key, and what comes after the pause starts afresh ("O2" is
// text). Once the byte after the Escape has come in the same read, the
// sequence is known, and a pause within it (the escape delay cutting a
// terminal's answer in two) does not end it: its tail, in the next read, is
// skipped. An Escape inside a string ends it: with "\" after it, even in the
// next read, it is the terminator ST; with anything else after it in the
// same read it begins a sequence as any Escape does; at the end of a read,
// with anything but "\" next, it was a lone Escape, and the key arrives
// with that next byte.
//
// Bounds, so that a sequence that never ends does not take all that
// follows: a sequence or string whose body (what comes between its
// introducer and its final byte or terminator) would pass kLongestSequence
// bytes is given up, and the byte past the bound and what follows count
// again. Inside a CSI or SS3 sequence a byte that is neither a parameter
// nor a final byte (a control, a byte above 0x7F), and inside a string a
// control other than its terminators (C0, DEL, an 8-bit control where
// those count), ends it and is taken afresh: an Escape begins anew, the
// rest counts as itself. No terminal puts them there; they come after a
// stray Alt+[ or Alt+] typed, whose sequence then takes the keys after it
// only up to the next control key (Enter, Backspace). A key curses decoded
// ends a sequence too, but in a mouse report, where it stands for one of
// the report's bytes (curses reads DEL, a coordinate of 94, as Backspace).
#include <cwchar>

#include "console/front_end.hpp"
#include "console/key_codes.hpp"

namespace console::terminal {

class KeyBytes {
public:
    static constexpr int kLongestSequence = 4096;

    explicit KeyBytes(KeyQueue& queue) : queue_(queue) {}

    // One byte curses read as no key of its own.
    void byte(unsigned char b);
    // A key curses decoded: it cuts short a character or sequence begun.
    void function_key(const KeyCodes& codes);
    // The bytes that curses took as a key of its own that only begins a
    // sequence (its terminal's mouse key, kmous: ESC [ M, or ESC [ < of an
    // SGR report): the rest of it follows as bytes, to be skipped.
    void sequence_head(const char* head);
    // The end of one read: nothing more was there. An Escape that ends it
    // is the Escape key.
    void end_of_read();
    // Forgets a character begun: its bytes were dropped.
    void forget_character();

private:
    enum class State {
        Ground,
        Escape,           // an Escape, and nothing yet after it
        Csi,              // ESC [ and its parameters
        Ss3,              // ESC O and its parameters
        Mouse,            // the raw bytes of an X10 mouse report
        String,           // the body of an OSC, DCS, APC, PM or SOS string
        StringEscape,     // an Escape in a string
        StringEscapeCut,  // an Escape in a string that ended its read
    };

    bool take(unsigned char b);
    bool after_escape(unsigned char b);
    bool in_sequence(unsigned char b);
    bool in_string(unsigned char b);
    void ground(unsigned char b);
    void character(wchar_t ch);
    void push(const KeyCodes& k);
    void push_escape();
    void begin(State s);
    bool eight_bit(unsigned char b) const;

    KeyQueue& queue_;
    // Characters are put together here, in the locale's encoding, rather
    // than by curses' own wide read: that one takes a byte that is no
    // character, and the bytes after it, for nothing at all.
    std::mbstate_t shift_{};
    bool partial_ = false;  // some bytes of a character have come
    State state_ = State::Ground;
    int length_ = 0;  // bytes of the sequence since its introducer
};

}  // namespace console::terminal
