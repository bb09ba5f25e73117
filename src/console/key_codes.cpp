#include "console/key_codes.hpp"

#include <cstdint>

#include "console/cp437.hpp"

namespace console {

namespace {

// Each named key's codes, in the order of Key.
constexpr std::array<KeyCodes, kKeyCount> kNamedKeyCodes = {
    KeyCodes::extended(kKeyLeft),      // Left
    KeyCodes::extended(kKeyRight),     // Right
    KeyCodes::extended(kKeyUp),        // Up
    KeyCodes::extended(kKeyDown),      // Down
    KeyCodes::extended(kKeyHome),      // Home
    KeyCodes::extended(kKeyEnd),       // End
    KeyCodes::extended(kKeyPageUp),    // PageUp
    KeyCodes::extended(kKeyPageDown),  // PageDown
    KeyCodes::extended(kKeyInsert),    // Insert
    KeyCodes::extended(kKeyDelete),    // Delete
    KeyCodes::one(kKeyEnter),          // Enter
    KeyCodes::one(kKeyBackspace),      // Backspace
};
// A key added to Key without its codes here would read as no key at all.
static_assert(
    [] {
        for (const KeyCodes& k : kNamedKeyCodes) {
            if (k.count == 0) return false;
        }
        return true;
    }(),
    "every named key has its codes");

}  // namespace

KeyCodes codes_of(Key key) { return kNamedKeyCodes[static_cast<std::size_t>(key)]; }

KeyCodes codes_of_character(char32_t ch) {
    if (ch == U'\n' || ch == U'\r') return KeyCodes::one(kKeyEnter);
    if (ch == 127 || ch == 8) return KeyCodes::one(kKeyBackspace);
    if (ch == 0) return {};
    if (ch < 128) return KeyCodes::one(static_cast<int>(ch));
    for (int byte = 128; byte < 256; ++byte) {
        if (cp437_unicode(static_cast<std::uint8_t>(byte)) == ch) return KeyCodes::one(byte);
    }
    return {};
}

}  // namespace console
