#include "web/web_renderer.hpp"

#include <emscripten.h>

#include "console/screen.hpp"

namespace console::web {

namespace {

// clang-format off
EM_JS(void, page_draw, (const std::uint8_t* cells, int rows, int bg, int fg,
                        int cursor_x, int cursor_y, int cursor_visible, int bell,
                        const std::uint8_t* kept, int kept_rows, int live), {
    Voltara.draw(HEAPU8.subarray(cells, cells + 80 * rows), rows, bg, fg,
                 cursor_x, cursor_y, cursor_visible !== 0, bell !== 0,
                 kept_rows < 0 ? null : HEAPU8.slice(kept, kept + 80 * kept_rows), live !== 0);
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

    // The rows above the window go to the page only when they changed (a
    // flight never scrolls): its reader speaks all that is new at a wait,
    // a briefing that ran off the top included.
    const int kept = screen.history_size();
    std::string newest = kept > 0 ? screen.history_row(kept - 1) : std::string();
    const bool kept_changed = &screen != kept_of_ || kept != kept_rows_ || newest != kept_newest_;
    if (kept_changed) {
        kept_of_ = &screen;
        kept_rows_ = kept;
        kept_newest_ = std::move(newest);
        kept_.clear();
        for (int i = 0; i < kept; ++i) kept_ += screen.history_row(i);
    }

    const bool cursor = screen.cursor_shows();
    const bool live = live_ == nullptr || &screen == live_;
    page_draw(cells_.data(), rows, screen.background(), screen.foreground(), screen.cursor_x(), screen.cursor_y(),
              cursor ? 1 : 0, ring ? 1 : 0, reinterpret_cast<const std::uint8_t*>(kept_.data()),
              kept_changed ? kept : -1, live ? 1 : 0);
}

}  // namespace console::web
