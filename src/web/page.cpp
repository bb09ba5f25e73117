/*
 * Hands start-up tables and the run's end to the page's Voltara object, through synchronous script
 * calls. The tables cross as 32-bit words, which the script reads from HEAPU32 at the pointer's
 * byte address divided by four.
 */
#include "web/page.hpp"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "console/cp437.hpp"
#include "console/palette.hpp"
#include "web/dom_keys.hpp"

namespace console::web {

namespace {

// clang-format off
EM_JS(void, page_prepare, (const std::uint32_t* glyphs, const std::uint32_t* palette, const char* key_names), {
    const colours = [];
    for (let i = 0; i < 16; ++i) colours.push('#' + HEAPU32[(palette >> 2) + i].toString(16).padStart(6, '0'));
    const table = [];
    for (let i = 0; i < 256; ++i) table.push(String.fromCodePoint(HEAPU32[(glyphs >> 2) + i]));
    Voltara.prepare(table, colours, UTF8ToString(key_names).split(' '));
});

EM_JS(void, page_game_over, (), {
    Voltara.gameOver();
});

EM_JS(void, page_game_failed, (const char* what), {
    Voltara.gameFailed(UTF8ToString(what));
});
// clang-format on

}  // namespace

void prepare_page() {
    std::uint32_t glyphs[256];
    for (int b = 0; b < 256; ++b) glyphs[b] = cp437_unicode(static_cast<std::uint8_t>(b));
    std::uint32_t palette[16];
    for (std::size_t d = 0; d < 16; ++d) {
        const Rgb c = kPalette[d];
        // Red goes highest, to match the order of '#rrggbb': 0, 0, 170 packs to 0xaa, which the
        // script pads to '#0000aa'.
        palette[d] = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    }
    const std::string names = named_keys();
    // Locals suffice here: the script has copied both arrays and the names into its own strings
    // before this returns.
    page_prepare(glyphs, palette, names.c_str());
}

void game_over() { page_game_over(); }

void game_failed(const char* what) { page_game_failed(what); }

}  // namespace console::web
