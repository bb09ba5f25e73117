#pragma once
// Scrolling back: the player's view over the rows that left the window (those
// that scrolled off its top, and the screens that clears pushed up), as the
// console's scroll bar gave it over its taller buffer.
//
// The view is only ever a way of looking: it never changes the screen model,
// and the game never knows whether the player looks back. The console layer
// moves it with the scroll keys at a wait for the player and shows the view
// instead of the model while it is scrolled back (operations.cpp).
//
// The view counts its place from the live window up. No row arrives while
// it is scrolled back: the game is waiting, and it writes again only after a
// key that brought the live window back. So every wait starts live, at the
// newest rows, and a view never drifts while the player reads.
#include <cstdint>

#include "console/screen.hpp"
#include "console/seams.hpp"

namespace console {

// How a key's second code moves the view on a window of `rows` rows: rows
// further back (positive) or forward (negative); 0 for a key that does not
// scroll. Page Up and Page Down move half a window, Up and Down one row.
int scroll_step(int second_code, int rows);

class ScrollView {
public:
    // Rows scrolled back: 0 is the live window.
    int back() const { return back_; }
    bool scrolled() const { return back_ > 0; }

    // Moves the view by `rows` (positive: back) over what `live` keeps,
    // never past its oldest kept row nor forward of the live window.
    void move(const Screen& live, int rows);
    // The live window again.
    void reset() { back_ = 0; }

    // The view of `live` scrolled back: the last back() kept rows on top,
    // then the window's rows shifted down by as many, the cursor hidden, the
    // marker in place. Valid until the next call.
    const Screen& compose(const Screen& live);

    // The byte that marks a view scrolled back: a down arrow, pointing to
    // where the live window went on.
    static constexpr std::uint8_t kMarker = 25;

private:
    int back_ = 0;
    Screen view_;
};

}  // namespace console
