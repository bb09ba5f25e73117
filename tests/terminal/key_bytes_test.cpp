// What a terminal sends, read by read, as the game's key codes: what it
// sends by itself (answers, strings, mouse reports) never becomes text, in
// one read or cut across several, and a lone Escape stays a key.
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "console/front_end.hpp"
#include "console/key_codes.hpp"
#include "terminal/key_bytes.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using console::KeyCodes;
using console::terminal::KeyBytes;

namespace {

// The same byte means different things in these encodings: 9B opens a sequence in the Latin-1
// cases below, but in the UTF-8 ones it is no character by itself.
enum class Locale { Utf8, C, Latin1 };

// One step of what curses hands over: bytes, a key it decoded, the head of
// a sequence it took as a key (KEY_MOUSE), or the end of a read.
struct Step {
    // The kind says which other member counts: bytes for Bytes and Head, key for Key, neither for
    // EndOfRead.
    enum Kind { Bytes, Key, Head, EndOfRead } kind;
    std::string bytes;
    // The default lets a step made of bytes alone leave the key out.
    KeyCodes key{};
};
Step bytes(std::string b) { return {Step::Bytes, std::move(b)}; }
Step key(KeyCodes k) { return {Step::Key, {}, k}; }
Step head(std::string b) { return {Step::Head, std::move(b)}; }
// Placed between two steps, it splits what the terminal sent into separate reads, as a slow line
// would.
const Step cut{Step::EndOfRead, {}};

// The codes of ASCII text.
std::vector<int> text(const std::string& s) { return {s.begin(), s.end()}; }

// An int, so that it can stand in a list of expected codes beside characters.
constexpr int kEscape = 27;
// The longest body a string may have and still be skipped. One more byte, added by a case, crosses
// the bound.
const std::string kBound(KeyBytes::kLongestSequence, 'a');

// The Latin-1 locale the build made (VOLTARA_TEST_LOCPATH), if it could.
locale_t latin1() {
    // Made by the first call and kept for the rest of the run. A null handle means there is no
    // such locale, and check() must look for it before use.
    static const locale_t made = [] {
#ifdef VOLTARA_TEST_LOCPATH
#if defined(__SANITIZE_ADDRESS__)
        // glibc keeps, unreferenced, the search path it made of LOCPATH.
        __lsan_disable();
#endif
        // newlocale reads LOCPATH when it loads a locale, so the variable has to be set before the
        // call. It is removed right after, so that later loads do not search the test's directory.
        setenv("LOCPATH", VOLTARA_TEST_LOCPATH, 1);
        const locale_t l = newlocale(LC_CTYPE_MASK, "es_ES.ISO-8859-1", static_cast<locale_t>(nullptr));
        unsetenv("LOCPATH");
#if defined(__SANITIZE_ADDRESS__)
        // Paired with the disabling above: left off, leak detection would also miss what this
        // thread allocates afterwards.
        __lsan_enable();
#endif
        return l;
#else
        return static_cast<locale_t>(nullptr);
#endif
    }();
    return made;
}

locale_t locale_of(Locale l) {
    // Loaded once, before the switch and thus before latin1() touches LOCPATH, so these two come
    // from the usual search path.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    static const locale_t c = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    switch (l) {
    case Locale::Utf8:
        return utf8;
    case Locale::C:
        return c;
    case Locale::Latin1:
        // The handle may be null here when the build could not make the locale.
        return latin1();
    }
    return static_cast<locale_t>(nullptr);
}

struct Case {
    const char* what;
    Locale locale;
    std::vector<Step> steps;  // a last end of read is implied
    // The whole queue in order, nothing more or less. An extended key fills two places: Left is
    // 224, 75.
    std::vector<int> codes;
};

