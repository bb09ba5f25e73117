// Voltara in a web page: the game on the page's canvas, keys and clock.
#include <exception>

#include "console/front_end.hpp"
#include "console/operations.hpp"
#include "console/screen.hpp"
#include "flow/programa.hpp"
#include "web/page.hpp"
#include "web/web_clock.hpp"
#include "web/web_keys.hpp"
#include "web/web_renderer.hpp"

int main() {
    console::web::prepare_page();
    // The page always shows the whole 80x25 window: its canvas scales to
    // the browser's window instead. The browser owns everything else: at
    // the end there is nothing to give back, only the page to tell.
    static console::Screen screen(console::kRowsDefault);
    static console::web::WebRenderer renderer;
    renderer.set_live(&screen);
    static console::web::WebKeys keys;
    static console::web::WebClock clock;
    const console::Installed installed({&screen, &renderer, &keys, &clock});
    try {
        flow::programa();
        // The farewell's key has been read; the page shows the last screen.
        console::presentar();
        console::web::game_over();
    } catch (const std::exception& e) {
        console::presentar();
        console::web::game_failed(e.what());
    }
    return 0;
}
