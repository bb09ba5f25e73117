// Console keys: key events turned into the console's key codes.
#include "console/key_codes.hpp"
#include "windows/windows_console.hpp"
#include "windows/key_table.hpp"

namespace console::win {

static_assert(vk::kLeft == VK_LEFT && vk::kRight == VK_RIGHT && vk::kUp == VK_UP && vk::kDown == VK_DOWN &&
                  vk::kHome == VK_HOME && vk::kEnd == VK_END && vk::kPrior == VK_PRIOR && vk::kNext == VK_NEXT &&
                  vk::kInsert == VK_INSERT && vk::kDelete == VK_DELETE && vk::kF1 == VK_F1 && VK_F12 == VK_F1 + 11,
              "the key table's virtual keys are Windows' own");

KeyCodes decode_key_event(const KEY_EVENT_RECORD& event) {
    return decode_console_key(event.bKeyDown != 0, event.wVirtualKeyCode,
                              static_cast<char16_t>(event.uChar.UnicodeChar));
}

bool ConsoleKeys::poll() {
    std::deque<int>& queue = session_.queue();
    if (!queue.empty()) return true;
    // A flight polls and never waits: without this it would fly on blind
    // after its console has gone, until some prompt read again.
    if (session_.ended()) throw EndOfInput();
    session_.check_quit();
    session_.drain();
    if (queue.empty() && session_.ended()) throw EndOfInput();
    return !queue.empty();
}

int ConsoleKeys::read() {
    std::deque<int>& queue = session_.queue();
    for (;;) {
        session_.hold_while_small();
        if (!queue.empty()) {
            const int code = queue.front();
            queue.pop_front();
            return code;
        }
        if (session_.ended()) throw EndOfInput();
        session_.sleep(INFINITE);
    }
}

}  // namespace console::win
