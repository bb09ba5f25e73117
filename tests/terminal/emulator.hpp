#pragma once
// A terminal emulator (libvterm) that a test feeds with what curses wrote,
// then reads cell by cell: glyph, colours, attributes, cursor and bells.
#include <vterm.h>

#include <string_view>

namespace render_test {

class Emulator {
public:
    struct Cell {
        char32_t glyph;  // a blank cell reads as ' ', never as 0
        int fg;          // palette index, or -1 for the terminal's default
        int bg;
        bool bold;
        bool reverse;
        int width;
    };

    Emulator(int rows, int cols, bool utf8) : vt_(vterm_new(rows, cols)) {
        vterm_set_utf8(vt_, utf8 ? 1 : 0);
        screen_ = vterm_obtain_screen(vt_);
        // curses enters the alternate screen where the terminal has one.
        vterm_screen_enable_altscreen(screen_, 1);
        static const VTermScreenCallbacks callbacks = {
            .damage = nullptr,
            .moverect = nullptr,
            .movecursor = nullptr,
            .settermprop = &Emulator::on_prop,
            .bell = &Emulator::on_bell,
            .resize = nullptr,
            .sb_pushline = nullptr,
            .sb_popline = nullptr,
        };
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(std::string_view bytes) {
        if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }

    Cell cell(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        return {c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]),
                index_of(c.fg, true),
                index_of(c.bg, false),
                c.attrs.bold != 0,
                c.attrs.reverse != 0,
                c.width};
    }

    bool cursor_visible() const { return cursor_visible_; }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    // Bells rung since the last call.
    int take_bells() {
        const int n = bells_;
        bells_ = 0;
        return n;
    }

private:
    static int index_of(const VTermColor& c, bool foreground) {
        if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
        if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
        // curses sends palette indices only; a direct colour is a surprise
        // worth seeing as such.
        return 1000 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
    }
    static int on_prop(VTermProp prop, VTermValue* val, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = val->boolean != 0;
        return 1;
    }
    static int on_bell(void* user) {
        ++static_cast<Emulator*>(user)->bells_;
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    bool cursor_visible_ = true;
    int bells_ = 0;
};

}  // namespace render_test
