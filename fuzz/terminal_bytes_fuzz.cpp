// The terminal's raw input path on any bytes: what a terminal sends goes
// through curses, with keypad on as in play, and the game's own key source
// (TerminalKeys), which skips what the terminal sends by itself (escape
// sequences, strings, mouse reports) and puts the characters together in the
// locale's encoding; the key codes that come out are what the game reads.
//
// The bytes come in reads, cut where the input says, as a terminal's bytes
// come with pauses between them: a sequence may be cut by the escape delay,
// and an Escape may end a read. The codes must be exactly those of an
// independent decoding (Expected): curses' keys taken as curses takes them
// (its own table of key strings, key_defined, within one read), the rest of
// each read as bytes, skipped, or put together into characters. And
// whatever came before, what follows arrives: a last read of
// "\x18\x18\x18~#" ends anything left open (a control byte ends a sequence
// or string, three bytes end a mouse report), and the codes end with "~#".
//
// The input: one byte that picks the locale (UTF-8, C, or Latin-1 when the
// build could make one, VOLTARA_FUZZ_LOCPATH) and the terminal (xterm, whose
// mouse key is ESC [ <, or screen, whose mouse key is ESC [ M); one byte
// whose low three bits say how many cuts there are, each cut one byte after
// it, the length of a read; and then what the terminal sends.
#include <curses.h>
#include <locale.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/key_codes.hpp"
#include "terminal/key_bytes.hpp"
#include "terminal/terminal.hpp"
#include "utf8.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

enum class Encoding { Utf8, Ascii, Latin1 };

struct Locale {
    locale_t locale;
    Encoding encoding;
};

// A curses screen reading the pipe that each input is written to; its
// output goes nowhere.
struct Screen {
    int pipe_fds[2] = {-1, -1};
    SCREEN* term = nullptr;
    std::string mouse_head;  // its terminal's kmous
    std::unique_ptr<console::terminal::CursesRenderer> renderer;
    std::unique_ptr<console::terminal::Terminal> terminal;
};

struct Rig {
    std::vector<Locale> locales;
    Screen screens[2];
};

void add_locale(Rig& rig, const char* name, Encoding encoding) {
    const locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (l != static_cast<locale_t>(nullptr)) rig.locales.push_back({l, encoding});
}

void open_screen(Screen& s, const char* type) {
    check(pipe(s.pipe_fds) == 0);
    std::FILE* in = fdopen(s.pipe_fds[0], "r");
    std::FILE* out = std::fopen("/dev/null", "w");
    check(in != nullptr && out != nullptr);
    s.term = newterm(type, out, in);
    check(s.term != nullptr);
    // On a real terminal (8 bits, no stripping) curses takes the eighth
    // bit by itself; a pipe has no such settings to read.
    meta(stdscr, TRUE);
    // Every byte of a read is in the pipe before curses reads it: waiting
    // for the rest of a sequence would change nothing.
    set_escdelay(0);
    const char* head = tigetstr(const_cast<char*>("kmous"));
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    check(head != nullptr && head != reinterpret_cast<char*>(-1));
    s.mouse_head = head;
    s.renderer =
        std::make_unique<console::terminal::CursesRenderer>(s.term, fileno(out), console::terminal::Glyphs::Unicode);
    s.terminal = std::make_unique<console::terminal::Terminal>(*s.renderer, s.pipe_fds[0], fileno(out));
}

Rig& rig() {
    static Rig* r = [] {
        auto* made = new Rig;
        add_locale(*made, "C.UTF-8", Encoding::Utf8);
        add_locale(*made, "C", Encoding::Ascii);
#ifdef VOLTARA_FUZZ_LOCPATH
        // glibc keeps, unreferenced, the search path it made of LOCPATH.
        __lsan_disable();
        setenv("LOCPATH", VOLTARA_FUZZ_LOCPATH, 1);
        add_locale(*made, "es_ES.ISO-8859-1", Encoding::Latin1);
        unsetenv("LOCPATH");
        __lsan_enable();
#endif
        check(!made->locales.empty());
        open_screen(made->screens[0], "xterm");
        open_screen(made->screens[1], "screen");
        return made;
    }();
    return *r;
}

void put(std::vector<int>& out, const console::KeyCodes& k) {
    for (int i = 0; i < k.count; ++i) out.push_back(k.codes[static_cast<std::size_t>(i)]);
}

void put_char(std::vector<int>& out, char32_t ch) { put(out, console::codes_of_character(ch)); }

