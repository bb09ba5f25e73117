#pragma once
// Shows the screen model in the page: the cells go to the page's canvas and
// to its text mirror (page/screen.js), which draw only what changed.
#include <cstdint>
#include <vector>

#include "console/front_end.hpp"
#include "console/seams.hpp"

namespace console::web {

class WebRenderer : public Renderer {
public:
    void render(const Screen& screen) override;

private:
    std::vector<std::uint8_t> cells_;
    BellTally bells_;
};

}  // namespace console::web
