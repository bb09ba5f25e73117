#include "console/scroll.hpp"

#include <algorithm>
#include <string>

namespace console {

namespace {

struct Step {
    int code;
    bool half_window;
    int direction;  // +1 back, -1 forward
};

constexpr Step kSteps[] = {
    {kKeyPageUp, true, +1},
    {kKeyPageDown, true, -1},
    {kKeyUp, false, +1},
    {kKeyDown, false, -1},
};

const char kDigits[] = "0123456789ABCDEF";

}  // namespace

int scroll_step(int second_code, int rows) {
    for (const Step& s : kSteps) {
        if (s.code == second_code) return s.direction * (s.half_window ? std::max(rows / 2, 1) : 1);
    }
    return 0;
}

void ScrollView::move(const Screen& live, int rows) { back_ = std::clamp(back_ + rows, 0, live.history_size()); }

const Screen& ScrollView::compose(const Screen& live) {
    const int rows = live.rows();
    if (view_.rows() != rows) view_ = Screen(rows);
    const char colour[] = {kDigits[live.background() & 15], kDigits[live.foreground() & 15], '\0'};
    view_.set_color(colour);
    view_.cursor_visible = false;

    const int kept = live.history_size();
    const int back = std::min(back_, kept);
    for (int r = 0; r < rows; ++r) {
        const int from = r - back;
        const std::string bytes = from < 0 ? live.history_row(kept + from) : live.row_bytes(from);
        for (int c = 0; c < kColumns; ++c) {
            view_.set_cell(c, r, static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(c)]));
        }
    }

    // The marker must hide nothing the game drew, so it takes a cell the
    // game left blank: the rightmost blank one of the bottom row (the game's
    // drawings never reach the last column, so it is nearly always there),
    // or of the lowest row that has one. The bottom right is where the eye
    // looks for "more below", and the arrow says that the live window goes
    // on there. The cursor is hidden besides, so no prompt seems to wait
    // for typing in the past.
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = kColumns - 1; c >= 0; --c) {
            if (view_.at(c, r) == ' ') {
                view_.set_cell(c, r, kMarker);
                return view_;
            }
        }
    }
    return view_;
}

}  // namespace console
