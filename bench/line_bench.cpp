// What the game sends to a real terminal, and how it plays on a slow line.
//
// Each binary given runs in a pseudo-terminal of its own (80x25,
// TERM=xterm-256color, LC_ALL=C.UTF-8), read by a terminal emulator
// (libvterm) that types the keys as a terminal would. The game is taken to
// mission 1 (the title, the main menu, the mission menu, the orders, the
// take-off) and flown for a fixed time with a key every 100 ms (left, d, f,
// right, d, f, over and over), then ended with Ctrl-C. Each binary flies
// twice:
//  - on a line that takes everything at once: bytes a second, bytes a tick
//    (median and mean), writes a tick, ticks a second and the processor time
//    the game used, and the bytes of each screen before the flight;
//  - on a line that carries at most --rate bytes a second (960 by default,
//    a 9600-baud serial line), the reader taking no more: the ticks a second
//    the game draws and the ticks a second that reach the screen, and the
//    lag from each arrow key to the plane moving on the screen.
// Writes are counted by a small library preloaded into the game
// (write_log.so, beside this program), which logs every write to standard
// output; a tick is a burst of writes less than 10 ms apart.
//
//   line_bench [--seconds N] [--rate BYTES] BINARY [BINARY...]
//
// The first binary is this build's; the others (the build before, see
// line_bench.sh) are printed beside it. Figures only: nothing is judged.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

