// The terminal's raw input path on any bytes: what a terminal sends goes
// through curses, with keypad on as in play, and the game's own key source
// (TerminalKeys), which puts the characters together in the locale's
// encoding; the key codes that come out are what the game reads. Whatever
// came before, the bytes that follow must arrive: the input ends with "~~#",
// and the codes end with "~#" (the first "~" may close an escape sequence
// left open). Without an Escape, no key sequence can begin, and the codes
// must be exactly those of an independent decoding: every well-formed
// character as the console's code, every byte of no character dropped.
//
// The first byte picks the locale: UTF-8, C, or Latin-1 when the build could
// make one (VOLTARA_FUZZ_LOCPATH). The rest is what the terminal sends.
#include <curses.h>
#include <locale.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "console/key_codes.hpp"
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

struct Rig {
    int pipe_fds[2] = {-1, -1};
    SCREEN* term = nullptr;
    std::unique_ptr<console::terminal::CursesRenderer> renderer;
    std::unique_ptr<console::terminal::Terminal> terminal;
    std::vector<Locale> locales;
};

void add_locale(Rig& rig, const char* name, Encoding encoding) {
    const locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (l != static_cast<locale_t>(nullptr)) rig.locales.push_back({l, encoding});
}

// One curses screen for the whole run, reading the pipe that each input is
// written to; its output goes nowhere.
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
        check(pipe(made->pipe_fds) == 0);
        std::FILE* in = fdopen(made->pipe_fds[0], "r");
        std::FILE* out = std::fopen("/dev/null", "w");
        check(in != nullptr && out != nullptr);
        made->term = newterm("xterm", out, in);
        check(made->term != nullptr);
        // On a real terminal (8 bits, no stripping) curses takes the eighth
        // bit by itself; a pipe has no such settings to read.
        meta(stdscr, TRUE);
        // Every byte is in the pipe before the first read: waiting for the
        // rest of a sequence would change nothing.
        set_escdelay(0);
        made->renderer = std::make_unique<console::terminal::CursesRenderer>(made->term, fileno(out),
                                                                             console::terminal::Glyphs::Unicode);
        made->terminal = std::make_unique<console::terminal::Terminal>(*made->renderer, made->pipe_fds[0]);
        return made;
    }();
    return *r;
}

void put_char(std::vector<int>& out, char32_t ch) {
    const console::KeyCodes k = console::codes_of_character(ch);
    for (int i = 0; i < k.count; ++i) out.push_back(k.codes[static_cast<std::size_t>(i)]);
}

// The codes of bytes without an Escape, decoded independently of the game.
std::vector<int> expected_codes(const std::uint8_t* s, std::size_t n, Encoding encoding) {
    std::vector<int> out;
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
    return out;
}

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
    // The pipe holds the whole input, so that nothing here waits.
    if (size < 1 || size > 4096) return 0;
    Rig& r = rig();
    const Locale& locale = r.locales[data[0] % r.locales.size()];
    uselocale(locale.locale);

    static constexpr std::uint8_t kTail[] = {'~', '~', '#'};
    write_all(r.pipe_fds[1], data + 1, size - 1);
    write_all(r.pipe_fds[1], kTail, sizeof kTail);

    std::vector<int> codes;
    {
        console::terminal::TerminalKeys keys(*r.terminal);
        while (keys.poll()) codes.push_back(keys.read());
    }
    uselocale(LC_GLOBAL_LOCALE);

    // Codes the console delivered: a byte, never NUL (a NUL would read as
    // the prefix of an extended key).
    for (const int code : codes) check(code > 0 && code <= 255);
    // What came last came through.
    check(codes.size() >= 2 && codes[codes.size() - 2] == '~' && codes.back() == '#');

    bool escape = false;
    for (std::size_t i = 1; i < size; ++i) escape = escape || data[i] == 27;
    if (!escape) {
        std::vector<int> expected = expected_codes(data + 1, size - 1, locale.encoding);
        expected.insert(expected.end(), {'~', '~', '#'});
        check(codes == expected);
    }
    return 0;
}
