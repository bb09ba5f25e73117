#include "console/scan_int.hpp"

#include <climits>

namespace console {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal digits from `p` on, negated into `acc` so that INT_MIN itself
// fits; `p` ends past them all. False when they pass what an int can hold.
bool negated_digits(std::string_view text, std::size_t& p, long long& acc) {
    bool overflow = false;
    for (; p < text.size() && is_digit(text[p]); ++p) {
        if (!overflow) {
            acc = acc * 10 - (text[p] - '0');
            if (acc < static_cast<long long>(INT_MIN)) overflow = true;
        }
    }
    return !overflow;
}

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

    long long acc = 0;
    if (!negated_digits(text, p, acc)) return Scan::NotNumber;
    if (!negative && acc == static_cast<long long>(INT_MIN)) return Scan::NotNumber;

    value = static_cast<int>(negative ? acc : -acc);
    pos = p;
    return Scan::Number;
}

}  // namespace console
