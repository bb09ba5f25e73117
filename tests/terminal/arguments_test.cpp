// What the curses program answers to its command line, before any terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/arguments.hpp"

using console::terminal::answer_arguments;
using console::terminal::ArgumentsAnswer;

namespace {

ArgumentsAnswer answer(std::vector<const char*> args, bool utf8 = true) {
    args.insert(args.begin(), "voltara");
    return answer_arguments(static_cast<int>(args.size()), args.data(), utf8, "9.8.7");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

TEST(Arguments, HelpAndVersionGoToStandardOutput) {
    struct Case {
        std::vector<const char*> args;
        std::string starts;
    };
    const Case cases[] = {
        {{"--help"}, "Uso: voltara [--help | --version]\n"}, {{"--version"}, "voltara 9.8.7\n"},
        {{"--help", "--version"}, "Uso: voltara"},  // the first one answers
        {{"--version", "--help"}, "voltara 9.8.7\n"},        {{"--version", "--version"}, "voltara 9.8.7\n"},
    };
    for (const Case& c : cases) {
        const ArgumentsAnswer a = answer(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.out.substr(0, c.starts.size()), c.starts);
        EXPECT_EQ(a.err, "");
    }
    EXPECT_EQ(answer({"--version"}).out, "voltara 9.8.7\n");
}

TEST(Arguments, UsageIsSpanishInTheLocalesLettersAndFitsTheScreen) {
    const std::string utf8 = answer({"--help"}, true).out;
    const std::string ascii = answer({"--help"}, false).out;
    EXPECT_NE(utf8.find("campa\xC3\xB1"
                        "a nueva"),
              std::string::npos)
        << utf8;
    EXPECT_NE(utf8.find("versi\xC3\xB3n"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("man 6 voltara"), std::string::npos) << utf8;
    EXPECT_NE(ascii.find("campana nueva"), std::string::npos) << ascii;
    for (const char ch : ascii) {
        EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(static_cast<unsigned char>(ch));
    }
    // The same lines, letter for letter, and each within 80 columns.
    const auto shown = lines(ascii);
    EXPECT_EQ(shown.size(), lines(utf8).size());
    for (const std::string& line : shown) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(ascii.back(), '\n');
}

TEST(Arguments, AnythingElseIsOneLineOnStandardErrorAndStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        std::string named;  // how the line shows the argument
    };
    const Case cases[] = {
        {{"-h"}, "'-h'"},
        {{"--ayuda"}, "'--ayuda'"},
        {{"--help=yes"}, "'--help=yes'"},
        {{"--"}, "'--'"},
        {{""}, "''"},
        {{"--help", "extra"}, "'extra'"},  // a known one does not excuse it
        {{"uno", "dos"}, "'uno'"},         // the first unknown one is named
        // Control bytes, escape sequences and bytes beyond ASCII are shown
        // as \xHH, so the line is one line and changes nothing on a terminal.
        {{"a\nb"}, "'a\\x0Ab'"},
        {{"\x1b[2J\x1b]0;t\x07"}, "'\\x1B[2J\\x1B]0;t\\x07'"},
        {{"\xC3\xB1\x9B"}, "'\\xC3\\xB1\\x9B'"},
    };
    for (const Case& c : cases) {
        for (const bool utf8 : {true, false}) {
            const ArgumentsAnswer a = answer(c.args, utf8);
            SCOPED_TRACE(c.named);
            EXPECT_EQ(a.status, 2);
            EXPECT_EQ(a.out, "");
            EXPECT_EQ(a.err, "voltara: argumento desconocido: " + c.named + ". Pruebe 'voltara --help'.\n");
        }
    }
}

TEST(Arguments, TextFromOutsideIsShownPrintable) {
    EXPECT_EQ(console::terminal::printable("xterm-256color"), "xterm-256color");
    EXPECT_EQ(console::terminal::printable("\x1b[31mRED\x1b[0m\x07"), "\\x1B[31mRED\\x1B[0m\\x07");
    EXPECT_EQ(console::terminal::printable(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(console::terminal::printable("\x7f\xff"), "\\x7F\\xFF");
}

// The answer is written whole, or the program says it was not, on the error
// stream, and ends with 1 whatever the answer's own status.
TEST(Arguments, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    struct Stream {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* file = open_memstream(&text, &size);
        ~Stream() {
            if (file) std::fclose(file);
            std::free(text);
        }
        std::string str() {
            std::fflush(file);
            return std::string(text, size);
        }
    };
    for (const char* arg : {"--help", "--version", "--nada"}) {
        SCOPED_TRACE(arg);
        const ArgumentsAnswer a = answer({arg});
        Stream out, err;
        EXPECT_EQ(console::terminal::give_answer(a, out.file, err.file), a.status);
        EXPECT_EQ(out.str(), a.out);
        EXPECT_EQ(err.str(), a.err);

        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        Stream err_full;
        const int status = console::terminal::give_answer(a, full, err_full.file);
        std::fclose(full);
        if (a.out.empty()) {
            // Nothing to write: nothing lost.
            EXPECT_EQ(status, a.status);
            EXPECT_EQ(err_full.str(), a.err);
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err_full.str(), "voltara: no se pudo escribir en la salida estandar.\n");
        }
    }
}
