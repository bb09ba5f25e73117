// Terminal keys: curses' keys turned into the console's key codes.
#include <curses.h>
#include <poll.h>

#include <cerrno>
#include <cwchar>
#include <deque>

#include "console/key_codes.hpp"
#include "terminal/terminal.hpp"

namespace console {

namespace {

// Curses' keys of the console's named keys.
constexpr KeyName<int> kFunctionKeys[] = {
    {KEY_LEFT, Key::Left}, {KEY_RIGHT, Key::Right}, {KEY_UP, Key::Up},        {KEY_DOWN, Key::Down},
    {KEY_HOME, Key::Home}, {KEY_END, Key::End},     {KEY_PPAGE, Key::PageUp}, {KEY_NPAGE, Key::PageDown},
    {KEY_IC, Key::Insert}, {KEY_DC, Key::Delete},   {KEY_ENTER, Key::Enter},  {KEY_BACKSPACE, Key::Backspace},
};

}  // namespace

KeyCodes decode_key(int key, bool function_key) {
    if (function_key) {
        const std::optional<Key> named = key_named(kFunctionKeys, key);
        return named ? codes_of(*named) : KeyCodes{};
    }
    // Characters are Unicode: those of code page 437 become their byte, as
    // the console delivered them.
    if (key <= 0) return {};
    return codes_of_character(static_cast<char32_t>(key));
}

struct TerminalKeys::Impl {
    // Curses reads through a pad: reading through a window would first
    // refresh it if touched, and a poll must never draw.
    WINDOW* pad = nullptr;
    std::deque<int> queue;
    bool ended = false;

    // Characters are put together from curses' bytes here, in the locale's
    // encoding, rather than by curses' own wide read: that one takes a byte
    // that is no character, and the bytes after it, for nothing at all.
    std::mbstate_t shift{};
    bool partial = false;  // some bytes of a character have come

    // An escape sequence curses does not know arrives byte by byte in one
    // burst (one drain); none of it is a key of the game, and its printable
    // bytes must not turn into text at a number prompt.
    enum class Seq { None, Escape, Csi, Ss3 } seq = Seq::None;

    void byte(unsigned char b);
    void character(wchar_t ch);
    void function_key(int key);
    void push(const KeyCodes& k) {
        for (int i = 0; i < k.count; ++i) queue.push_back(k.codes[static_cast<std::size_t>(i)]);
    }
};

// A byte that cannot begin or go on a character (in UTF-8: a continuation
// byte alone, C0, C1, FE, FF, a byte that makes an overlong or surrogate
// form, anything but a continuation after a lead byte) is dropped, and so
// are the bytes of a character it cut short; the byte that cut it short
// starts afresh, so what follows arrives intact. In the C locale every
// byte above 7F is such a byte; in a Latin-1 locale every byte is a
// character. Characters the code page lacks (beyond Unicode among them,
// which the C library takes in) are no key: decode_key gives them none.
void TerminalKeys::Impl::byte(unsigned char b) {
    const char c = static_cast<char>(b);
    for (;;) {
        wchar_t ch = 0;
        const std::size_t r = std::mbrtowc(&ch, &c, 1, &shift);
        if (r == static_cast<std::size_t>(-2)) {
            partial = true;
            return;
        }
        if (r != static_cast<std::size_t>(-1)) {
            partial = false;
            character(ch);
            return;
        }
        shift = std::mbstate_t{};
        if (!partial) return;
        // The byte that cut a character short may begin the next one.
        partial = false;
    }
}

void TerminalKeys::Impl::character(wchar_t ch) {
    if (seq == Seq::Escape && (ch == '[' || ch == 'O')) {
        queue.pop_back();  // the Escape was the sequence's start
        seq = ch == '[' ? Seq::Csi : Seq::Ss3;
        return;
    }
    if (seq == Seq::Csi) {
        if (ch >= 0x40 && ch <= 0x7E) seq = Seq::None;
        return;
    }
    if (seq == Seq::Ss3) {
        seq = Seq::None;
        return;
    }
    seq = ch == 27 ? Seq::Escape : Seq::None;
    push(decode_key(static_cast<int>(ch), false));
}

void TerminalKeys::Impl::function_key(int key) {
    // A key between the bytes of a character cuts it short.
    shift = std::mbstate_t{};
    partial = false;
    seq = Seq::None;
    push(decode_key(key, true));
}

TerminalKeys::TerminalKeys(Terminal& terminal) : impl_(std::make_unique<Impl>()), terminal_(terminal) {
    impl_->pad = newpad(1, 1);
    keypad(impl_->pad, TRUE);
    nodelay(impl_->pad, TRUE);
    terminal_.typed_keys({[this] { keep_typed(); }, [this](bool hung_up) { return drop_typed(hung_up); }});
}

TerminalKeys::~TerminalKeys() {
    terminal_.typed_keys({});
    if (impl_->pad) delwin(impl_->pad);
}

void TerminalKeys::keep_typed() {
    // Only when the terminal has bytes: curses holds none between takes.
    pollfd p{terminal_.input_fd(), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) drain();
}

bool TerminalKeys::drop_typed(bool hung_up) {
    Impl& m = *impl_;
    const std::size_t kept = m.queue.size();
    drain();
    if (hung_up && m.queue.size() == kept) m.ended = true;
    m.queue.resize(kept);
    // Nor does the start of a character typed there join what comes after.
    m.shift = std::mbstate_t{};
    m.partial = false;
    return !m.ended;
}

void TerminalKeys::drain() {
    Impl& m = *impl_;
    bool got = false;
    m.seq = Impl::Seq::None;
    for (;;) {
        errno = 0;
        const int key = wgetch(m.pad);
        if (key == ERR) {
            // Woken for input that was not there: the terminal may be gone.
            if (!got && errno != EINTR && terminal_.input_gone()) m.ended = true;
            return;
        }
        got = true;
        if (key >= 0 && key <= 0xFF) {
            m.byte(static_cast<unsigned char>(key));
        } else {
            m.function_key(key);
        }
    }
}

bool TerminalKeys::poll() {
    Impl& m = *impl_;
    if (!m.queue.empty()) return true;
    // A flight polls and never waits: without this it would fly on blind
    // after its terminal has gone, until some prompt read again.
    if (m.ended) throw EndOfInput();
    terminal_.check_quit();
    // Curses is asked only when the terminal has bytes: every take empties
    // curses' own buffer, so a quiet terminal means no key at all.
    pollfd p{terminal_.input_fd(), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) {
        if (p.revents & POLLIN) {
            drain();
        } else {
            m.ended = true;
        }
    }
    if (m.queue.empty() && m.ended) throw EndOfInput();
    return !m.queue.empty();
}

int TerminalKeys::read() {
    Impl& m = *impl_;
    for (;;) {
        if (!m.queue.empty()) {
            const int code = m.queue.front();
            m.queue.pop_front();
            return code;
        }
        if (m.ended) throw EndOfInput();
        switch (terminal_.sleep(Terminal::kForever, true)) {
        case Terminal::Wake::Input:
            drain();
            break;
        case Terminal::Wake::Hangup:
            drain();
            if (m.queue.empty()) m.ended = true;
            break;
        case Terminal::Wake::Timeout:
        case Terminal::Wake::Signal:
            break;
        }
    }
}

}  // namespace console
