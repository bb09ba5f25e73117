// A whole campaign, from the title to the farewell, played by a player who
// reads the screen at every prompt and flies with a simple autopilot. The
// enemy sequence is fixed, so every run plays the same game.
#include <chrono>
#include <cstdio>

#include "campaign/registro.hpp"
#include "flight/jugar.hpp"
#include "flight/vuelo.hpp"
#include "flow_fixture.hpp"

using campaign::registro;
using flight::vuelo;
using flow_test::FlowTest;

namespace {

// Dodges what will reach the crash row by the time an arrow takes effect
// (an arrow is two key codes, one per tick), and otherwise keeps firing.
class Autopilot {
public:
    std::optional<int> operator()() {
        ++ticks;
        if (pending_) {
            int code = pending_;
            pending_ = 0;
            return code;
        }
        const int here = danger(vuelo.ix);
        if (here > 0) {
            const int left = vuelo.ix > 4 ? danger(vuelo.ix - 2) : 99;
            const int right = vuelo.ix <= 69 ? danger(vuelo.ix + 2) : 99;
            if (left < here || right < here) {
                pending_ = left <= right ? console::kKeyLeft : console::kKeyRight;
                return console::kKeyPrefix;
            }
        }
        if (!vuelo.disparo) return 'd';
        if (!vuelo.misil) return 'f';
        return std::nullopt;
    }

    long ticks = 0;

private:
    // Enemies that would crash into a plane at column ix within the next
    // two crash tests (rows iy - 2 and iy - 3 now, before this tick's fall
    // and the next).
    static int danger(int ix) {
        int n = 0;
        for (const auto& e : vuelo.enemigos) {
            const bool zone = ix < e.x && e.x < ix + 6;
            if (zone && (e.y == vuelo.iy - 2 || e.y == vuelo.iy - 3)) ++n;
        }
        return n;
    }

    int pending_ = 0;
};

}  // namespace

class Campaign : public FlowTest {};

TEST_F(Campaign, FromTheTitleToTheFarewell) {
    Autopilot pilot;
    con.keys.pilot = [&] {
        // A hang guard: no plausible campaign flies this long.
        if (pilot.ticks > 2'000'000) throw console::EndOfInput();
        return pilot();
    };

    std::vector<std::string> log;  // what the player did, in order
    int codes_seen = 0;
    int answers = 0;
    bool leaving = false;
    const char* const replies[] = {"1939\n", "1941\n", "1940\n"};  // one wrong

    con.keys.on_block = [&] {
        auto shows = [&](const char* t) { return on_screen(t); };
        if (shows("Presione una tecla")) {
            con.keys.type("x");
        } else if (shows("Respuesta:")) {
            con.keys.type(replies[answers++]);
            log.push_back("answer");
        } else if (shows("Deseas formular la pregunta?")) {
            con.keys.type("1\n");
        } else if (shows("(Canjea tu codigo en el menu principal)")) {
            ++codes_seen;
            log.push_back("code");
            con.keys.type("k");
        } else if (shows("MISSION SUPERADA") || shows("HAS CONQUISTADO EL MUNDO!")) {
            log.push_back("won " + std::to_string(registro.Rango));
            con.keys.type("k");
        } else if (shows("Has ascendido a")) {
            con.keys.type("k");
        } else if (shows("MISSION DENEGADA!")) {
            log.push_back("denied");
            con.keys.type("k");
        } else if (shows("EMPEZAR MISSION")) {
            con.keys.type("1\n");
        } else if (shows("Elegir missi")) {
            // Fly the next mission; between missions, take each question
            // in turn; at the end, the completion code twice.
            const int r = registro.Rango;
            const int asked = flow::flujo.preguntas;
            if (r <= 99 && registro.Num_vidas == 0) {
                con.keys.type("12\n");
            } else if (r > 4 && asked == 0) {
                con.keys.type("1\n");
            } else if (r > 14 && asked == 1) {
                con.keys.type("2\n");
            } else if (r > 24 && asked == 2) {
                con.keys.type("3\n");
            } else if (r > 99 && codes_seen < 2) {
                con.keys.type("4\n");
            } else if (r > 99) {
                leaving = true;
                con.keys.type("12\n");
            } else {
                con.keys.type(r <= 4 ? "1\n" : r <= 14 ? "2\n" : r <= 24 ? "3\n" : "4\n");
            }
        } else if (shows("Elegir opci")) {
            if (leaving) {
                con.keys.type("5\n");
            } else if (registro.Num_vidas < 5 && registro.Sueldo > 49) {
                log.push_back("bond");
                con.keys.type("2\n");
            } else {
                con.keys.type("1\n");
            }
        } else {
            ADD_FAILURE() << "an unexpected prompt:\n" << con.screen.text();
        }
    };

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("campaign: %ld ticks, %.1f s of game time, %.3f s real\n", pilot.ticks,
                static_cast<double>(con.clock.elapsed_ms) / 1000.0, seconds);
    for (const auto& l : log) std::printf("  %s\n", l.c_str());

    EXPECT_EQ(registro.Rango, 101);
    EXPECT_EQ(flow::flujo.preguntas, 3);
    EXPECT_EQ(codes_seen, 2);
    EXPECT_TRUE(captura.ever_showed("PASSWORD: 5817"));
    EXPECT_TRUE(on_screen("Hasta otra soldado."));
}
