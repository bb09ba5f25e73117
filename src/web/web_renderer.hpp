#pragma once
// Shows the screen model in the page: the cells go to the page's canvas and
// to its text mirror (page/screen.js), which draw only what changed.
#include <cstdint>
#include <vector>

#include "console/seams.hpp"

namespace web {

class WebRenderer : public console::Renderer {
public:
    void render(const console::Screen& screen) override;

private:
    std::vector<std::uint8_t> cells_;
    // The model only counts bells up, so the renderer keeps its own tally.
    const console::Screen* bells_of_ = nullptr;
    long long bells_seen_ = 0;
};

}  // namespace web
