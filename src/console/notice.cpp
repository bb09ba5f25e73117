/*
 * Builds the message for a window that is too small, breaks it into lines and reduces it to ASCII.
 * Wrapping works on UTF-32, where each accented letter of the message is one element, so string
 * sizes compare directly with a width in cells.
 */
#include "console/notice.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "console/key_codes.hpp"
#include "console/screen.hpp"

namespace console {

namespace {

std::u32string number(int n) {
    const std::string digits = std::to_string(n);
    return std::u32string(digits.begin(), digits.end());
}

}  // namespace

std::u32string window_notice(int rows, int width, int height) {
    return U"Ventana demasiado peque\u00F1a: agr\u00E1ndela a " + number(kColumns) + U"x" + number(rows) +
           U" o m\u00E1s (ahora " + number(width) + U"x" + number(height) + U").";
}

// Fills each line with as many words as fit. At width 5, "ab cdefghi" gives "ab", "cdefg" and
// "hi"; empty text gives no lines.
std::vector<std::u32string> wrap_lines(const std::u32string& text, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::u32string> out;
    std::u32string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(U' ', i);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string word = text.substr(i, end - i);
        // Skips the space too; after the last word this passes the end and stops the loop.
        i = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > w) {
            out.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += U' ';
        line += word;
        // The tail of a cut word stays in the line, so the next word may still join it.
        while (line.size() > w) {
            out.push_back(line.substr(0, w));
            line.erase(0, w);
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

std::string to_ascii(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 128) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const KeyCodes k = codes_of_character(c);
        // A character the code page lacks has no codes and becomes '?'.
        out.push_back(k.count == 1 ? cp437_ascii(static_cast<std::uint8_t>(k.codes[0])) : '?');
    }
    return out;
}

}  // namespace console
