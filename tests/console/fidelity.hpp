#pragma once
// What the three renderer checks (the terminal's against an emulator, the
// console's against a real Windows buffer, the page's against its canvas)
// share: how a difference is reported, the cursor the model asks for, and
// the bells it rang. Each check keeps its own comparison of cells, which is
// its platform's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/screen.hpp"

namespace console_test {

// The first few differences are reported, each with its render's number
// and the model it should have shown; after that they are only counted:
// one fault usually shows on every frame, and a thousand copies of it
// would bury the first.
class Mismatches {
public:
    explicit Mismatches(int limit) : limit(limit) {}

    void report(const console::Screen& s, long render, const std::string& what) {
        if (++count > limit) return;
        std::ostringstream o;
        o << "render " << render << ": " << what << "\nmodel (colour " << s.background() << "/" << s.foreground()
          << "):\n"
          << s.text();
        ADD_FAILURE() << o.str();
    }

    int limit;
    long count = 0;  // every difference, reported or not
};

// The difference between the cursor the model asks for and the one a
// platform shows (`shown`, at `row`, `col`); empty when they agree. Where a
// hidden cursor stands does not matter.
inline std::string cursor_mismatch(const console::Screen& s, bool shown, int row, int col) {
    const bool want = s.cursor_shows();
    if (shown != want) return std::string("cursor ") + (want ? "hidden, should show" : "shows, should be hidden");
    if (want && (row != s.cursor_y() || col != s.cursor_x())) {
        return "cursor at (" + std::to_string(row) + ", " + std::to_string(col) + "), model's at (" +
               std::to_string(s.cursor_y()) + ", " + std::to_string(s.cursor_x()) + ")";
    }
    return {};
}

// The model's bells, counted by the check itself rather than by the
// renderer's tally it checks: whether any rang since the last frame looked
// at, and in how many frames some did (a platform rings once a frame).
class ModelBells {
public:
    bool rang(const console::Screen& s) {
        const bool rang = s.bells_total() > seen_;
        seen_ = s.bells_total();
        if (rang) ++frames;
        return rang;
    }

    long frames = 0;

private:
    long long seen_ = 0;
};

}  // namespace console_test
