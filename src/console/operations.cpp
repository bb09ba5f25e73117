#include "console/operations.hpp"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/scan_int.hpp"
#include "console/scroll.hpp"

namespace console {

namespace {

struct State {
    Backends io;
    std::string line;          // the rest of the last typed line
    std::size_t pos = 0;       // what leer_numero has converted of it
    bool key_waiting = false;  // a poll saw a key that no read took yet
    // A code the layer took from the key queue to see whether it scrolls,
    // and that is the game's after all: it comes before the queue.
    std::optional<int> held;
    // The last code the game took was a prefix whose second code it has not
    // taken yet: that code, still waiting, is half an arrow and no key of
    // its own (a typed K or M, the same codes, comes without a prefix).
    bool half_taken = false;
    ScrollView view;
};

State& state() {
    static State s;
    return s;
}

bool is_prefix(int code) { return code == kKeyPrefix || code == 0; }

// Text is what the console's code page can show: ASCII and the bytes above
// it (n with tilde, accented vowels, inverted marks ...), which the front
// ends deliver as their code-page byte. 224 is taken for the prefix of the
// two-code keys, as on the console, where it was both.
bool is_text_key(int code) { return (code >= 32 && code <= 126) || (code >= 128 && code <= 255 && code != kKeyPrefix); }

bool codes_waiting() {
    State& s = state();
    return s.held.has_value() || s.io.keys->poll();
}

int next_code() {
    State& s = state();
    if (s.held) {
        const int code = *s.held;
        s.held.reset();
        return code;
    }
    return s.io.keys->read();
}

// Records a code that goes to the game, for telling half an arrow apart.
int give(int code) {
    State& s = state();
    s.half_taken = !s.half_taken && is_prefix(code);
    return code;
}

// One key at a wait for the player. A prefix and a scroll key's code move
// the view and are taken whole: the wait goes on. Any other key brings the
// live window back and is returned, its second code (if any) kept for the
// next poll or read. Returns the key's first code.
int wait_for_player() {
    State& s = state();
    for (;;) {
        presentar();
        const int code = next_code();
        if (is_prefix(code) && !s.half_taken && codes_waiting()) {
            const int second = next_code();
            const int step = scroll_step(second, s.io.screen->rows());
            if (step != 0) {
                s.view.move(*s.io.screen, step);
                continue;
            }
            s.held = second;
        }
        s.view.reset();
        return code;
    }
}

// The next key at a prompt that may be text, as its code; none for a key
// that is no text whatever follows: an extended key (its second code taken
// too) and half an arrow that a wait for a key left behind. The cursor is
// hidden again if the game leaves the prompt by an exception.
std::optional<int> prompt_key(Screen& scr) {
    State& s = state();
    int code;
    try {
        code = wait_for_player();
    } catch (...) {
        scr.cursor_visible = false;
        throw;
    }
    if (s.half_taken) {
        s.half_taken = false;
        return std::nullopt;
    }
    if (!is_prefix(code)) return code;
    if (codes_waiting()) {
        next_code();
    } else {
        s.half_taken = true;
    }
    return std::nullopt;
}

// Blanks the character typed last and leaves the cursor on its cell: the
// cell before the cursor, or the last of the row above when the typing
// wrapped onto a new row.
void erase_back(Screen& scr) {
    int x = scr.cursor_x(), y = scr.cursor_y();
    if (x > 0) {
        --x;
    } else if (y > 0) {
        x = kColumns - 1;
        --y;
    }
    scr.gotoxy(x, y);
    scr.put(' ');
    scr.gotoxy(x, y);
}

// Reads one line from the key queue into the line buffer, echoing it as the
// console does. Keys that are not text (arrows, other controls) are dropped,
// so keys held during a flight never become text at the next prompt; so is
// half an arrow that a wait for a key left behind.
void read_line() {
    State& s = state();
    Screen& scr = *s.io.screen;
    std::string typed;
    s.key_waiting = false;
    scr.cursor_visible = true;
    for (;;) {
        const std::optional<int> key = prompt_key(scr);
        if (!key) continue;
        const int code = *key;
        if (code == kKeyEnter || code == '\n') {
            scr.put('\n');
            break;
        }
        if (code == kKeyBackspace || code == 127) {
            if (typed.empty()) continue;
            typed.pop_back();
            erase_back(scr);
            continue;
        }
        if (!is_text_key(code)) continue;
        typed.push_back(static_cast<char>(code));
        scr.put(static_cast<std::uint8_t>(code));
    }
    scr.cursor_visible = false;
    s.line.erase(0, s.pos);
    s.pos = 0;
    s.line += typed;
    s.line.push_back('\n');
}

}  // namespace

void install(const Backends& backends) {
    State& s = state();
    s.io = backends;
    s.line.clear();
    s.pos = 0;
    s.key_waiting = false;
    s.held.reset();
    s.half_taken = false;
    s.view.reset();
}

Screen& screen() { return *state().io.screen; }

const Screen& shown() {
    State& s = state();
    return s.view.scrolled() ? s.view.compose(*s.io.screen) : *s.io.screen;
}

void presentar() {
    State& s = state();
    if (s.io.renderer) s.io.renderer->render(shown());
}

void gotoxy(int x, int y) { screen().gotoxy(x, y); }

void imprimir(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        screen().write(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }
    va_end(args);
}

void imprimir_linea(std::string_view text) {
    screen().write(text);
    screen().put('\n');
}

void poner_byte(int byte) { screen().put(static_cast<std::uint8_t>(byte)); }

void limpiar() { screen().clear(); }

void color(const char* code) { screen().set_color(code); }

void esperar(int ms) {
    presentar();
    state().io.clock->wait(ms);
}

bool hay_tecla() {
    State& s = state();
    s.key_waiting = codes_waiting();
    return s.key_waiting;
}

int leer_tecla() {
    State& s = state();
    // A read that a poll has just answered does not wait, so it shows
    // nothing and scrolls nothing: a flight tick stays one frame.
    if (s.key_waiting) {
        s.key_waiting = false;
        return give(next_code());
    }
    return give(wait_for_player());
}

void campana() { poner_byte(7); }

void pausa() {
    screen().write(kPauseMessage);
    int code = leer_tecla();
    // One key press: an arrow's second code belongs to the same press.
    if (is_prefix(code) && hay_tecla()) leer_tecla();
    screen().put('\n');
}

void leer_numero(int& value) {
    State& s = state();
    for (;;) {
        switch (scan_int(s.line, s.pos, value)) {
        case Scan::Number:
        case Scan::NotNumber:
            return;
        case Scan::NeedMore:
            read_line();
            break;
        }
    }
}

void descartar_entrada() {
    State& s = state();
    s.line.clear();
    s.pos = 0;
}

}  // namespace console
