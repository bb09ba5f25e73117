#pragma once
// Shows the screen model in the page: the cells go to the page's canvas and
// to its text mirror (page/screen.js), which draw only what changed.
#include <cstdint>
#include <string>
#include <vector>

#include "console/front_end.hpp"
#include "console/seams.hpp"

namespace console::web {

class WebRenderer : public Renderer {
public:
    void render(const Screen& screen) override;

    // The game's own screen: any other is a view scrolled back over it,
    // which the page's reader speaks without taking it for the live text.
    // Unset, every screen counts as the live one.
    void set_live(const Screen* screen) { live_ = screen; }

private:
    std::vector<std::uint8_t> cells_;
    BellTally bells_;
    // The rows above the window last handed over, and how to tell them
    // apart from the next: their screen, their number, the newest of them.
    const Screen* kept_of_ = nullptr;
    int kept_rows_ = -1;
    std::string kept_newest_;
    std::string kept_;
    const Screen* live_ = nullptr;
};

}  // namespace console::web
