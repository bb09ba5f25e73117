#include "console/front_end.hpp"

#include <chrono>
#include <exception>

#include "console/screen.hpp"

namespace console {

int run_guarded(Platform& platform, const std::function<void()>& game) {
    try {
        if (!platform.start()) return 1;
        platform.play(game);
        platform.restore();
        return 0;
    } catch (const EndOfInput&) {
        platform.restore();
        return 0;
    } catch (const Quit& quit) {
        platform.restore();
        return platform.quit_status(quit);
    } catch (...) {
        // Thrown anew rather than rethrown: with mingw-w64, an exception
        // rethrown out of main ends the program without the terminate
        // handler, so without the runtime's report of what was thrown.
        const std::exception_ptr thrown = std::current_exception();
        platform.restore();
        std::rethrow_exception(thrown);
    }
}

bool BellTally::rang(const Screen& screen) {
    if (of_ != &screen) {
        of_ = &screen;
        seen_ = screen.bells_total();
    }
    // A count that went back (the screen made anew) rings nothing.
    const bool rang = screen.bells_total() > seen_;
    seen_ = screen.bells_total();
    return rang;
}

long long monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void HeldClock::wait(int ms) {
    const long long held_before = held_ns();
    const long long deadline = now_ns() + static_cast<long long>(ms) * 1'000'000LL;
    for (;;) {
        hold();
        const long long left = deadline + (held_ns() - held_before) - now_ns();
        if (left <= 0) break;
        sleep(left);
    }
    check_quit();
}

}  // namespace console
