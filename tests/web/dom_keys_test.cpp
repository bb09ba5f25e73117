// The page's keys as the game's codes: the same codes the terminal gives
// for the same keys, so that the page plays exactly the terminal's game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/terminal.hpp"
#include "web/dom_keys.hpp"

// Last: curses' macros must not meet the names above.
#define NCURSES_NOMACROS
#include <curses.h>

namespace {

std::vector<int> web_codes(const std::string& key) {
    const web::KeyCodes k = web::decode_dom_key(key);
    return {k.codes.begin(), k.codes.begin() + k.count};
}

std::vector<int> terminal_codes(int key, bool function_key) {
    const console::KeyCodes k = console::decode_key(key, function_key);
    return {k.codes.begin(), k.codes.begin() + k.count};
}

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

}  // namespace

TEST(DomKeys, NamedKeysGiveTheTerminalsCodes) {
    struct Case {
        const char* name;
        int curses_key;
    };
    const Case cases[] = {
        {"ArrowLeft", KEY_LEFT}, {"ArrowRight", KEY_RIGHT}, {"ArrowUp", KEY_UP},   {"ArrowDown", KEY_DOWN},
        {"Home", KEY_HOME},      {"End", KEY_END},          {"PageUp", KEY_PPAGE}, {"PageDown", KEY_NPAGE},
        {"Insert", KEY_IC},      {"Delete", KEY_DC},        {"Enter", KEY_ENTER},  {"Backspace", KEY_BACKSPACE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(web_codes(c.name), terminal_codes(c.curses_key, true)) << c.name;
        EXPECT_FALSE(web_codes(c.name).empty()) << c.name;
        EXPECT_NE(web::named_keys().find(c.name), std::string::npos) << c.name;
    }
    // The scroll-back keys and the wheel's, as the console delivered them.
    EXPECT_EQ(web_codes("PageUp"), (std::vector<int>{224, 73}));
    EXPECT_EQ(web_codes("PageDown"), (std::vector<int>{224, 81}));
    EXPECT_EQ(web_codes("ArrowUp"), (std::vector<int>{224, 72}));
    EXPECT_EQ(web_codes("ArrowDown"), (std::vector<int>{224, 80}));
}

TEST(DomKeys, EveryCharacterGivesTheTerminalsCodes) {
    // Every printable character of the Basic Multilingual Plane and some
    // beyond: ASCII as itself, the code page's characters as their bytes,
    // the rest as no key at all.
    int in_code_page = 0;
    for (char32_t cp = 32; cp < 0x10000; ++cp) {
        if (cp == 127 || (cp >= 0xD800 && cp < 0xE000)) continue;
        const auto web = web_codes(utf8(cp));
        ASSERT_EQ(web, terminal_codes(static_cast<int>(cp), false)) << "U+" << std::hex << static_cast<long>(cp);
        if (cp >= 128 && !web.empty()) ++in_code_page;
    }
    EXPECT_EQ(in_code_page, 128);  // each byte above 127 once
    EXPECT_EQ(web_codes(utf8(0x1F600)), std::vector<int>{});
}

TEST(DomKeys, OtherKeysAreNoKey) {
    for (const char* name : {"",
                             "Tab",
                             "Escape",
                             "F1",
                             "F12",
                             "Shift",
                             "Control",
                             "Alt",
                             "AltGraph",
                             "Meta",
                             "CapsLock",
                             "Dead",
                             "Unidentified",
                             "ContextMenu",
                             "AudioVolumeUp",
                             "ab",
                             "\x7f",
                             "\x1b",
                             "\t",
                             "\xc3",
                             "\xc3\xb1\xc3\xb1",
                             "\xff",
                             "\xe2\x82"}) {
        EXPECT_EQ(web_codes(name), std::vector<int>{}) << '"' << name << '"';
    }
}