// The codes of bytes that are text, decoded independently of the game.
void put_text(std::vector<int>& out, const std::vector<std::uint8_t>& text, Encoding encoding) {
    const std::uint8_t* s = text.data();
    const std::size_t n = text.size();
    for (std::size_t at = 0; at < n;) {
        if (encoding == Encoding::Latin1) {
            put_char(out, s[at++]);
        } else if (encoding == Encoding::Ascii) {
            if (s[at] < 0x80) put_char(out, s[at]);
            ++at;
        } else {
            char32_t ch = 0;
            const std::size_t len = fuzz::utf8_length(s + at, n - at, ch);
            // A byte of no character goes alone; the next starts afresh.
            if (len == 0) {
                ++at;
                continue;
            }
            put_char(out, ch);
            at += len;
        }
    }
}

// What curses hands over: a byte, or a key it decoded; and whether it is
// the last of its read.
struct Token {
    int key;  // 0: a byte
    std::uint8_t byte;
    bool last;
};

// One read as curses takes it: from each byte, bytes are taken while they
// begin one of its keys' strings; a whole key string is that key, and a run
// that is none (or that the read cut short: the escape delay passed) gives
// its first byte alone, and the next byte starts afresh. Its mouse key
// stands for the mouse key's bytes, as the game takes it.
void curses_tokens(std::vector<Token>& out, const std::uint8_t* s, std::size_t n, const std::string& mouse_head) {
    std::vector<Token> read;
    for (std::size_t at = 0; at < n;) {
        int key = 0;
        std::size_t len = 1;
        std::string run;
        for (std::size_t end = at; end < n && s[end] != 0; ++end) {
            run.push_back(static_cast<char>(s[end]));
            const int found = key_defined(run.c_str());
            if (found > 0) {
                key = found;
                len = run.size();
            }
            if (found != -1) break;
        }
        if (key == KEY_MOUSE) {
            for (const char b : mouse_head) read.push_back({0, static_cast<std::uint8_t>(b), false});
        } else {
            read.push_back({key, key != 0 ? std::uint8_t{0} : s[at], false});
        }
        at += len;
    }
    if (!read.empty()) read.back().last = true;
    out.insert(out.end(), read.begin(), read.end());
}

// The independent decoder: what the terminal sent by itself skipped, the
// rest as the game's codes.
class Expected {
public:
    Expected(const std::vector<Token>& t, Encoding encoding) : t_(t), encoding_(encoding) {}

    std::vector<int> codes() {
        for (std::size_t i = 0; i < t_.size();) {
            const Token& t = t_[i];
            if (t.key != 0) {
                text_done();
                put(out_, console::terminal::decode_key(t.key));
                ++i;
            } else if (t.byte == 0x1B) {
                text_done();
                i = escape(i);
            } else if (eight_bit(t.byte)) {
                text_done();
                if (t.byte == 0x9B || t.byte == 0x8F) {
                    i = parameters(i + 1, t.byte == 0x9B);
                } else if (t.byte == 0x9C) {
                    ++i;
                } else {
                    i = string_body(i + 1);
                }
            } else {
                text_.push_back(t.byte);
                ++i;
            }
        }
        text_done();
        return out_;
    }

private:
    static constexpr int kBound = console::terminal::KeyBytes::kLongestSequence;

    bool is_byte(std::size_t i, std::uint8_t b) const { return i < t_.size() && t_[i].key == 0 && t_[i].byte == b; }

    bool eight_bit(std::uint8_t b) const {
        if (encoding_ != Encoding::Latin1) return false;
        return b == 0x8F || b == 0x90 || b == 0x98 || (b >= 0x9B && b <= 0x9F);
    }

    void text_done() {
        put_text(out_, text_, encoding_);
        text_.clear();
    }

    // An Escape at i: returns where what follows it starts.
    std::size_t escape(std::size_t i) {
        const std::size_t next = i + 1;
        if (t_[i].last || next == t_.size() || t_[next].key != 0) {
            out_.push_back(27);  // alone: the end of its read, or a key after it
            return next;
        }
        switch (t_[next].byte) {
        case '[':
            return parameters(next + 1, true);
        case 'O':
            return parameters(next + 1, false);
        case ']':
        case 'P':
        case '_':
        case '^':
        case 'X':
            return string_body(next + 1);
        default:
            out_.push_back(27);
            return next;
        }
    }

