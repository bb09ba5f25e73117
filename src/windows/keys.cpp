// Console keys: key events turned into the console's key codes.
#include "console/key_codes.hpp"
#include "windows/key_table.hpp"
#include "windows/windows_console.hpp"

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
    // A flight polls and never waits: the queue's poll throws once the
    // console has gone, or it would fly on blind until some prompt read.
    return session_.queue().poll([this] { return session_.ended(); },
                                 [this] {
                                     session_.check_quit();
                                     session_.drain();
                                 });
}

int ConsoleKeys::read() {
    session_.hold_while_small();
    return session_.queue().read([this] { return session_.ended(); },
                                 [this] {
                                     session_.sleep(INFINITE);
                                     session_.hold_while_small();
                                 });
}

}  // namespace console::win
