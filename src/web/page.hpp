#pragma once
// What the program tells the page beyond the three seams: the tables the
// page needs before the first frame, and how the run ended.

namespace console::web {

// Gives the page the console's colours, the code-page glyph of every byte
// (for its canvas and its text mirror) and the names of the keys the game
// takes by name.
void prepare_page();

// The farewell has taken its key: the page says the game is over and
// offers another.
void game_over();

// The game stopped on an error it could not handle; the page says so.
void game_failed(const char* what);

}  // namespace console::web
