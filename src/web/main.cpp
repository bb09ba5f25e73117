// Voltara in a web page: the game on the page's canvas, keys and clock.
#include <exception>

#include "console/consola.hpp"
#include "console/screen.hpp"
#include "flow/programa.hpp"
#include "web/page.hpp"
#include "web/web_clock.hpp"
#include "web/web_keys.hpp"
#include "web/web_renderer.hpp"

int main() {
    web::prepare_page();
    // The page always shows the whole 80x25 window: its canvas scales to
    // the browser's window instead.
    static console::Screen screen(console::kRowsDefault);
    static web::WebRenderer renderer;
    renderer.set_live(&screen);
    static web::WebKeys keys;
    static web::WebClock clock;
    console::install({&screen, &renderer, &keys, &clock});
    try {
        flow::programa();
        // The farewell's key has been read; the page shows the last screen.
        console::presentar();
        web::game_over();
    } catch (const std::exception& e) {
        console::presentar();
        web::game_failed(e.what());
    }
    return 0;
}
