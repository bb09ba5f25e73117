// Terminal keys: curses' keys turned into the console's key codes.
#include <curses.h>
#include <poll.h>

#include <cerrno>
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

// After this many reads in a row that find input ready but no key, the
// input has ended (a closed or vanished terminal reads nothing for ever).
constexpr int kMaxEmptyReads = 3;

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
    int empty_reads = 0;
    bool ended = false;
};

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
    // Only when the terminal has bytes: a take that finds none counts
    // towards deciding that the input has ended.
    pollfd p{terminal_.input_fd(), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) drain();
}

bool TerminalKeys::drop_typed(bool hung_up) {
    Impl& m = *impl_;
    const std::size_t kept = m.queue.size();
    drain();
    if (hung_up && m.queue.size() == kept) m.ended = true;
    m.queue.resize(kept);
    return !m.ended;
}

void TerminalKeys::drain() {
    Impl& m = *impl_;
    bool got = false;
    // An escape sequence curses does not know arrives here byte by byte in
    // one burst; none of it is a key of the game, and its printable bytes
    // must not turn into text at a number prompt.
    enum class Seq { None, Escape, Csi, Ss3 } seq = Seq::None;
    for (;;) {
        wint_t ch = 0;
        errno = 0;
        const int r = wget_wch(m.pad, &ch);
        if (r == ERR) {
            if (!got && errno != EINTR && ++m.empty_reads >= kMaxEmptyReads) m.ended = true;
            return;
        }
        got = true;
        m.empty_reads = 0;
        const bool function_key = r == KEY_CODE_YES;
        if (!function_key) {
            if (seq == Seq::Escape && (ch == '[' || ch == 'O')) {
                m.queue.pop_back();  // the Escape was the sequence's start
                seq = ch == '[' ? Seq::Csi : Seq::Ss3;
                continue;
            }
            if (seq == Seq::Csi) {
                if (ch >= 0x40 && ch <= 0x7E) seq = Seq::None;
                continue;
            }
            if (seq == Seq::Ss3) {
                seq = Seq::None;
                continue;
            }
        }
        seq = !function_key && ch == 27 ? Seq::Escape : Seq::None;
        const KeyCodes k = decode_key(static_cast<int>(ch), function_key);
        for (int i = 0; i < k.count; ++i) m.queue.push_back(k.codes[static_cast<std::size_t>(i)]);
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
