// Terminal keys: what curses read, queued as the console's key codes.
#include <curses.h>
#include <poll.h>

#include <cerrno>

#include "console/front_end.hpp"
#include "terminal/key_bytes.hpp"
#include "terminal/terminal.hpp"

namespace console::terminal {

namespace {

// The bytes curses takes for KEY_MOUSE: the terminal's kmous, ESC [ M (an
// X10 report's head) where it has none.
const char* mouse_head() {
    const char* head = tigetstr(const_cast<char*>("kmous"));
    // Curses' own answer for a capability that is not a string.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (head == nullptr || head == reinterpret_cast<char*>(-1) || *head == '\0') return "\x1b[M";
    return head;
}

}  // namespace

struct TerminalKeys::Impl {
    // Curses reads through a pad: reading through a window would first
    // refresh it if touched, and a poll must never draw.
    WINDOW* pad = nullptr;
    KeyQueue queue;
    KeyBytes bytes{queue};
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
    // Only when the terminal has bytes: curses holds none between takes.
    pollfd p{terminal_.input_fd(), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) drain();
}

bool TerminalKeys::drop_typed(bool hung_up) {
    Impl& m = *impl_;
    const std::size_t kept = m.queue.size();
    drain();
    if (hung_up && m.queue.size() == kept) m.ended = true;
    m.queue.keep_first(kept);
    // Nor does the start of a character typed there join what comes after.
    m.bytes.forget_character();
    return !m.ended;
}

void TerminalKeys::drain() {
    Impl& m = *impl_;
    bool got = false;
    for (;;) {
        errno = 0;
        const int key = wgetch(m.pad);
        if (key == ERR) {
            // Nothing more came within curses' escape delay: an Escape that
            // ended what came is a key of its own.
            m.bytes.end_of_read();
            // Woken for input that was not there: the terminal may be gone.
            if (!got && errno != EINTR && terminal_.input_gone()) m.ended = true;
            return;
        }
        got = true;
        if (key >= 0 && key <= 0xFF) {
            m.bytes.byte(static_cast<unsigned char>(key));
        } else if (key == KEY_MOUSE) {
            // Curses took the head of a mouse report for a key (its
            // terminal's kmous); the report's bytes follow.
            m.bytes.sequence_head(mouse_head());
        } else {
            m.bytes.function_key(decode_key(key));
        }
    }
}

bool TerminalKeys::poll() {
    Impl& m = *impl_;
    // A flight polls and never waits: the queue's poll throws once the
    // terminal has gone, or it would fly on blind until some prompt read.
    return m.queue.poll([&m] { return m.ended; },
                        [this, &m] {
                            terminal_.check_quit();
                            // Curses is asked only when the terminal has
                            // bytes: every take empties curses' own buffer,
                            // so a quiet terminal means no key at all.
                            pollfd p{terminal_.input_fd(), POLLIN, 0};
                            if (::poll(&p, 1, 0) > 0) {
                                if (p.revents & POLLIN) {
                                    drain();
                                } else {
                                    m.ended = true;
                                }
                            }
                        });
}

int TerminalKeys::read() {
    Impl& m = *impl_;
    return m.queue.read([&m] { return m.ended; },
                        [this, &m] {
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
                        });
}

}  // namespace console::terminal
