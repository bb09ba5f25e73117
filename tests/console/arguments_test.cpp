// What the program answers to its command line, before any terminal or
// console: the same answers from the terminal's program and voltara.exe,
// each usage true of its own platform.
#include "console/arguments.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using console::answer_arguments;
using console::ArgumentsAnswer;
using console::CommandLine;
using console::in_letters;

namespace {

ArgumentsAnswer answer(std::vector<const char*> args, CommandLine where = CommandLine::Terminal) {
    args.insert(args.begin(), "voltara");
    return answer_arguments(static_cast<int>(args.size()), args.data(), where, "9.8.7");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Letters as the UTF-8 form writes them.
const std::string kA = "\xC3\xA1", kI = "\xC3\xAD", kO = "\xC3\xB3";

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
    for (const CommandLine where : {CommandLine::Terminal, CommandLine::Windows}) {
        for (const Case& c : cases) {
            const ArgumentsAnswer a = answer(c.args, where);
            SCOPED_TRACE(c.args.front());
            EXPECT_EQ(a.status, 0);
            EXPECT_EQ(a.out.substr(0, c.starts.size()), c.starts);
            EXPECT_EQ(a.err, "");
        }
        EXPECT_EQ(answer({"--version"}, where).out, "voltara 9.8.7\n");
    }
}

// Each usage in both forms a locale can get: with its Spanish letters, and
// in ASCII stand-ins in which no word becomes another ("campana", a bell,
// for "campa\xa4a"; "el" for "\x82l"; "mas" for "m\xa0s"). Each speaks of its
// own platform only.
TEST(Arguments, UsageSaysItsPlatformsTruthInGoodSpanishInEitherForm) {
    struct Case {
        const char* what;
        CommandLine where;
        bool utf8;
        std::vector<std::string> says;
        std::vector<std::string> never;
    };
    const std::vector<std::string> neither_form = {
        "campa",
        "el terminal en la Segunda",  // the terminal was not in the war
        "80 columnas y 24 filas",     // it is 25 rows but for a terminal of 24
        "Mas informacion",
        "M" + kA + "s informaci",
    };
    const std::vector<std::string> terminal_only = {"man 6 voltara", "24 filas si tiene justo 24 al empezar"};
    const std::vector<std::string> windows_only = {"COMO-JUGAR.txt", "voltara.exe", "consola"};
    const Case cases[] = {
        {"terminal, UTF-8",
         CommandLine::Terminal,
         true,
         {"un juego de arcade de la Segunda Guerra Mundial para el terminal.", "partida nueva",
          "80 columnas por 25 filas como m" + kI + "nimo", "versi" + kO + "n", "man 6 voltara"},
         {"COMO-JUGAR", "consola", "Windows", "minimo", "la version"}},
        {"terminal, C",
         CommandLine::Terminal,
         false,
         {"un juego de arcade de la Segunda Guerra Mundial para el terminal.", "partida nueva", "como minimo",
          "la version y termina", "man 6 voltara"},
         {"COMO-JUGAR", "consola", "Windows"}},
        {"Windows, UTF-8",
         CommandLine::Windows,
         true,
         {"para la consola de\nWindows.", "partida nueva en esta consola",
          "80 columnas por 25 filas como m" + kI + "nimo", "versi" + kO + "n", "COMO-JUGAR.txt, junto a voltara.exe",
          "HOW-TO-PLAY.txt"},
         {"man ", "terminal", "24 filas", "apt", "./"}},
        {"Windows, C",
         CommandLine::Windows,
         false,
         {"partida nueva en esta consola", "como minimo", "COMO-JUGAR.txt"},
         {"man ", "terminal", "24 filas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = in_letters(answer({"--help"}, c.where).out, c.utf8);
        for (const std::string& part : c.says) EXPECT_TRUE(has(text, part)) << "lacks \"" << part << "\":\n" << text;
        for (const std::string& part : c.never) EXPECT_FALSE(has(text, part)) << "says \"" << part << "\":\n" << text;
        for (const std::string& part : neither_form) EXPECT_FALSE(has(text, part)) << "says \"" << part << "\"";
        for (const std::string& part : c.where == CommandLine::Terminal ? windows_only : terminal_only) {
            EXPECT_FALSE(has(text, part)) << "speaks of the other platform: \"" << part << "\":\n" << text;
        }
        if (!c.utf8) {
            for (const char ch : text) {
                EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(static_cast<unsigned char>(ch));
            }
        }
        for (const std::string& line : lines(text)) {
            // Within 80 columns: one column a character, not a byte.
            std::size_t columns = 0;
            for (const char ch : line) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << line;
        }
        EXPECT_EQ(text.back(), '\n');
        // The same lines in both forms, letter for letter.
        EXPECT_EQ(lines(text).size(), lines(in_letters(answer({"--help"}, c.where).out, !c.utf8)).size());
    }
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
        {{"/?"}, "'/?'"},
        {{"--help", "extra"}, "'extra'"},  // a known one does not excuse it
        {{"uno", "dos"}, "'uno'"},         // the first unknown one is named
        // Control bytes, escape sequences and bytes beyond ASCII are shown
        // as \xHH, so the line is one line and changes nothing on a terminal.
        {{"a\nb"}, "'a\\x0Ab'"},
        {{"\x1b[2J\x1b]0;t\x07"}, "'\\x1B[2J\\x1B]0;t\\x07'"},
        {{"\xC3\xB1\x9B"}, "'\\xC3\\xB1\\x9B'"},
    };
    for (const CommandLine where : {CommandLine::Terminal, CommandLine::Windows}) {
        for (const Case& c : cases) {
            const ArgumentsAnswer a = answer(c.args, where);
            SCOPED_TRACE(c.named);
            EXPECT_EQ(a.status, 2);
            EXPECT_EQ(a.out, "");
            EXPECT_EQ(a.err, "voltara: argumento desconocido: " + c.named + ". Pruebe 'voltara --help'.\n");
        }
    }
}

TEST(Arguments, TextFromOutsideIsShownPrintable) {
    EXPECT_EQ(console::printable("xterm-256color"), "xterm-256color");
    EXPECT_EQ(console::printable("\x1b[31mRED\x1b[0m\x07"), "\\x1B[31mRED\\x1B[0m\\x07");
    EXPECT_EQ(console::printable(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(console::printable("\x7f\xff"), "\\x7F\\xFF");
}

TEST(Arguments, CodePageTextInEitherFormOfLetters) {
    struct Case {
        std::string cp437, utf8, ascii;
    };
    const Case cases[] = {
        {"salida est\xa0ndar.\n", "salida est" + kA + "ndar.\n", "salida estandar.\n"},
        {"versi\xa2n", "versi" + kO + "n", "version"},
        {"a\xa4o \x82 \xa1\xa3", "a\xC3\xB1o \xC3\xA9 \xC3\xAD\xC3\xBA", "ano e iu"},
        {"\x03", "\x03", "\x03"},  // below 128 every byte is itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in_letters(c.cp437, true), c.utf8);
        EXPECT_EQ(in_letters(c.cp437, false), c.ascii);
    }
}

// The answer is written whole, or the program says it was not, on the error
// stream, and ends with 1 whatever the answer's own status.
TEST(Arguments, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    for (const char* arg : {"--help", "--version", "--nada"}) {
        SCOPED_TRACE(arg);
        const ArgumentsAnswer a = answer({arg});
        for (const bool takes : {true, false}) {
            std::string out, err;
            int out_calls = 0;
            const console::Writer to_out = [&](std::string_view text) {
                ++out_calls;
                out += text;
                return takes;
            };
            const console::Writer to_err = [&](std::string_view text) {
                err += text;
                return true;
            };
            const int status = console::give_answer(a, to_out, to_err);
            if (takes || a.out.empty()) {
                // Nothing to write is nothing lost.
                EXPECT_EQ(status, a.status);
                EXPECT_EQ(out, a.out);
                EXPECT_EQ(err, a.err);
                EXPECT_EQ(out_calls, a.out.empty() ? 0 : 1);
            } else {
                EXPECT_EQ(status, 1);
                EXPECT_EQ(err, "voltara: no se pudo escribir en la salida est\xa0ndar.\n");
            }
        }
    }
}
