#pragma once
// The Windows console's key table without windows.h: what a key event's
// virtual key and character are as the game's codes. Apart from keys.cpp so
// that it builds, and is fuzzed, on any platform; keys.cpp checks these key
// numbers against windows.h.
#include <cstdint>

#include "console/key_codes.hpp"

namespace console::win {

// Windows' virtual-key codes of the keys that _getch delivered as two codes.
namespace vk {
inline constexpr std::uint16_t kPrior = 0x21;  // Page Up
inline constexpr std::uint16_t kNext = 0x22;   // Page Down
inline constexpr std::uint16_t kEnd = 0x23;
inline constexpr std::uint16_t kHome = 0x24;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kInsert = 0x2D;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kF1 = 0x70;  // F1 to F12 follow it
}  // namespace vk

// The game's codes for one key event: none, one, or an extended key's
// prefix and code. `down` false (a key's release) is no key; `unit` is the
// event's character, a UTF-16 unit, 0 for none.
KeyCodes decode_console_key(bool down, std::uint16_t virtual_key, char16_t unit);

}  // namespace console::win
