#pragma once
// The program's life: title, main menu until the player leaves, farewell.

namespace flow {

// Plays a whole run on the installed console; the game's exit status, 0.
int programa();

}  // namespace flow
