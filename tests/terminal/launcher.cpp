// Starts a program and records how it ended, as only its parent can tell:
// "exit N" for a program that returned or called exit with status N,
// "signal N" for one killed by signal N. A shell's $? says 128 + N for both
// a death by signal N and a plain exit with that status, so a game that
// caught a signal and merely returned 128 + N would pass for one that died
// of it.
//
//   launcher PID_FILE STATUS_FILE PROGRAM [ARGUMENT...]
//
// PID_FILE gets the program's process id as soon as it is started,
// STATUS_FILE its ending. Each is written whole, through a temporary file
// that is then renamed, so that a reader polling for it never sees half.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

bool write_whole(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "w");
    if (!f) return false;
    const bool written = std::fputs(text.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    if (std::fclose(f) != 0 || !written) return false;
    return std::rename(part.c_str(), path.c_str()) == 0;
}

extern "C" void hear(int) {}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: launcher PID_FILE STATUS_FILE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::string pid_file = argv[1];
    const std::string status_file = argv[2];

    // Ctrl-C, Ctrl-\ and a hangup reach every process of the terminal's
    // process group, this one too: it must live on to report. Caught, not
    // ignored, so that the program starts with the default actions, as it
    // would from a shell (an ignored signal would stay ignored across exec).
    struct sigaction sa {};
    sa.sa_handler = hear;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGHUP}) sigaction(sig, &sa, nullptr);

    const pid_t child = fork();
    if (child < 0) {
        std::perror("launcher: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror("launcher: exec");
        _exit(127);
    }
    if (!write_whole(pid_file, std::to_string(child))) std::perror("launcher: pid file");

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("launcher: waitpid");
            return 1;
        }
    }
    const std::string ending = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                   : "exit " + std::to_string(WEXITSTATUS(status));
    if (!write_whole(status_file, ending)) {
        std::perror("launcher: status file");
        return 1;
    }
    return 0;
}