double now_s() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// The screen as the player sees it, and the keys as the terminal types them.
class Screen {
public:
    Screen() : vt_(vterm_new(kRows, kCols)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~Screen() { vterm_free(vt_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void feed(const char* bytes, std::size_t n) {
        vterm_input_write(vt_, bytes, n);
        vterm_screen_flush_damage(screen_);
    }

    // A row's text, every character not ASCII as '?'.
    std::string row(int r) const {
        std::string text;
        for (int c = 0; c < kCols; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
            const std::uint32_t ch = cell.chars[0];
            text += ch == 0 ? ' ' : ch < 128 ? static_cast<char>(ch) : '?';
        }
        return text;
    }
    bool shows(const std::string& text) const {
        for (int r = 0; r < kRows; ++r) {
            if (row(r).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The distance the flight screen shows (row 5: ten blanks, a number,
    // " KM"), or nothing.
    std::optional<long> distance() const {
        const std::string r = row(5);
        if (r.compare(0, 10, std::string(10, ' ')) != 0) return std::nullopt;
        std::size_t end = 10;
        while (end < r.size() && r[end] >= '0' && r[end] <= '9') ++end;
        if (end == 10 || r.compare(end, 3, " KM") != 0) return std::nullopt;
        return std::stol(r.substr(10, end - 10));
    }
    // The column of the plane's wings, or -1.
    int plane() const {
        for (int r = 0; r < kRows; ++r) {
            const std::size_t at = row(r).find("-*=0=*-");
            if (at != std::string::npos) return static_cast<int>(at);
        }
        return -1;
    }

    std::string key(VTermKey k) {
        return typed([&] { vterm_keyboard_key(vt_, k, VTERM_MOD_NONE); });
    }
    std::string text(char ch) {
        return typed([&] { vterm_keyboard_unichar(vt_, static_cast<std::uint32_t>(ch), VTERM_MOD_NONE); });
    }
    std::string control(char ch) {
        return typed([&] { vterm_keyboard_unichar(vt_, static_cast<std::uint32_t>(ch), VTERM_MOD_CTRL); });
    }

private:
    template <typename F>
    std::string typed(F press) {
        press();
        char buf[64];
        const std::size_t n = vterm_output_read(vt_, buf, sizeof buf);
        return std::string(buf, n);
    }

    VTerm* vt_;
    VTermScreen* screen_;
};

struct Options {
    double seconds = 20;
    double rate = 960;
};

// What one run measured.
struct Run {
    bool ok = false;
    std::string failure;
    // The screens before the flight: bytes, and seconds to reach the next.
    std::vector<std::pair<std::string, long long>> screens;
    std::vector<double> screen_seconds;
    // The flight.
    double seconds = 0;
    long long bytes = 0;         // written by the game in the flight
    std::vector<double> bursts;  // bytes of each tick's writes
    long long writes = 0;
    double game_ticks_per_s = 0;   // from the write log
    double shown_ticks_per_s = 0;  // from the distance on the screen
    double cpu_percent = 0;
    std::vector<double> lags;  // seconds from an arrow to the plane moving
    int arrows = 0;
};

long cpu_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < s.size()) {
        const std::size_t sp = s.find(' ', at);
        fields.push_back(s.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
        if (sp == std::string::npos) break;
        at = sp + 1;
    }
    // utime and stime, the 14th and 15th fields of the whole line.
    return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : 0;
}

class Game {
public:
    Game(const std::string& binary, const std::string& log, const std::string& preload) {
        winsize ws{};
        ws.ws_row = kRows;
        ws.ws_col = kCols;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("LANG");
            unsetenv("LINES");
            unsetenv("COLUMNS");
            setenv("LD_PRELOAD", preload.c_str(), 1);
            setenv("VOLTARA_WRITE_LOG", log.c_str(), 1);
            execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ > 0) fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Game() {
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        if (master_ >= 0) close(master_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads what the line carries for `seconds` (at most `rate` bytes a
    // second; 0: all there is), into the screen, piece by piece, calling
    // `watch` after each piece. Returns false once the game is gone.
    template <typename Watch>
    bool pump(Screen& screen, double seconds, double rate, Watch watch) {
        const double end = now_s() + seconds;
        for (;;) {
            const double now = now_s();
            if (now >= end) return true;
            if (rate > 0) budget_ = std::min(budget_ + (now - last_) * rate, 16.0);
            last_ = now;
            std::size_t want = 4096;
            if (rate > 0) want = static_cast<std::size_t>(budget_);
            if (want == 0) {
                usleep(2000);
                continue;
            }
            pollfd p{master_, POLLIN, 0};
            const int timeout = static_cast<int>(std::max(1.0, std::min(10.0, (end - now) * 1000)));
            if (poll(&p, 1, timeout) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(master_, buf, std::min(want, sizeof buf));
            if (n <= 0) {
                if (n < 0 && errno == EAGAIN) continue;
                return false;
            }
            if (rate > 0) budget_ -= static_cast<double>(n);
            read_ += n;
            // Small pieces, so that no state of the screen is passed over.
            for (ssize_t at = 0; at < n; at += 16) {
                screen.feed(buf + at, static_cast<std::size_t>(std::min<ssize_t>(16, n - at)));
                watch();
            }
        }
    }
    template <typename Until>
    bool wait_for(Screen& screen, double limit, double rate, Until until) {
        const double end = now_s() + limit;
        bool done = until();
        while (!done && now_s() < end) {
            if (!pump(screen, 0.02, rate, [&] { done = done || until(); })) return done;
        }
        return done;
    }
    void type(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) < 0) std::perror("line_bench: typing");
    }
    long long bytes_read() const { return read_; }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    double budget_ = 0;
    double last_ = now_s();
    long long read_ = 0;
};

struct WriteRecord {
    std::int64_t ns;
    std::int64_t bytes;
};

std::vector<WriteRecord> read_log(const std::string& path) {
    std::vector<WriteRecord> records;
    std::ifstream in(path, std::ios::binary);
    WriteRecord r{};
    while (in.read(reinterpret_cast<char*>(&r), sizeof r)) records.push_back(r);
    return records;
}

Run fly(const std::string& binary, const Options& opt, double rate, const std::string& preload) {
    Run run;
    char dir[] = "/tmp/line_bench.XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        run.failure = "no scratch folder";
        return run;
    }
    const std::string log = std::string(dir) + "/writes";
    Screen screen;
    {
        Game game(binary, log, preload);
        if (!game.started()) {
            run.failure = "could not start";
            return run;
        }
        // The screens before the flight, each left by the keys that the
        // next needs.
        struct Step {
            const char* name;
            std::string keys;
            const char* shows;
        };
        const Step steps[] = {
            {"title and main menu", "", " Elegir opci"},
            {"mission menu", "1\r", " Elegir missi"},
            {"orders", "1\r", "EMPEZAR MISSION"},
            {"briefing and take-off", "1\r", nullptr},
        };
        for (const Step& step : steps) {
            const long long before = game.bytes_read();
            const double start = now_s();
            for (char ch : step.keys) game.type(screen.text(ch));
            const bool there = step.shows
                                   ? game.wait_for(screen, 30, rate, [&] { return screen.shows(step.shows); })
                                   : game.wait_for(screen, 30, rate, [&] { return screen.distance().has_value(); });
            if (!there) {
                run.failure = std::string("never reached the ") + step.name;
                return run;
            }
            run.screen_seconds.push_back(now_s() - start);
            // What is left of this screen arrives before the next key.
            if (step.shows) game.pump(screen, 1.0, rate, [] {});
            run.screens.emplace_back(step.name, game.bytes_read() - before);
        }

        // The flight: a key every 100 ms; the plane's moves on the screen
        // matched with the arrows that made them, in order.
        struct Arrow {
            double sent;
            int direction;
            bool matched = false;
        };
        std::vector<Arrow> arrows;
        int plane = screen.plane();
        const long km_start = screen.distance().value_or(0);
        const double t0 = now_s();
        const long cpu0 = cpu_ticks(game.pid());
        auto watch = [&] {
            const int now = screen.plane();
            if (now < 0 || plane < 0 || now == plane) {
                if (now >= 0) plane = now;
                return;
            }
            const int direction = now < plane ? -1 : 1;
            plane = now;
            const double t = now_s();
            for (Arrow& a : arrows) {
                if (a.matched || a.sent > t) continue;
                a.matched = true;  // an arrow passed over was lost
                if (a.direction == direction) {
                    run.lags.push_back(t - a.sent);
                    break;
                }
            }
        };
        bool alive = true;
        for (int k = 0; alive && now_s() - t0 < opt.seconds; ++k) {
            switch (k % 6) {
            case 0:
                game.type(screen.key(VTERM_KEY_LEFT));
                arrows.push_back({now_s(), -1});
                break;
            case 3:
                game.type(screen.key(VTERM_KEY_RIGHT));
                arrows.push_back({now_s(), 1});
                break;
            case 1:
            case 4:
                game.type(screen.text('d'));
                break;
            default:
                game.type(screen.text('f'));
                break;
            }
            alive = game.pump(screen, t0 + 0.1 * (k + 1) - now_s(), rate, watch);
        }
        const double t1 = now_s();
        const long cpu1 = cpu_ticks(game.pid());
        const long km_end = screen.distance().value_or(km_start);
        run.arrows = static_cast<int>(arrows.size());
        run.seconds = t1 - t0;
        run.shown_ticks_per_s = static_cast<double>(km_end - km_start) / run.seconds;
        run.cpu_percent =
            100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / run.seconds;
        if (!alive) {
            run.failure = "the game ended in flight";
            return run;
        }

        // Ctrl-C, and what is left on the line read at once.
        game.type(screen.control('c'));
        game.pump(screen, 3.0, 0, [] {});

        // The game's own writes in the flight, in ticks.
        double last = -1;
        for (const WriteRecord& w : read_log(log)) {
            const double t = static_cast<double>(w.ns) / 1e9;
            if (t < t0 || t > t1) continue;
            ++run.writes;
            run.bytes += w.bytes;
            if (last < 0 || t - last > 0.010) {
                run.bursts.push_back(0);
            }
            run.bursts.back() += static_cast<double>(w.bytes);
            last = t;
        }
        run.game_ticks_per_s = static_cast<double>(run.bursts.size()) / run.seconds;
    }
    std::remove(log.c_str());
    rmdir(dir);
    run.ok = true;
    return run;
}

std::string beside(const std::string& program, const char* name) {
    const std::size_t slash = program.rfind('/');
    return (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            opt.seconds = std::atof(argv[++i]);
        } else if (a == "--rate" && i + 1 < argc) {
            opt.rate = std::atof(argv[++i]);
        } else {
            binaries.push_back(a);
        }
    }
    if (binaries.empty()) {
        std::fprintf(stderr, "usage: line_bench [--seconds N] [--rate BYTES] BINARY [BINARY...]\n");
        return 2;
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string preload =
        beside(n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv[0], "write_log.so");
    signal(SIGPIPE, SIG_IGN);

    std::vector<Run> fast, slow;
    for (const std::string& b : binaries) {
        std::fprintf(stderr, "line_bench: %s, a line of any speed...\n", b.c_str());
        fast.push_back(fly(b, opt, 0, preload));
        std::fprintf(stderr, "line_bench: %s, a line of %.0f bytes a second...\n", b.c_str(), opt.rate);
        slow.push_back(fly(b, opt, opt.rate, preload));
    }

    std::printf("Mission 1 flown for %.0f s at 80x25, TERM=xterm-256color, LC_ALL=C.UTF-8, a key every 100 ms\n\n",
                opt.seconds);
    std::printf("A line of any speed:\n");
    std::printf("%-10s %9s %11s %11s %11s %9s %6s\n", "build", "bytes/s", "tick median", "tick mean", "writes/tick",
                "ticks/s", "CPU %");
    for (std::size_t i = 0; i < binaries.size(); ++i) {
        const Run& r = fast[i];
        const char* name = i == 0 ? "this" : "before";
        if (!r.ok) {
            std::printf("%-10s %s\n", name, r.failure.c_str());
            continue;
        }
        const double ticks = static_cast<double>(r.bursts.size());
        std::printf("%-10s %9.0f %11.0f %11.1f %11.2f %9.1f %6.2f\n", name, static_cast<double>(r.bytes) / r.seconds,
                    median(r.bursts), mean(r.bursts), ticks > 0 ? static_cast<double>(r.writes) / ticks : 0,
                    r.shown_ticks_per_s, r.cpu_percent);
    }
    std::printf(
        "\nThe screens before the flight, bytes (seconds from the keys to the screen's prompt, the game's own\n"
        "waits included: the title stays 4 s, the take-off 3.5 s):\n");
    for (std::size_t s = 0; s < fast[0].screens.size(); ++s) {
        std::printf("%-24s", fast[0].screens[s].first.c_str());
        for (std::size_t i = 0; i < binaries.size(); ++i) {
            if (fast[i].screens.size() <= s) continue;
            std::printf(" %8s %6lld (%4.1f)", i == 0 ? "this" : "before", fast[i].screens[s].second,
                        fast[i].screen_seconds[s]);
        }
        std::printf("\n");
    }
    std::printf("\nA line of %.0f bytes a second:\n", opt.rate);
    std::printf("%-10s %14s %15s %11s %11s %11s %11s\n", "build", "ticks/s drawn", "ticks/s shown", "lag median",
                "lag 90 %", "lag max", "arrows seen");
    for (std::size_t i = 0; i < binaries.size(); ++i) {
        const Run& r = slow[i];
        const char* name = i == 0 ? "this" : "before";
        if (!r.ok) {
            std::printf("%-10s %s\n", name, r.failure.c_str());
            continue;
        }
        std::printf("%-10s %14.1f %15.1f %10.2fs %10.2fs %10.2fs %5zu of %3d\n", name, r.game_ticks_per_s,
                    r.shown_ticks_per_s, median(r.lags), percentile(r.lags, 0.9),
                    r.lags.empty() ? 0 : *std::max_element(r.lags.begin(), r.lags.end()), r.lags.size(), r.arrows);
    }
    std::printf("\nThe screens before the flight on that line, seconds from the keys to the screen's prompt:\n");
    for (std::size_t s = 0; s < slow[0].screens.size(); ++s) {
        std::printf("%-24s", slow[0].screens[s].first.c_str());
        for (std::size_t i = 0; i < binaries.size(); ++i) {
            if (slow[i].screen_seconds.size() <= s) continue;
            std::printf(" %8s %5.1f", i == 0 ? "this" : "before", slow[i].screen_seconds[s]);
        }
        std::printf("\n");
    }
    return 0;
}
