#include "console/scan_int.hpp"

#include <climits>

namespace console {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Scan scan_int(std::string_view text, std::size_t& pos, int& value) {
    while (pos < text.size() && is_space(text[pos])) ++pos;
    if (pos >= text.size()) return Scan::NeedMore;

    std::size_t p = pos;
    bool negative = false;
    if (text[p] == '+' || text[p] == '-') {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || !is_digit(text[p])) return Scan::NotNumber;

    // Accumulate as a negative number so that INT_MIN itself fits.
    long long acc = 0;
    bool overflow = false;
    for (; p < text.size() && is_digit(text[p]); ++p) {
        if (!overflow) {
            acc = acc * 10 - (text[p] - '0');
            if (acc < static_cast<long long>(INT_MIN)) overflow = true;
        }
    }
    if (!negative && !overflow && acc == static_cast<long long>(INT_MIN)) overflow = true;
    if (overflow) return Scan::NotNumber;

    value = static_cast<int>(negative ? acc : -acc);
    pos = p;
    return Scan::Number;
}

}  // namespace console
