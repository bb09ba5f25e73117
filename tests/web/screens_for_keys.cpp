// What the terminal game shows for a script of keys: the browser tests type
// the same keys into the page and compare its text with these screens.
//
// Usage: screens_for_keys STEP...
// Each STEP is typed at the next blocking read of the game, with "\n" for
// Enter; a flight meanwhile polls no key. Prints a JSON object:
//   "title": the first screen shown,
//   "reads": the screen at every blocking read, in order, and last the
//            screen the game ended on.
// A screen is {"text", "bg", "fg"}: its rows as Unicode (the code-page
// glyphs), trailing blanks trimmed, joined by "\n", as the page's text
// mirror shows them, and its colours as palette digits.
#include <cstdio>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/headless.hpp"
#include "console/operations.hpp"
#include "flow/programa.hpp"

namespace {

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string unicode_text(const console::Screen& s) {
    std::string out;
    for (int r = 0; r < s.rows(); ++r) {
        std::string line;
        for (int c = 0; c < console::kColumns; ++c) append_utf8(line, console::cp437_unicode(s.at(c, r)));
        line.erase(line.find_last_not_of(' ') + 1);
        if (r) out.push_back('\n');
        out += line;
    }
    return out;
}

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(c);
            }
        }
    }
    return out + "\"";
}

std::string json_screen(const console::Screen& s) {
    return "{\"text\": " + json_string(unicode_text(s)) + ", \"bg\": " + std::to_string(s.background()) +
           ", \"fg\": " + std::to_string(s.foreground()) + "}";
}

// Keeps the first screen shown.
struct FirstScreen : console::Renderer {
    std::string json;
    void render(const console::Screen& s) override {
        if (json.empty()) json = json_screen(s);
    }
};

std::string unescape(const std::string& step) {
    std::string out;
    for (std::size_t i = 0; i < step.size(); ++i) {
        if (step[i] == '\\' && i + 1 < step.size() && step[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(step[i]);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> steps;
    for (int i = 1; i < argc; ++i) steps.push_back(unescape(argv[i]));

    console::HeadlessConsole con;
    FirstScreen first;
    console::install({&con.screen, &first, &con.keys, &con.clock});
    std::vector<std::string> screens;
    std::size_t next = 0;
    con.keys.on_block = [&] {
        screens.push_back(json_screen(con.screen));
        if (next < steps.size()) con.keys.type(steps[next++]);
    };
    try {
        flow::programa();
    } catch (const console::EndOfInput&) {
        // The script ran out before the game did.
    }
    screens.push_back(json_screen(con.screen));

    std::string out = "{\"title\": " + first.json + ",\n\"reads\": [";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (i) out += ",\n";
        out += screens[i];
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
