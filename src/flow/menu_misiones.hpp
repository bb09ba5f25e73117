#pragma once
// The campaign's hub: the status bar, the missions and their marks.

namespace flow {

// Entered with the screen just cleared and colour "0A" set; returns to the
// main menu on 12, or at once when no recruit is left.
void menu_misiones();

}  // namespace flow
