// Console keys: key events turned into the console's key codes.
#include "console/key_codes.hpp"
#include "windows/consola_windows.hpp"

namespace console::win {

namespace {

// The virtual keys of the console's named keys that type no character.
// Enter and Backspace type one ('\r', 8 or 127), and come as characters.
constexpr KeyName<WORD> kVirtualKeys[] = {
    {VK_LEFT, Key::Left},     {VK_RIGHT, Key::Right},   {VK_UP, Key::Up},        {VK_DOWN, Key::Down},
    {VK_HOME, Key::Home},     {VK_END, Key::End},       {VK_PRIOR, Key::PageUp}, {VK_NEXT, Key::PageDown},
    {VK_INSERT, Key::Insert}, {VK_DELETE, Key::Delete},
};

}  // namespace

KeyCodes decode_key_event(const KEY_EVENT_RECORD& event) {
    if (!event.bKeyDown) return {};
    if (const std::optional<Key> named = key_named(kVirtualKeys, event.wVirtualKeyCode)) return codes_of(*named);
    // No character (a shift or control key alone, a function key) is no
    // key; characters are Unicode, and those of code page 437 become their
    // byte, as _getch gave it.
    return codes_of_character(static_cast<char32_t>(event.uChar.UnicodeChar));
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