// Plays the steps into a decoder and returns what it queued. Queue and decoder are new for each
// case, so a sequence left open by one cannot swallow the start of the next.
std::vector<int> run(const Case& c) {
    console::KeyQueue queue;
    KeyBytes keys(queue);
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::Bytes:
            // Where char is signed, \xf1 is -15; the cast makes it the byte 241.
            for (const char b : s.bytes) keys.byte(static_cast<unsigned char>(b));
            break;
        case Step::Key:
            keys.function_key(s.key);
            break;
        case Step::Head:
            // Passed as a C string, so a head cannot contain a zero byte.
            keys.sequence_head(s.bytes.c_str());
            break;
        case Step::EndOfRead:
            keys.end_of_read();
            break;
        }
    }
    // Settles what is still undecided: in "12\x1b" the last byte is known to be the Escape key
    // only once the read ends.
    keys.end_of_read();
    std::vector<int> codes;
    while (!queue.empty()) codes.push_back(queue.take());
    return codes;
}

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const locale_t l = locale_of(c.locale);
        if (l == static_cast<locale_t>(nullptr)) {
#ifdef VOLTARA_TEST_LOCPATH
            // A build that set the path promised the locale, so its absence fails the test instead
            // of skipping the case.
            ADD_FAILURE() << c.what << ": the locale the build made cannot be loaded";
#else
            // Only Latin-1 can be missing: the build could not make it.
            std::cout << "skipped, no Latin-1 locale (localedef, Debian: locales): " << c.what << '\n';
#endif
            continue;
        }
        // uselocale changes this thread's locale only and returns the one in force. The decoder
        // has to run between the two calls, and the second keeps a case's locale from reaching
        // later tests.
        const locale_t before = uselocale(l);
        EXPECT_EQ(run(c), c.codes) << c.what;
        uselocale(before);
    }
}

const KeyCodes kLeft = KeyCodes::extended(console::kKeyLeft);
// Stands for a byte 7F inside a mouse report that curses has already turned into a key.
const KeyCodes kBackspace = KeyCodes::one(console::kKeyBackspace);

}  // namespace

TEST(KeyBytes, StringsAreSkippedWhole) {
    // The final 2 in most inputs shows where skipping stopped: lost, too much was skipped;
    // preceded by other codes, too little. Literals are split after some hex escapes because
    // "\x9c1" would read as one longer escape. 164 is the code of ñ and 160 that of á.
    check({
        {"OSC ended by BEL", Locale::Utf8, {bytes("\x1b]0;hola\a2")}, text("2")},
        {"OSC ended by ST", Locale::Utf8, {bytes("\x1b]0;hola\x1b\\2")}, text("2")},
        {"DCS (an answer to DECRQSS)", Locale::Utf8, {bytes("\x1bP1$r0m\x1b\\2")}, text("2")},
        {"APC", Locale::Utf8, {bytes("\x1b_Gi=31;OK\x1b\\2")}, text("2")},
        {"PM", Locale::Utf8, {bytes("\x1b^privado\x1b\\2")}, text("2")},
        {"SOS", Locale::Utf8, {bytes("\x1bXcosa\x1b\\2")}, text("2")},
        {"UTF-8 text in the string, and right after it",
         Locale::Utf8,
         {bytes("\x1b]2;se\xc3\xb1or\a\xc3\xb1\xc3\xa1")},
         {164, 160}},
        {"UTF-8 text right after ST", Locale::Utf8, {bytes("\x1b]2;x\x1b\\\xc3\xb1")}, {164}},
        {"Ü (C3 9C) in a UTF-8 string is no ST",
         Locale::Utf8,
         {bytes("\x1b]2;\xc3\x9c"
                "1\a2")},
         text("2")},
        {"an Escape in a string begins what follows", Locale::Utf8, {bytes("\x1b]0;x\x1b[5~2")}, text("2")},
        {"a control in a string ends it and counts", Locale::Utf8, {bytes("\x1b]0;x\r3")}, {13, '3'}},
        {"the C locale: a UTF-8 body", Locale::C, {bytes("\x1b]2;\xc3\xb1\a2")}, text("2")},
        {"Latin-1: a body above 7F", Locale::Latin1, {bytes("\x1b]2;\xf1\a\xf1")}, {164}},
    });
}

// The count runs on across reads: 1000 bytes, then the rest of kBound, reach the bound exactly,
// and the 7 of the third read is the first byte over it. In the CSI case the ones fill the bound,
// so the 2 is over it and the ~ no longer ends anything.
TEST(KeyBytes, StringsHaveABound) {
    // The body may hold kLongestSequence bytes; the next one counts again,
    // and so does all that follows, BEL (7) included.
    check({
        {"a string of the bound", Locale::Utf8, {bytes("\x1b]" + kBound + "\a2")}, text("2")},
        {"a string past the bound", Locale::Utf8, {bytes("\x1b]" + kBound + "7\a2")}, {'7', 7, '2'}},
        {"a string past the bound, in three reads",
         Locale::Utf8,
         {bytes("\x1b]" + kBound.substr(0, 1000)), cut, bytes(kBound.substr(1000)), cut, bytes("7\a2")},
         {'7', 7, '2'}},
        {"CSI parameters past the bound",
         Locale::Utf8,
         {bytes("\x1b[" + std::string(kBound.size(), '1') + "2~")},
         text("2~")},
    });
}

