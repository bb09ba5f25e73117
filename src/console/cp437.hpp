#pragma once
// Code page 437, the console's byte-to-glyph table, for showing the model's
// bytes on a Unicode terminal, with plain ASCII stand-ins for terminals that
// cannot show them.
#include <cstdint>

namespace console {

// The glyph of a byte as a Unicode code point (bytes below 32 as their
// code-page pictures: 3 is the heart, 31 the falling triangle).
char32_t cp437_unicode(std::uint8_t byte);

// A printable ASCII character that stands in for the byte where neither its
// glyph nor a line-drawing character can be shown.
char cp437_ascii(std::uint8_t byte);

}  // namespace console
