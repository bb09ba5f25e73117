#include "web/web_keys.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "web/dom_keys.hpp"

namespace console::web {

namespace {

// clang-format off
// The next key name the page has queued, in memory the caller frees; null
// when there is none.
EM_JS(char*, page_take_key, (), {
    const name = Voltara.takeKey();
    return name === null ? 0 : allocateUTF8(name);
});

// Suspends until the page has a key queued.
EM_ASYNC_JS(void, page_wait_for_key, (), {
    await Voltara.waitForKey();
});
// clang-format on

}  // namespace

void WebKeys::drain() {
    while (char* name = page_take_key()) {
        const KeyCodes k = decode_dom_key(name);
        std::free(name);
        queue_.push(k);
    }
}

// In a page the input never ends.
bool WebKeys::poll() {
    return queue_.poll([] { return false; }, [this] { drain(); });
}

int WebKeys::read() {
    if (queue_.empty()) drain();
    return queue_.read([] { return false; },
                       [this] {
                           page_wait_for_key();
                           drain();
                       });
}

}  // namespace console::web
