#include "terminal/key_bytes.hpp"

namespace console::terminal {

void KeyBytes::push(const KeyCodes& k) {
    for (int i = 0; i < k.count; ++i) queue_.push_back(k.codes[static_cast<std::size_t>(i)]);
}

void KeyBytes::forget_character() {
    shift_ = std::mbstate_t{};
    partial_ = false;
}

// A byte that cannot begin or go on a character (in UTF-8: a continuation
// byte alone, C0, C1, FE, FF, a byte that makes an overlong or surrogate
// form, anything but a continuation after a lead byte) is dropped, and so
// are the bytes of a character it cut short; the byte that cut it short
// starts afresh, so what follows arrives intact. In the C locale every
// byte above 7F is such a byte; in a Latin-1 locale every byte is a
// character. Characters the code page lacks (beyond Unicode among them,
// which the C library takes in) are no key: decode_key gives them none.
void KeyBytes::byte(unsigned char b) {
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
    if (seq_ == Seq::Escape && (ch == '[' || ch == 'O')) {
        queue_.pop_back();  // the Escape was the sequence's start
        seq_ = ch == '[' ? Seq::Csi : Seq::Ss3;
        return;
    }
    if (seq_ == Seq::Csi) {
        if (ch >= 0x40 && ch <= 0x7E) seq_ = Seq::None;
        return;
    }
    if (seq_ == Seq::Ss3) {
        seq_ = Seq::None;
        return;
    }
    seq_ = ch == 27 ? Seq::Escape : Seq::None;
    // Characters are Unicode: those of code page 437 become their byte, as
    // the console delivered them.
    if (ch > 0) push(codes_of_character(static_cast<char32_t>(ch)));
}

void KeyBytes::function_key(const KeyCodes& codes) {
    // A key between the bytes of a character cuts it short.
    forget_character();
    seq_ = Seq::None;
    push(codes);
}

}  // namespace console::terminal
