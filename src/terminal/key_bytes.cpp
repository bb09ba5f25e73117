#include "terminal/key_bytes.hpp"

namespace console::terminal {

namespace {

constexpr unsigned char kEscape = 0x1B, kBell = 0x07, kDelete = 0x7F;
// The 8-bit controls that begin or end what is skipped.
constexpr unsigned char kCsi8 = 0x9B, kSs38 = 0x8F, kSt8 = 0x9C;

bool final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool parameter_byte(unsigned char b) { return b >= 0x20 && b <= 0x3F; }

}  // namespace

void KeyBytes::push(const KeyCodes& k) { queue_.push(k); }

void KeyBytes::push_escape() { push(codes_of_character(kEscape)); }

void KeyBytes::begin(State s) {
    state_ = s;
    length_ = 0;
}

void KeyBytes::forget_character() {
    shift_ = std::mbstate_t{};
    partial_ = false;
}

// Whether the byte is one of the 8-bit controls that begin or end what is
// skipped, in a locale where it is that control: one where the byte alone
// is the character of the same number (Latin-1), and no other.
bool KeyBytes::eight_bit(unsigned char b) const {
    switch (b) {
    case kSs38:
    case 0x90:  // DCS
    case 0x98:  // SOS
    case kCsi8:
    case kSt8:
    case 0x9D:  // OSC
    case 0x9E:  // PM
    case 0x9F:  // APC
        break;
    default:
        return false;
    }
    std::mbstate_t fresh{};
    wchar_t ch = 0;
    const char c = static_cast<char>(b);
    return std::mbrtowc(&ch, &c, 1, &fresh) == 1 && ch == static_cast<wchar_t>(b);
}

void KeyBytes::byte(unsigned char b) {
    // A byte that ends what it came in is taken again as what it is alone.
    while (!take(b)) {}
}

// The byte in the state it finds; false where it ended that state and is
// to be taken again.
bool KeyBytes::take(unsigned char b) {
    switch (state_) {
    case State::Ground:
        ground(b);
        return true;
    case State::Escape:
        return after_escape(b);
    case State::Csi:
    case State::Ss3:
        return in_sequence(b);
    case State::Mouse:
        if (++length_ == 3) state_ = State::Ground;
        return true;
    case State::String:
        return in_string(b);
    case State::StringEscape:
        state_ = b == '\\' ? State::Ground : State::Escape;
        return b == '\\';
    case State::StringEscapeCut:
        state_ = State::Ground;
        if (b == '\\') return true;
        push_escape();
        return false;
    }
    return true;
}

bool KeyBytes::after_escape(unsigned char b) {
    state_ = State::Ground;
    switch (b) {
    case '[':
        begin(State::Csi);
        return true;
    case 'O':
        begin(State::Ss3);
        return true;
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
        begin(State::String);
        return true;
    default:
        push_escape();
        return false;
    }
}

// A CSI or SS3 sequence: its parameters, up to its final byte.
bool KeyBytes::in_sequence(unsigned char b) {
    if (final_byte(b)) {
        // ESC [ M with no parameter: an X10 mouse report's head.
        const bool mouse = state_ == State::Csi && length_ == 0 && b == 'M';
        begin(mouse ? State::Mouse : State::Ground);
        return true;
    }
    if (parameter_byte(b) && length_ < kLongestSequence) {
        ++length_;
        return true;
    }
    state_ = State::Ground;
    return false;
}

// A string's body, up to its terminator (BEL, ST, or ESC \).
bool KeyBytes::in_string(unsigned char b) {
    if (b == kBell || (b == kSt8 && eight_bit(b))) {
        state_ = State::Ground;
        return true;
    }
    if (b == kEscape) {
        state_ = State::StringEscape;
        return true;
    }
    if (b >= 0x20 && b != kDelete && !eight_bit(b) && length_ < kLongestSequence) {
        ++length_;
        return true;
    }
    state_ = State::Ground;
    return false;
}

// A byte that cannot begin or go on a character (in UTF-8: a continuation
// byte alone, C0, C1, FE, FF, a byte that makes an overlong or surrogate
// form, anything but a continuation after a lead byte) is dropped, and so
// are the bytes of a character it cut short; the byte that cut it short
// starts afresh, so what follows arrives intact. In the C locale every
// byte above 7F is such a byte; in a Latin-1 locale every byte is a
// character. Characters the code page lacks (beyond Unicode among them,
// which the C library takes in) are no key: codes_of_character gives them none.
void KeyBytes::ground(unsigned char b) {
    if (b == kEscape) {
        forget_character();
        state_ = State::Escape;
        return;
    }
    if (eight_bit(b)) {
        forget_character();
        if (b == kCsi8) {
            begin(State::Csi);
        } else if (b == kSs38) {
            begin(State::Ss3);
        } else if (b != kSt8) {  // a terminator alone ends nothing
            begin(State::String);
        }
        return;
    }
    const char c = static_cast<char>(b);
    for (;;) {
        wchar_t ch = 0;
        const std::size_t r = std::mbrtowc(&ch, &c, 1, &shift_);
        if (r == static_cast<std::size_t>(-2)) {
            partial_ = true;
            return;
        }
        if (r != static_cast<std::size_t>(-1)) {
            partial_ = false;
            character(ch);
            return;
        }
        shift_ = std::mbstate_t{};
        if (!partial_) return;
        // The byte that cut a character short may begin the next one.
        partial_ = false;
    }
}

void KeyBytes::character(wchar_t ch) {
    // Characters are Unicode: those of code page 437 become their byte, as
    // the console delivered them.
    if (ch > 0) push(codes_of_character(static_cast<char32_t>(ch)));
}

void KeyBytes::function_key(const KeyCodes& codes) {
    if (state_ == State::Mouse) {
        // One of the report's own bytes, which curses took for a key.
        if (++length_ == 3) state_ = State::Ground;
        return;
    }
    // A key between the bytes of a character cuts it short; after an
    // Escape, the Escape was one alone.
    if (state_ == State::Escape || state_ == State::StringEscape || state_ == State::StringEscapeCut) push_escape();
    state_ = State::Ground;
    forget_character();
    push(codes);
}

void KeyBytes::sequence_head(const char* head) {
    for (; *head != '\0'; ++head) byte(static_cast<unsigned char>(*head));
}

void KeyBytes::end_of_read() {
    if (state_ == State::Escape) {
        state_ = State::Ground;
        push_escape();
    } else if (state_ == State::StringEscape) {
        state_ = State::StringEscapeCut;
    }
}

}  // namespace console::terminal
