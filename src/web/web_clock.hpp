#pragma once
// Real time in the page. A wait suspends into the browser's event loop, so
// the page stays alive while the game sleeps; time while the page is hidden
// does not count, so the game pauses behind another tab and goes on where it
// was when it is shown again.
#include "console/seams.hpp"

namespace console::web {

class WebClock : public Clock {
public:
    void wait(int ms) override;
};

}  // namespace console::web
