#pragma once
// The console's keys, the same on every front end: the codes the game reads,
// the keys that are no character by name, and the codes of one key press.
// Each front end maps only its platform's identifiers of a key (a curses
// KEY_ value, a DOM key name, a Windows virtual key) to a name here, and
// typed characters through codes_of_character; the codes come from here.
#include <array>
#include <cstddef>
#include <optional>

namespace console {

// Key codes as the game knows them: an arrow arrives as two codes, the
// prefix 224 and then 75 (left), 77 (right), 72 (up) or 80 (down), and so
// do Page Up (224 73), Page Down (224 81) and the other keys of the
// console's extended block; F1 to F10 come as 0 and 59 to 68, F11 and F12
// as 224 and 133 or 134; Enter is 13, Backspace 8; letters and digits are
// themselves, and the letters of code page 437 beyond ASCII its bytes (164
// for n with tilde).
inline constexpr int kKeyPrefix = 224;
// The second code of each extended key.
inline constexpr int kKeyLeft = 75, kKeyRight = 77, kKeyUp = 72, kKeyDown = 80;
inline constexpr int kKeyHome = 71, kKeyEnd = 79, kKeyPageUp = 73, kKeyPageDown = 81;
inline constexpr int kKeyInsert = 82, kKeyDelete = 83;
// The other prefix, of F1 to F10, and the function keys' own codes.
inline constexpr int kKeyFunctionPrefix = 0;
inline constexpr int kKeyF1 = 59, kKeyF11 = 133, kKeyF12 = 134;
// The two control codes.
inline constexpr int kKeyEnter = 13, kKeyBackspace = 8;

// None, one code, or an extended key's prefix 224 and its own code.
struct KeyCodes {
    std::array<int, 2> codes{};
    int count = 0;

    static constexpr KeyCodes one(int code) { return {{code, 0}, 1}; }
    static constexpr KeyCodes extended(int code) { return {{kKeyPrefix, code}, 2}; }
    static constexpr KeyCodes function(int code) { return {{kKeyFunctionPrefix, code}, 2}; }
    bool operator==(const KeyCodes&) const = default;
};

// The keys the front ends take by name: those that type no character.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Enter,
    Backspace,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Backspace) + 1;

// A named key as the console delivered it.
KeyCodes codes_of(Key key);

// One row of a front end's key table: its platform's identifier of a key (a
// curses KEY_ value, a DOM key name, a Windows virtual key) and its name.
template <class Id>
struct KeyName {
    Id id;
    Key key;
};

// The key that a front end's table names `id`, if any.
template <class Id, std::size_t N>
constexpr std::optional<Key> key_named(const KeyName<Id> (&table)[N], const Id& id) {
    for (const KeyName<Id>& row : table) {
        if (row.id == id) return row.key;
    }
    return std::nullopt;
}

// A typed character (a Unicode code point) as the console gave it: Enter
// for a line end, Backspace for DEL and BS, ASCII as itself, and beyond
// ASCII the code-page byte whose glyph it is (an n with tilde is 164).
// Nothing for NUL, which would read as the prefix of a two-code key, nor
// for a character the code page does not have.
KeyCodes codes_of_character(char32_t ch);

}  // namespace console