    // The parameters and final byte of a CSI or SS3 sequence from i.
    std::size_t parameters(std::size_t i, bool csi) {
        for (int n = 0; i < t_.size(); ++i, ++n) {
            const Token& t = t_[i];
            if (t.key != 0) return i;
            if (t.byte >= 0x40 && t.byte <= 0x7E) {
                // An X10 mouse report: three more of whatever came.
                if (csi && n == 0 && t.byte == 'M') return std::min(i + 4, t_.size());
                return i + 1;
            }
            if (t.byte < 0x20 || t.byte > 0x3F || n == kBound) return i;
        }
        return i;
    }

    // A string's body and terminator from i.
    std::size_t string_body(std::size_t i) {
        for (int n = 0; i < t_.size(); ++i) {
            const Token& t = t_[i];
            if (t.key != 0) return i;
            if (t.byte == 0x07 || (t.byte == 0x9C && eight_bit(t.byte))) return i + 1;
            if (t.byte == 0x1B) {
                if (is_byte(i + 1, '\\')) return i + 2;  // ST, even across reads
                if (t.last && i + 1 < t_.size()) {
                    // An Escape that ended its read, then no ST: it was alone.
                    out_.push_back(27);
                    return i + 1;
                }
                // The string ends here; the Escape is what it is outside.
                // At the very end of all, it waits for what comes next.
                return i + 1 == t_.size() ? i + 1 : i;
            }
            if (t.byte < 0x20 || t.byte == 0x7F || eight_bit(t.byte) || n == kBound) return i;
            ++n;
        }
        return i;
    }

    const std::vector<Token>& t_;
    Encoding encoding_;
    std::vector<int> out_;
    std::vector<std::uint8_t> text_;
};

void write_all(int fd, const std::uint8_t* s, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, s, n);
        check(w > 0);
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every read fits in the pipe, so that nothing here waits.
    if (size < 2 || size > 16384) return 0;
    Rig& r = rig();
    const std::size_t kinds = r.locales.size();
    const Locale& locale = r.locales[data[0] % kinds];
    Screen& screen = r.screens[(data[0] / kinds) % 2];
    const std::size_t cuts = data[1] % 8;
    if (size < 2 + cuts) return 0;
    const std::uint8_t* lengths = data + 2;
    const std::uint8_t* sent = data + 2 + cuts;
    std::size_t left = size - 2 - cuts;

    // The reads: each cut's length, then the rest, then the tail.
    std::vector<std::pair<const std::uint8_t*, std::size_t>> reads;
    for (std::size_t c = 0; c < cuts; ++c) {
        const std::size_t n = std::min<std::size_t>(lengths[c], left);
        reads.emplace_back(sent, n);
        sent += n;
        left -= n;
    }
    reads.emplace_back(sent, left);
    static constexpr std::uint8_t kTail[] = {0x18, 0x18, 0x18, '~', '#'};
    reads.emplace_back(kTail, sizeof kTail);

    set_term(screen.term);
    uselocale(locale.locale);
    std::vector<int> codes;
    std::vector<Token> tokens;
    {
        console::terminal::TerminalKeys keys(*screen.terminal);
        for (const auto& [bytes, n] : reads) {
            if (n == 0) continue;
            curses_tokens(tokens, bytes, n, screen.mouse_head);
            write_all(screen.pipe_fds[1], bytes, n);
            while (keys.poll()) codes.push_back(keys.read());
        }
    }
    uselocale(LC_GLOBAL_LOCALE);

    // Codes the console delivered: a byte, and 0 only as the prefix of F1
    // to F10 (59 to 68); what came last came through; and the codes the
    // independent decoder expects.
    const std::vector<int> expected = Expected(tokens, locale.encoding).codes();
    bool ok = codes.size() >= 2 && codes[codes.size() - 2] == '~' && codes.back() == '#' && codes == expected;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == console::kKeyFunctionPrefix) {
            ok = ok && i + 1 < codes.size() && codes[i + 1] >= console::kKeyF1 && codes[i + 1] <= console::kKeyF1 + 9;
            ++i;
        } else {
            ok = ok && codes[i] > 0 && codes[i] <= 255;
        }
    }
    if (!ok) {
        // What differs, for whoever reads the crash.
        std::fprintf(stderr, "codes:   ");
        for (const int c : codes) std::fprintf(stderr, " %d", c);
        std::fprintf(stderr, "\nexpected:");
        for (const int c : expected) std::fprintf(stderr, " %d", c);
        std::fprintf(stderr, "\ntokens:  ");
        for (const Token& t : tokens) {
            std::fprintf(stderr, t.key != 0 ? " K%d%s" : " %02x%s", t.key != 0 ? t.key : t.byte, t.last ? "|" : "");
        }
        std::fprintf(stderr, "\n");
        std::abort();
    }
    return 0;
}
