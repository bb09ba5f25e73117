#pragma once
// The program's life: title, main menu until the player leaves, farewell.

namespace flow {

// Plays a whole run on the installed console, from a new run's state
// (nueva_partida); the game's exit status, 0.
int programa();

// The same run from the state as it stands: for a test that sets up a
// campaign (a rank, the money, the enemies) before the title screen.
int partida();

}  // namespace flow
