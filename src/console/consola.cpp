#include "console/consola.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "console/numero.hpp"

namespace console {

namespace {

struct State {
    Backends io;
    std::string line;      // the rest of the last typed line
    std::size_t pos = 0;   // what leer_numero has converted of it
    bool key_waiting = false;  // a poll saw a key that no read took yet
};

State& state() {
    static State s;
    return s;
}

bool is_text_key(int code) { return code >= 32 && code <= 126; }

// Reads one line from the key queue into the line buffer, echoing it as the
// console does. Keys that are not text (arrows, other controls) are dropped,
// so keys held during a flight never become text at the next prompt.
void read_line() {
    State& s = state();
    Screen& scr = *s.io.screen;
    std::string typed;
    s.key_waiting = false;
    scr.cursor_visible = true;
    for (;;) {
        presentar();
        int code;
        try {
            code = s.io.keys->read();
        } catch (...) {
            scr.cursor_visible = false;
            throw;
        }
        if (code == kKeyEnter || code == '\n') {
            scr.put('\n');
            break;
        }
        if (code == kKeyPrefix || code == 0) {
            // An extended key: its second code is no text either.
            if (s.io.keys->poll()) s.io.keys->read();
            continue;
        }
        if (code == kKeyBackspace || code == 127) {
            if (typed.empty()) continue;
            typed.pop_back();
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
}

Screen& screen() { return *state().io.screen; }

void presentar() {
    State& s = state();
    if (s.io.renderer) s.io.renderer->render(*s.io.screen);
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
    s.key_waiting = s.io.keys->poll();
    return s.key_waiting;
}

int leer_tecla() {
    State& s = state();
    // A read that a poll has just answered does not wait, so it shows
    // nothing: a flight tick stays one frame.
    if (!s.key_waiting) presentar();
    s.key_waiting = false;
    return s.io.keys->read();
}

void campana() { poner_byte(7); }

void pausa() {
    screen().write(kPauseMessage);
    int code = leer_tecla();
    // One key press: an arrow's second code belongs to the same press.
    if ((code == kKeyPrefix || code == 0) && hay_tecla()) leer_tecla();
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
