// Console keys: key events turned into the console's key codes.
#include "console/key_codes.hpp"
#include "windows/consola_windows.hpp"

namespace console::win {

namespace {

// Keys that _getch delivered as two codes, the prefix and the key's own.
struct ExtendedKey {
    WORD virtual_key;
    int code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {VK_LEFT, kKeyLeft}, {VK_RIGHT, kKeyRight}, {VK_UP, kKeyUp}, {VK_DOWN, kKeyDown}, {VK_HOME, 71},
    {VK_END, 79},        {VK_PRIOR, 73},        {VK_NEXT, 81},   {VK_INSERT, 82},     {VK_DELETE, 83},
};

}  // namespace

KeyCodes decode_key_event(const KEY_EVENT_RECORD& event) {
    if (!event.bKeyDown) return {};
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.virtual_key == event.wVirtualKeyCode) return KeyCodes::extended(key.code);
    }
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
