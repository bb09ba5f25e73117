#pragma once
// The line parser behind the number prompt: scanf("%d") over the rest of
// the last typed line, with one fault mended (a number too large for an int
// is not a number, never undefined behaviour).
#include <cstddef>
#include <string_view>

namespace console {

enum class Scan {
    Number,     // value set, pos just past the digits
    NotNumber,  // value untouched, pos at the offending text, which stays
    NeedMore,   // only white space left: pos at the end, read another line
};

// Skips white space, then takes an optional sign and decimal digits.
Scan scan_int(std::string_view text, std::size_t& pos, int& value);

}  // namespace console
