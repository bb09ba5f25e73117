// The key decoder on any key curses could report: it must hand the game
// nothing, one code, or an extended key's prefix and code, always as the
// console's bytes.
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/key_codes.hpp"
#include "terminal/terminal.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Arrow {
    int key;
    int code;
};
constexpr Arrow kArrows[] = {
    {KEY_LEFT, console::kKeyLeft},
    {KEY_RIGHT, console::kKeyRight},
    {KEY_UP, console::kKeyUp},
    {KEY_DOWN, console::kKeyDown},
};

}  // namespace

// Each record is four bytes: the key code curses reported, a little-endian
// int.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        std::uint32_t raw;
        std::memcpy(&raw, data + at, sizeof raw);
        const int key = static_cast<int>(raw);

        const console::KeyCodes k = console::terminal::decode_key(key);
        check(k.count >= 0 && k.count <= 2);
        for (int i = 0; i < k.count; ++i) {
            const int code = k.codes[static_cast<std::size_t>(i)];
            check(code >= 0 && code <= 255);
        }
        // Two codes only for an extended key, and then always a prefix:
        // 0 for F1 to F10 (59 to 68), 224 for the rest.
        if (k.count == 2) {
            if (k.codes[0] == 0) {
                check(key >= KEY_F(1) && key <= KEY_F(10) && k.codes[1] == 59 + key - KEY_F(1));
            } else {
                check(k.codes[0] == console::kKeyPrefix);
                check(k.codes[1] != console::kKeyPrefix && k.codes[1] > 0);
            }
        }
        for (const Arrow& a : kArrows) {
            if (a.key == key) check(k.count == 2 && k.codes[1] == a.code);
        }
        // A key curses names is never one code alone: a lone code would
        // read as a typed character.
        check(k.count != 1 || k.codes[0] == console::kKeyEnter || k.codes[0] == console::kKeyBackspace);
    }
    return 0;
}
