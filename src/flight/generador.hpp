#pragma once
// The enemy columns come from the classic C runtime generator, never seeded,
// so that every run of the game replays the same sequence on every platform.
#include <cstdint>

namespace flight {

inline constexpr std::uint32_t kSemillaInicial = 1;

// state = state * 214013 + 2531011 (mod 2^32); returns bits 16..30.
inline int rand_c(std::uint32_t& state) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace flight
