#include "web/web_clock.hpp"

#include <emscripten.h>

namespace console::web {

namespace {

// clang-format off
EM_ASYNC_JS(void, page_wait, (int ms), {
    await Voltara.wait(ms);
});
// clang-format on

}  // namespace

void WebClock::wait(int ms) { page_wait(ms); }

}  // namespace console::web