TEST(KeyBytes, MouseReportsAreSkippedAsBytes) {
    // An X10 report is its head and exactly three more bytes of whatever value, counted across
    // reads. In C3 B1 ! 2 the first three belong to the report, though two of them spell ñ. A
    // Backspace key takes the place of one byte: space, Backspace and ! complete the report, and 2
    // is text. An SGR report instead runs to its M or m.
    check({
        {"X10, bytes above 7F that are no UTF-8",
         Locale::Utf8,
         {bytes("\x1b[M\xe3\x80\xff"
                "2")},
         text("2")},
        {"X10 whose bytes make a UTF-8 character", Locale::Utf8, {bytes("\x1b[M\xc3\xb1!2")}, text("2")},
        {"X10 cut after its head",
         Locale::Utf8,
         {bytes("\x1b[M"), cut,
          bytes("\xe3\x80\xff"
                "2")},
         text("2")},
        {"X10 cut byte by byte",
         Locale::Utf8,
         {bytes("\x1b["), cut, bytes("M"), cut, bytes("\xe3"), cut, bytes("\x80"), cut, bytes("\xff"), cut, bytes("2")},
         text("2")},
        {"X10 in the C locale",
         Locale::C,
         {bytes("\x1b[M\xe3\x80\xff"
                "2")},
         text("2")},
        {"X10 in Latin-1",
         Locale::Latin1,
         {bytes("\x1b[M\xe3\x9b\xff"
                "2")},
         text("2")},
        {"X10 whose head curses took (kmous ESC [ M)",
         Locale::Utf8,
         {head("\x1b[M"), bytes(" \xff"), cut,
          bytes("\x80"
                "2")},
         text("2")},
        {"curses read a DEL in a report as Backspace",
         Locale::Utf8,
         {head("\x1b[M"), bytes(" "), key(kBackspace), bytes("!2")},
         text("2")},
        {"SGR whose head curses took (kmous ESC [ <)", Locale::Utf8, {head("\x1b[<"), bytes("0;10;5M2")}, text("2")},
        {"SGR as bytes", Locale::Utf8, {bytes("\x1b[<0;10;5m2")}, text("2")},
    });
}

TEST(KeyBytes, SequencesCutByTheDelayLeaveNoTail) {
    // Once an introducer has followed the Escape, the end of a read no longer decides anything:
    // the sequence stays open and the next read continues it. The same holds for C3, which waits
    // for B1 to make ñ.
    check({
        {"CSI cut after its introducer", Locale::Utf8, {bytes("\x1b["), cut, bytes("5~2")}, text("2")},
        {"CSI cut in its parameters", Locale::Utf8, {bytes("\x1b[5"), cut, bytes(";2"), cut, bytes("~2")}, text("2")},
        {"SS3 cut", Locale::Utf8, {bytes("\x1bO"), cut, bytes("P2")}, text("2")},
        {"OSC cut", Locale::Utf8, {bytes("\x1b]0;ho"), cut, bytes("la\a2")}, text("2")},
        {"ST cut between its bytes", Locale::Utf8, {bytes("\x1b]0;hola\x1b"), cut, bytes("\\2")}, text("2")},
        {"a UTF-8 character cut", Locale::Utf8, {bytes("\xc3"), cut, bytes("\xb1")}, {164}},
    });
}

