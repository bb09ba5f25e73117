// Console keys: key events turned into the console's key codes.
#include "console/cp437.hpp"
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

KeyCodes one(int code) {
    KeyCodes k;
    k.codes[0] = code;
    k.count = 1;
    return k;
}

}  // namespace

KeyCodes decode_key_event(const KEY_EVENT_RECORD& event) {
    if (!event.bKeyDown) return {};
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.virtual_key != event.wVirtualKeyCode) continue;
        KeyCodes k = one(kKeyPrefix);
        k.codes[1] = key.code;
        k.count = 2;
        return k;
    }
    const int ch = event.uChar.UnicodeChar;
    if (ch == '\r' || ch == '\n') return one(kKeyEnter);
    if (ch == 127 || ch == 8) return one(kKeyBackspace);
    // No character: a shift or control key alone, a function key. A NUL
    // would read as a two-code prefix.
    if (ch <= 0) return {};
    if (ch < 128) return one(ch);
    // Beyond ASCII, the character as the console's code page has it: an
    // n with tilde is byte 164, as _getch gave it.
    for (int byte = 128; byte < 256; ++byte) {
        if (static_cast<int>(cp437_unicode(static_cast<std::uint8_t>(byte))) == ch) return one(byte);
    }
    return {};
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
