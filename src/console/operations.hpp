#pragma once
// The console operations the game calls. They write into the screen model
// and read keys and time through the installed seams; nothing else in the
// game touches the terminal.
//
// Input has two buffers, as on the original console: the key queue of the
// KeySource, which key polls and reads take one code at a time, and the line
// buffer of the number prompt, which holds the rest of the last typed line
// and which only leer_numero reads.
//
// At a wait for the player (a number prompt, a key wait that no poll
// answered, the pause) Page Up and Page Down (224 73, 224 81) and the Up and
// Down arrows (224 72, 224 80) scroll a view back over the rows that left
// the window, by its top or by a clear: they never reach the game nor end
// the wait. Any other key brings the live window back and goes to the game
// as it came.
// Polls (a flight) take every code as it comes.
#include <string_view>

#include "console/screen.hpp"
#include "console/seams.hpp"

namespace console {

struct Backends {
    Screen* screen = nullptr;
    Renderer* renderer = nullptr;  // may be null: nothing is shown
    KeySource* keys = nullptr;
    Clock* clock = nullptr;
};

// Makes these seams the console of the game, with an empty line buffer.
void install(const Backends& backends);
Screen& screen();

// What presentar() shows: the model, or while the player has scrolled back
// at a wait, the view over the rows that left the window (scroll.hpp).
// A front end that must repaint (after a resize, a stop) repaints this.
const Screen& shown();

// Shows the model now (what every wait and blocking read does first).
void presentar();

// Cursor to column x, row y; outside 0..79 or above row 0 it stays put.
void gotoxy(int x, int y);
// printf: bytes above 127 are passed through %c as the design's glyphs.
void imprimir(const char* format, ...) __attribute__((format(printf, 1, 2)));
// puts: the text and one line break.
void imprimir_linea(std::string_view text);
// putchar: one byte.
void poner_byte(int byte);
// cls: blank screen, cursor at (0, 0); what it wiped can be scrolled back to.
void limpiar();
// COLOR: recolours the whole screen.
void color(const char* code);
// Sleep.
void esperar(int ms);
// _kbhit: whether a key code waits; never waits, never shows.
bool hay_tecla();
// _getch: the next key code, without echo, waiting for it.
int leer_tecla();
// The bell.
void campana();
// PAUSE: its message, then one key press.
void pausa();
// scanf("%d"): leaves `value` untouched when the text is not a number.
void leer_numero(int& value);
// Empties the line buffer of the number prompt, and nothing else.
void descartar_entrada();

inline constexpr const char* kPauseMessage = "Presione una tecla para continuar . . . ";

}  // namespace console
