/*
 * Builds the reply to a command line and writes it in two separate steps: answer_arguments only
 * composes texts and a status, and give_answer does the output. The usage goes from code page 437
 * to the locale's letters through shown. An argument echoed in the error line goes through
 * printable instead, since its bytes come from outside.
 */
#include "terminal/arguments.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/cp437.hpp"

namespace console::terminal {

namespace {

// The texts are written as the game writes its own: bytes of code page 437,
// here 162 for o with acute and 164 for n with tilde.
constexpr std::string_view kUsage =
    "Uso: voltara [--help | --version]\n"
    "\n"
    "Voltara, un juego de arcade para el terminal en la Segunda Guerra Mundial.\n"
    "Sin argumentos empieza una campa\xa4"
    "a nueva en este terminal, que ha de\n"
    "tener 80 columnas y 24 filas como m\xa1nimo.\n"
    "\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra el nombre y la versi\xa2n y termina\n"
    "\n"
    "M\xa0s informaci\xa2n: man 6 voltara\n";

// Three bytes at most, so for code points up to U+FFFF: U+00F3 becomes C3 B3.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code-page text as this locale shows it; line breaks stay line breaks.
std::string shown(std::string_view cp437, bool utf8) {
    std::string out;
    for (const char ch : cp437) {
        // Where char is signed, 0xA2 is negative and would pass the test below as ASCII; hence the
        // unsigned byte.
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x80) {
            out += ch;
        } else if (utf8) {
            append_utf8(out, cp437_unicode(byte));
        } else {
            out += cp437_ascii(byte);
        }
    }
    return out;
}

std::string quoted(std::string_view arg) {
    std::string out = "'";
    out += printable(arg);
    out += '\'';
    return out;
}

}  // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            // High digit first: a line break, 0x0A, becomes \x0A.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

ArgumentsAnswer answer_arguments(int argc, const char* const argv[], bool utf8, std::string_view version) {
    std::string_view first_known;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "--version") {
            // The loop goes on after a known option, so a later unknown argument still decides the
            // answer: "--help foo" ends with status 2.
            if (first_known.empty()) first_known = arg;
        } else {
            return {2, "", "voltara: argumento desconocido: " + quoted(arg) + ". Pruebe 'voltara --help'.\n"};
        }
    }
    if (first_known == "--help") return {0, shown(kUsage, utf8), ""};
    // Reached also when the loop saw no argument at all.
    return {0, "voltara " + std::string(version) + "\n", ""};
}

int give_answer(const ArgumentsAnswer& answer, std::FILE* out, std::FILE* err) {
    // A buffered fputs can succeed on a full disk; flushing here brings the failure out while the
    // status can still report it.
    const bool written = std::fputs(answer.out.c_str(), out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
    if (!written) {
        std::fputs("voltara: no se pudo escribir en la salida estandar.\n", err);
        return 1;
    }
    std::fputs(answer.err.c_str(), err);
    return answer.status;
}

}  // namespace console::terminal
