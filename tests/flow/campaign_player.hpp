#pragma once
// A player for whole headless campaigns: an autopilot for the flights and a
// reader of the screen for the prompts. The enemy sequence is fixed, so the
// same player always plays the same game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/headless.hpp"
#include "flight/vuelo.hpp"
#include "flow/estado.hpp"

namespace flow_test {

// Dodges what will reach the crash row by the time an arrow takes effect
// (an arrow is two key codes, one per tick), and otherwise keeps firing.
class Autopilot {
public:
    std::optional<int> operator()() {
        if (++ticks > 2'000'000) throw console::EndOfInput();  // a hang guard
        if (pending_) {
            const int code = pending_;
            pending_ = 0;
            return code;
        }
        const flight::Vuelo& v = flight::vuelo;
        const int here = danger(v.ix);
        if (here > 0) {
            const int left = v.ix > 4 ? danger(v.ix - 2) : 99;
            const int right = v.ix <= 69 ? danger(v.ix + 2) : 99;
            if (left < here || right < here) {
                pending_ = left <= right ? console::kKeyLeft : console::kKeyRight;
                return console::kKeyPrefix;
            }
        }
        if (!v.disparo) return 'd';
        if (!v.misil) return 'f';
        return std::nullopt;
    }

    long ticks = 0;

private:
    // Enemies that would crash into a plane at column ix within the next
    // two crash tests (rows iy - 2 and iy - 3 now).
    static int danger(int ix) {
        int n = 0;
        for (const auto& e : flight::vuelo.enemigos) {
            const bool zone = ix < e.x && e.x < ix + 6;
            if (zone && (e.y == flight::vuelo.iy - 2 || e.y == flight::vuelo.iy - 3)) ++n;
        }
        return n;
    }

    int pending_ = 0;
};

// Reads each prompt off the screen and answers it: flies the missions in
// turn, takes each question when it opens (one answer wrong), buys recruits
// with bonds, asks for the completion code twice and leaves. It logs what it
// did and what the game made of it.
class Player {
public:
    explicit Player(console::HeadlessConsole& con) : con_(con), watch_(*this, con.clock) {}

    // The verdict on an answer shows only during the wait that follows it,
    // so the player also looks at the screen whenever the game waits:
    // install this as the game's clock.
    console::Clock& clock() { return watch_; }

    void operator()() {
        const campaign::Registro& r = campaign::registro;
        auto shows = [&](const char* t) { return con_.screen.text().find(t) != std::string::npos; };
        auto type = [&](const std::string& t) { con_.keys.type(t); };
        if (!answer_.empty()) {
            log.push_back("answer " + answer_ + ": no verdict seen");
            answer_.clear();
        }
        if (shows("Presione una tecla")) {
            type("x");
        } else if (shows("Respuesta:")) {
            answer_ = kReplies[answers_++ % 3];
            type(answer_ + "\n");
        } else if (shows("Deseas formular la pregunta?")) {
            type("1\n");
        } else if (shows("(Canjea tu codigo en el menu principal)")) {
            log.push_back("code");
            ++codes;
            type("k");
        } else if (shows("MISSION SUPERADA") || shows("HAS CONQUISTADO EL MUNDO!")) {
            log.push_back("mission " + std::to_string(mission_) + " won at " + std::to_string(r.Rango));
            type("k");
        } else if (shows("MISSION DENEGADA!")) {
            log.push_back("mission " + std::to_string(mission_) + " denied at " + std::to_string(r.Rango));
            type("k");
        } else if (shows("Has ascendido a")) {
            type("k");
        } else if (shows("EMPEZAR MISSION")) {
            type("1\n");
        } else if (shows("Elegir missi")) {
            const int asked = flow::flujo.preguntas;
            if (r.Rango <= 99 && r.Num_vidas == 0) {
                type("12\n");
            } else if ((r.Rango > 4 && asked == 0) || (r.Rango > 14 && asked == 1) || (r.Rango > 24 && asked == 2)) {
                type(asked == 0 ? "1\n" : asked == 1 ? "2\n" : "3\n");
            } else if (r.Rango > 99 && codes < 2) {
                type("4\n");
            } else if (r.Rango > 99) {
                leaving_ = true;
                type("12\n");
            } else {
                mission_ = r.Rango <= 4 ? 1 : r.Rango <= 14 ? 2 : r.Rango <= 24 ? 3 : 4;
                type(std::to_string(mission_) + "\n");
            }
        } else if (shows("Elegir opci")) {
            if (leaving_) {
                type("5\n");
            } else if (r.Num_vidas < 5 && r.Sueldo > 49) {
                log.push_back("bond at " + std::to_string(r.Sueldo) + "$");
                type("2\n");
            } else {
                type("1\n");
            }
        } else {
            ADD_FAILURE() << "an unexpected prompt:\n" << con_.screen.text();
        }
    }

    std::vector<std::string> log;  // what the player did, in order
    int codes = 0;                 // completion-code screens seen

private:
    class Watch : public console::Clock {
    public:
        Watch(Player& player, console::Clock& inner) : player_(player), inner_(inner) {}
        void wait(int ms) override {
            player_.look();
            inner_.wait(ms);
        }

    private:
        Player& player_;
        console::Clock& inner_;
    };

    void look() {
        if (answer_.empty()) return;
        const std::string shown = con_.screen.text();
        if (shown.find("HAS ACERTADO") != std::string::npos) {
            log.push_back("answer " + answer_ + " right");
            answer_.clear();
        } else if (shown.find("HAS FALLADO!") != std::string::npos) {
            log.push_back("answer " + answer_ + " wrong");
            answer_.clear();
        }
    }

    static constexpr const char* kReplies[] = {"1939", "1941", "1940"};
    console::HeadlessConsole& con_;
    Watch watch_;
    int answers_ = 0;
    std::string answer_;  // typed, its verdict not seen yet
    int mission_ = 0;     // the mission last chosen to fly
    bool leaving_ = false;
};

}  // namespace flow_test