TEST(KeyBytes, ALoneEscapeStaysAKey) {
    // An Escape with nothing after it becomes a key when its read ends, so the O or [ of the next
    // read is plain text. Of two Escapes, the second settles the first and the end of the read
    // settles the second. After a string, a held Escape may still become ST, so it is the 2 that
    // makes it a key.
    check({
        {"Escape, a pause, O2", Locale::Utf8, {bytes("\x1b"), cut, bytes("O2")}, {kEscape, 'O', '2'}},
        {"Escape, a pause, [2", Locale::Utf8, {bytes("\x1b"), cut, bytes("[2")}, {kEscape, '[', '2'}},
        {"Escape, a pause, ]2", Locale::Utf8, {bytes("\x1b"), cut, bytes("]2")}, {kEscape, ']', '2'}},
        {"an Escape that ends its read", Locale::Utf8, {bytes("12\x1b")}, {'1', '2', kEscape}},
        {"Escape and a letter (Alt)", Locale::Utf8, {bytes("\x1bx")}, {kEscape, 'x'}},
        {"two Escapes", Locale::Utf8, {bytes("\x1b\x1b")}, {kEscape, kEscape}},
        {"Escape, then a key curses decoded", Locale::Utf8, {bytes("\x1b"), key(kLeft)}, {kEscape, 224, 75}},
        {"an Escape that ended a string, cut", Locale::Utf8, {bytes("\x1b]0;x\x1b"), cut, bytes("2")}, {kEscape, '2'}},
    });
}

TEST(KeyBytes, CsiAndSs3EndAtTheirFinalByte) {
    // Final bytes run from 40 (@) to 7E (~); digits, ? and ; are parameters and a space is an
    // intermediate, so none of them ends a CSI. In the last case the Escape drops the unfinished
    // C3, ESC [ A is skipped, and B1, now without its lead byte, gives no code.
    check({
        {"ESC [ 5 @ 2", Locale::Utf8, {bytes("\x1b[5@2")}, text("2")},
        {"ESC [ 99 ~ 2", Locale::Utf8, {bytes("\x1b[99~2")}, text("2")},
        {"private parameters and an intermediate", Locale::Utf8, {bytes("\x1b[?1;2 q2")}, text("2")},
        {"SS3 with parameters", Locale::Utf8, {bytes("\x1bO2P2")}, text("2")},
        {"a control ends a CSI and counts", Locale::Utf8, {bytes("\x1b[2\r3")}, {13, '3'}},
        {"a character ends a CSI and counts", Locale::Utf8, {bytes("\x1b[\xc3\xb1")}, {164}},
        {"a key curses decoded ends a CSI", Locale::Utf8, {bytes("\x1b[2"), key(kLeft), bytes("3")}, {224, 75, '3'}},
        {"a character cut short by a sequence",
         Locale::Utf8,
         {bytes("\xc3\x1b[A\xb1"
                "2")},
         text("2")},
    });
}

// The 8-bit controls count only where their byte is that control.
TEST(KeyBytes, EightBitControlsOnlyWhereTheyAreNoCharacter) {
    // An 8-bit control stands for Escape and the byte 40 hex lower: 9B for [, 9D for ], 90 for P,
    // 8F for O, 9C for \. So 9B 5 ~ 2 leaves 2 in Latin-1, while in UTF-8 the 9B is dropped and
    // 5~2 remains as text.
    check({
        {"Latin-1: 8-bit CSI",
         Locale::Latin1,
         {bytes("\x9b"
                "5~2")},
         text("2")},
        {"Latin-1: 8-bit OSC and ST",
         Locale::Latin1,
         {bytes("\x9d"
                "0;hola\x9c"
                "2")},
         text("2")},
        {"Latin-1: 8-bit DCS ended by ESC \\",
         Locale::Latin1,
         {bytes("\x90"
                "1$r\x1b\\2")},
         text("2")},
        {"Latin-1: 8-bit SS3",
         Locale::Latin1,
         {bytes("\x8f"
                "P2")},
         text("2")},
        {"Latin-1: a lone ST",
         Locale::Latin1,
         {bytes("\x9c"
                "2")},
         text("2")},
        {"UTF-8: 9B alone is a byte of no character",
         Locale::Utf8,
         {bytes("\x9b"
                "5~2")},
         text("5~2")},
        {"UTF-8: U+009B is no CSI",
         Locale::Utf8,
         {bytes("\xc2\x9b"
                "5~2")},
         text("5~2")},
        {"UTF-8: 9C in a string ends nothing",
         Locale::Utf8,
         {bytes("\x1b]0;\x9c"
                "1\a2")},
         text("2")},
        {"C: 9D is a byte of no character",
         Locale::C,
         {bytes("\x9d"
                "0;2")},
         text("0;2")},
    });
}
