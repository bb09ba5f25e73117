// The number prompt's parser on any line: it walks the buffer the way
// leer_numero does and must keep its promises on every input.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/scan_int.hpp"

namespace {

using console::Scan;

void check(bool ok) {
    if (!ok) std::abort();
}

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// An independent reading of [+-]digits at `at`: whether it is there, how
// long it is, and whether its value fits an int (and which value).
struct Reference {
    bool number = false;
    std::size_t length = 0;
    bool fits = false;
    int value = 0;
};

Reference reference(std::string_view text, std::size_t at) {
    Reference r;
    std::size_t p = at;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const std::size_t first = p;
    while (p < text.size() && digit(text[p])) ++p;
    if (p == first) return r;
    r.number = true;
    r.length = p - at;
    std::size_t q = first;
    while (q + 1 < p && text[q] == '0') ++q;  // leading zeros change nothing
    if (p - q > 10) return r;                 // more digits than any int has
    long long v = 0;
    for (; q < p; ++q) v = v * 10 + (text[q] - '0');
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return r;
    r.fits = true;
    r.value = static_cast<int>(v);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    // Each prompt asks for one number; a line can answer several in a row.
    for (;;) {
        const std::size_t before = pos;
        constexpr int kUntouched = -777;
        int value = kUntouched;
        const Scan r = console::scan_int(text, pos, value);
        check(pos <= text.size());
        check(pos >= before);
        for (std::size_t i = before; i < pos && r != Scan::Number; ++i) check(space(text[i]));

        if (r == Scan::NeedMore) {
            check(pos == text.size());
            check(value == kUntouched);
            return 0;
        }
        // Where the number (or what is not one) starts: after the blanks.
        std::size_t start = before;
        while (start < text.size() && space(text[start])) ++start;
        const Reference ref = reference(text, start);

        if (r == Scan::NotNumber) {
            check(value == kUntouched);
            check(pos == start);
            check(!ref.number || !ref.fits);
            // The offending text stays: the next prompt meets it again.
            std::size_t again = pos;
            int v = kUntouched;
            check(console::scan_int(text, again, v) == Scan::NotNumber && again == pos && v == kUntouched);
            return 0;
        }

        check(r == Scan::Number);
        check(ref.number && ref.fits);
        check(pos == start + ref.length);
        check(value == ref.value);
        check(pos == text.size() || !digit(text[pos]));
        // The number's own text, alone, reads as the same number.
        const std::string alone(text.substr(start, pos - start));
        std::size_t p = 0;
        int v = kUntouched;
        check(console::scan_int(alone, p, v) == Scan::Number && p == alone.size() && v == value);
        // And so does the value written out, sign and all.
        const std::string written = std::to_string(value);
        p = 0;
        v = kUntouched;
        check(console::scan_int(written, p, v) == Scan::Number && p == written.size() && v == value);
    }
}
