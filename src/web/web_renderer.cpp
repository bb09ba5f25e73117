#include "web/web_renderer.hpp"

#include <emscripten.h>

#include "console/screen.hpp"

namespace console::web {

namespace {

// clang-format off
EM_JS(void, page_draw, (const std::uint8_t* cells, int rows, int bg, int fg,
                        int cursor_x, int cursor_y, int cursor_visible, int bell), {
    Voltara.screen.draw(HEAPU8.subarray(cells, cells + 80 * rows), rows, bg, fg,
                        cursor_x, cursor_y, cursor_visible !== 0, bell !== 0);
});
// clang-format on

}  // namespace

void WebRenderer::render(const Screen& screen) {
    const int rows = screen.rows();
    cells_.resize(static_cast<std::size_t>(rows) * kColumns);
    auto* out = cells_.data();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) *out++ = screen.at(c, r);
    }
    const bool ring = bells_.rang(screen);

    const bool cursor = screen.cursor_visible && screen.cursor_y() < rows;
    page_draw(cells_.data(), rows, screen.background(), screen.foreground(), screen.cursor_x(), screen.cursor_y(),
              cursor ? 1 : 0, ring ? 1 : 0);
}

}  // namespace console::web
