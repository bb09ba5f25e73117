#pragma once
// The page's keys for the game. The page queues the names of the keys it
// takes (keyboard, touch buttons, mouse wheel); polls and reads take them
// one code at a time, so keys pressed during a wait reach the next read as
// on the console. A read with nothing queued suspends into the browser's
// event loop until a key comes; in a page the input never ends.
#include "console/front_end.hpp"
#include "console/seams.hpp"

namespace console::web {

class WebKeys : public KeySource {
public:
    bool poll() override;
    int read() override;

private:
    // Turns every key name the page has queued into codes.
    void drain();

    KeyQueue queue_;
};

}  // namespace console::web
