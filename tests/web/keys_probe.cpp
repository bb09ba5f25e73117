// The page's keys as the game receives them: prints each code that a read
// returns, one line each ("code N"), through the same key source as the
// game. keys.test.mjs presses keys, rolls the wheel and taps the touch
// buttons, and reads the codes back.
#include <cstdio>

#include "console/screen.hpp"
#include "web/page.hpp"
#include "web/web_keys.hpp"
#include "web/web_renderer.hpp"

int main() {
    console::web::prepare_page();
    static console::Screen screen;
    static console::web::WebRenderer renderer;
    screen.write("keys");
    renderer.render(screen);
    static console::web::WebKeys keys;
    for (;;) {
        const int code = keys.read();
        std::printf("code %d\n", code);
        // A poll right after sees the second code of an extended key.
        while (keys.poll()) std::printf("code %d\n", keys.read());
    }
}
