// Preloaded into the game by line_bench: every write(2) to standard output
// is passed on unchanged, and logged (when, how many bytes) to the file that
// VOLTARA_WRITE_LOG names, so that the benchmark counts the writes a frame
// takes, which a terminal cannot tell apart.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

int g_log = -1;

// The log opens before the game's main runs.
__attribute__((constructor)) void open_log() {
    const char* path = std::getenv("VOLTARA_WRITE_LOG");
    if (path != nullptr) g_log = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count) {
    const long r = syscall(SYS_write, fd, buf, count);
    if (fd == STDOUT_FILENO && g_log >= 0 && r > 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t record[2] = {static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec, r};
        syscall(SYS_write, g_log, record, sizeof record);
    }
    return static_cast<ssize_t>(r);
}
