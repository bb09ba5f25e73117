// The page's keys as the game's codes: each DOM key name is one of the
// console's named keys, and each typed character the console's code for it,
// as on every front end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/key_codes.hpp"
#include "web/dom_keys.hpp"

using console::Key;

namespace {

std::vector<int> codes(const console::KeyCodes& k) { return {k.codes.begin(), k.codes.begin() + k.count}; }

std::vector<int> web_codes(const std::string& key) { return codes(console::web::decode_dom_key(key)); }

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

TEST(DomKeys, NamedKeysAreTheConsolesNamedKeys) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
        {"Home", Key::Home},      {"End", Key::End},          {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
        {"Insert", Key::Insert},  {"Delete", Key::Delete},    {"Enter", Key::Enter},   {"Backspace", Key::Backspace},
    };
    std::set<Key> named;
    for (const Case& c : cases) {
        EXPECT_EQ(web_codes(c.name), codes(console::codes_of(c.key))) << c.name;
        EXPECT_NE(console::web::named_keys().find(c.name), std::string::npos) << c.name;
        named.insert(c.key);
    }
    // The page keeps every key of the game from the browser but the function
    // keys, which stay the browser's (F5 reloads, F11 fills the screen).
    constexpr std::size_t kFunctionKeys = 12;
    EXPECT_EQ(named.size(), console::kKeyCount - kFunctionKeys) << "a named key the page has no name for";
    for (const char* name : {"F1", "F5", "F11", "F12"}) EXPECT_EQ(web_codes(name), std::vector<int>{}) << name;
    // The scroll-back keys and the wheel's, as the console delivered them.
    EXPECT_EQ(web_codes("PageUp"), (std::vector<int>{224, 73}));
    EXPECT_EQ(web_codes("PageDown"), (std::vector<int>{224, 81}));
    EXPECT_EQ(web_codes("ArrowUp"), (std::vector<int>{224, 72}));
    EXPECT_EQ(web_codes("ArrowDown"), (std::vector<int>{224, 80}));
}

TEST(DomKeys, EveryCharacterGivesTheConsolesCodes) {
    // Every printable character of the Basic Multilingual Plane and some
    // beyond: ASCII as itself, the code page's characters as their bytes,
    // the rest as no key at all.
    int in_code_page = 0;
    for (char32_t cp = 32; cp < 0x10000; ++cp) {
        if (cp == 127 || (cp >= 0xD800 && cp < 0xE000)) continue;
        const auto web = web_codes(utf8(cp));
        ASSERT_EQ(web, codes(console::codes_of_character(cp))) << "U+" << std::hex << static_cast<long>(cp);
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
