#include "web/page.hpp"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "console/cp437.hpp"
#include "web/dom_keys.hpp"

namespace web {

namespace {

// clang-format off
EM_JS(void, page_prepare, (const std::uint32_t* glyphs, const char* key_names), {
    const table = [];
    for (let i = 0; i < 256; ++i) table.push(String.fromCodePoint(HEAPU32[(glyphs >> 2) + i]));
    Voltara.screen.setGlyphs(table);
    Voltara.input.setNamedKeys(UTF8ToString(key_names).split(' '));
});

EM_JS(void, page_game_over, (), {
    Voltara.page.gameOver();
});

EM_JS(void, page_game_failed, (const char* what), {
    Voltara.page.gameFailed(UTF8ToString(what));
});
// clang-format on

}  // namespace

void prepare_page() {
    std::uint32_t glyphs[256];
    for (int b = 0; b < 256; ++b) glyphs[b] = console::cp437_unicode(static_cast<std::uint8_t>(b));
    const std::string names = named_keys();
    page_prepare(glyphs, names.c_str());
}

void game_over() { page_game_over(); }

void game_failed(const char* what) { page_game_failed(what); }

}  // namespace web
