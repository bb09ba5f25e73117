/*
 * Turns a named key or a typed character into the codes the game reads. Named keys are looked up
 * by their enum value in a table whose order is checked at compile time; characters pass a few
 * fixed cases and then a search of the code page.
 */
#include "console/key_codes.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace console {

namespace {

// Each named key's codes, in the order of Key.
struct NamedKey {
    Key key;
    KeyCodes codes;
};
constexpr NamedKey kNamedKeys[] = {
    {Key::Left, KeyCodes::extended(kKeyLeft)},     {Key::Right, KeyCodes::extended(kKeyRight)},
    {Key::Up, KeyCodes::extended(kKeyUp)},         {Key::Down, KeyCodes::extended(kKeyDown)},
    {Key::Home, KeyCodes::extended(kKeyHome)},     {Key::End, KeyCodes::extended(kKeyEnd)},
    {Key::PageUp, KeyCodes::extended(kKeyPageUp)}, {Key::PageDown, KeyCodes::extended(kKeyPageDown)},
    {Key::Insert, KeyCodes::extended(kKeyInsert)}, {Key::Delete, KeyCodes::extended(kKeyDelete)},
    {Key::F1, KeyCodes::function(kKeyF1)},         {Key::F2, KeyCodes::function(kKeyF1 + 1)},
    {Key::F3, KeyCodes::function(kKeyF1 + 2)},     {Key::F4, KeyCodes::function(kKeyF1 + 3)},
    {Key::F5, KeyCodes::function(kKeyF1 + 4)},     {Key::F6, KeyCodes::function(kKeyF1 + 5)},
    {Key::F7, KeyCodes::function(kKeyF1 + 6)},     {Key::F8, KeyCodes::function(kKeyF1 + 7)},
    {Key::F9, KeyCodes::function(kKeyF1 + 8)},     {Key::F10, KeyCodes::function(kKeyF1 + 9)},
    {Key::F11, KeyCodes::extended(kKeyF11)},       {Key::F12, KeyCodes::extended(kKeyF12)},
    {Key::Enter, KeyCodes::one(kKeyEnter)},        {Key::Backspace, KeyCodes::one(kKeyBackspace)},
};
// A key added to Key needs its row here, in its place.
static_assert(
    [] {
        // Row i must hold the key of value i: a swapped row fails the comparison, and a missing
        // last row fails the final count.
        std::size_t i = 0;
        for (const NamedKey& row : kNamedKeys) {
            if (static_cast<std::size_t>(row.key) != i++ || row.codes.count == 0) return false;
        }
        return i == kKeyCount;
    }(),
    "one row of codes for every named key, in the order of Key");

}  // namespace

// Indexes without a bounds check, relying on the row order asserted above; F5 gives 0 and 63 (59 +
// 4).
KeyCodes codes_of(Key key) { return kNamedKeys[static_cast<std::size_t>(key)].codes; }

KeyCodes codes_of_character(char32_t ch) {
    if (ch == U'\n' || ch == U'\r') return KeyCodes::one(kKeyEnter);
    if (ch == 127 || ch == 8) return KeyCodes::one(kKeyBackspace);
    if (ch == 0) return {};
    if (ch < 128) return KeyCodes::one(static_cast<int>(ch));
    // Searches upwards, so the lowest byte would win if two had the same glyph; with no match the
    // result has no codes.
    for (int byte = 128; byte < 256; ++byte) {
        if (cp437_unicode(static_cast<std::uint8_t>(byte)) == ch) return KeyCodes::one(byte);
    }
    return {};
}

}  // namespace console
