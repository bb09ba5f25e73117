// The terminal's program writes its answers to C streams in the locale's
// letters, and takes a stream that did not take them whole (a full disk, a
// closed output) for what it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/arguments.hpp"

namespace {

// A stream in memory, read back whole.
struct Stream {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (file) std::fclose(file);
        std::free(text);
    }
    std::string str() {
        std::fflush(file);
        return std::string(text, size);
    }
};

console::ArgumentsAnswer answer(const char* arg) {
    const char* argv[] = {"voltara", arg};
    return console::answer_arguments(2, argv, console::CommandLine::Terminal, "9.8.7");
}

}  // namespace

TEST(ArgumentsOnStreams, WrittenInTheLocalesLettersOrLostWithStatusOne) {
    for (const char* arg : {"--help", "--version", "--nada"}) {
        for (const bool utf8 : {true, false}) {
            SCOPED_TRACE(std::string(arg) + (utf8 ? " UTF-8" : " C"));
            const console::ArgumentsAnswer a = answer(arg);
            Stream out, err;
            EXPECT_EQ(
                console::give_answer(a, console::file_writer(out.file, utf8), console::file_writer(err.file, utf8)),
                a.status);
            EXPECT_EQ(out.str(), console::in_letters(a.out, utf8));
            EXPECT_EQ(err.str(), console::in_letters(a.err, utf8));

            std::FILE* full = std::fopen("/dev/full", "w");
            ASSERT_NE(full, nullptr);
            Stream err_full;
            const int status =
                console::give_answer(a, console::file_writer(full, utf8), console::file_writer(err_full.file, utf8));
            std::fclose(full);
            if (a.out.empty()) {
                // Nothing to write: nothing lost.
                EXPECT_EQ(status, a.status);
                EXPECT_EQ(err_full.str(), console::in_letters(a.err, utf8));
            } else {
                EXPECT_EQ(status, 1);
                EXPECT_EQ(err_full.str(), utf8 ? "voltara: no se pudo escribir en la salida est\xC3\xA1ndar.\n"
                                               : "voltara: no se pudo escribir en la salida estandar.\n");
            }
        }
    }
}
