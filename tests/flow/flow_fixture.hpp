#pragma once
// A fresh program run for the campaign flow: a new run's state on a new
// headless console. A test types its keys up front, or lets a script answer
// each prompt after checking what the screen shows there. A table of cases
// starts each case with new_game(), so that a case sees only its own game.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "flight/vuelo.hpp"
#include "flow/estado.hpp"
#include "flow/partida.hpp"
#include "flow/programa.hpp"

namespace flow_test {

// Keeps every screen that was shown, so that a test can look back.
struct Captura : console::Renderer {
    std::vector<std::string> shown;
    void render(const console::Screen& s) override {
        std::string t = s.text();
        if (shown.empty() || shown.back() != t) shown.push_back(std::move(t));
    }
    bool ever_showed(const std::string& text) const {
        for (const auto& s : shown) {
            if (s.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// A line as the screen shows it: tabs expanded from column 0, trailing
// blanks trimmed.
inline std::string expand(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') {
            do out.push_back(' ');
            while (out.size() % 8 != 0);
        } else {
            out.push_back(c);
        }
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

class FlowTest : public ::testing::Test {
protected:
    // A window taller than 25 rows keeps the long texts that the game lets
    // scroll past the top, for tests that read them.
    explicit FlowTest(int rows = console::kRowsDefault) : con(rows) { new_game(); }

    // A new game as a new program would play it: a new run's state, a new
    // window (its rows kept above included), no keys, the clock at zero, the
    // console layer's typed line forgotten, nothing captured, no script. A
    // test then sets up its campaign before run().
    void new_game() {
        flow::nueva_partida();
        con.screen = console::Screen(con.screen.rows());
        con.keys = console::ScriptedKeys();
        con.clock = console::VirtualClock();
        captura.shown.clear();
        steps_.clear();
        console::install({&con.screen, shown_to_, &con.keys, &con.clock});
    }

    // Shows the game to `r` instead of the capture, from now on and in
    // every new game.
    void show_to(console::Renderer& r) {
        shown_to_ = &r;
        console::install({&con.screen, shown_to_, &con.keys, &con.clock});
    }

    // Runs the program from the state the test set up until it ends or the
    // keys run out; true when it reached its own end (the farewell's pause
    // took its key).
    bool run() {
        try {
            return flow::partida() == 0;
        } catch (const console::EndOfInput&) {
            return false;
        }
    }

    // What to type at each blocking read that finds no key waiting, after
    // checking that the screen shows `expect` there. Keys are given only
    // when the game waits for them, so a flight polling on the way takes
    // none of them.
    struct Step {
        std::string expect;
        std::string keys;
    };
    void script(std::vector<Step> steps) {
        steps_.assign(steps.begin(), steps.end());
        con.keys.on_block = [this] {
            if (steps_.empty()) return;
            Step step = steps_.front();
            steps_.pop_front();
            if (!step.expect.empty()) {
                EXPECT_TRUE(on_screen(step.expect))
                    << "expected \"" << step.expect << "\" before typing \"" << step.keys << "\" on:\n"
                    << con.screen.text();
            }
            con.keys.type(step.keys);
        };
    }
    std::size_t steps_left() const { return steps_.size(); }

    // The way out that ends most scripts: 12 at the mission menu (once the
    // screen shows `expect`), 5 at the main menu, a key at the final pause.
    static std::vector<Step> then_leave(std::vector<Step> steps, std::string expect = "") {
        steps.push_back({std::move(expect), "12\n"});
        steps.push_back({"Elegir opci", "5\n"});
        steps.push_back({"", "x"});
        return steps;
    }

    bool on_screen(const std::string& text) const { return con.screen.text().find(text) != std::string::npos; }

    console::HeadlessConsole con;
    Captura captura;

private:
    console::Renderer* shown_to_ = &captura;
    std::deque<Step> steps_;
};

}  // namespace flow_test
