#include "console/arguments.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/cp437.hpp"

namespace console {

namespace {

// The texts are code page 437: 160 is a with acute, 130 e, 161 i, 162 o,
// 163 u, 164 n with tilde. Their ASCII stand-ins drop the accent and the
// tilde, so no word here may become another word without them: "partida",
// never "campa\xa4a" (whose stand-in is a bell).

constexpr std::string_view kUsageLine = "Uso: voltara [--help | --version]\n\n";
constexpr std::string_view kOptions =
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra el nombre y la versi\xa2n y termina\n\n";

// The terminal asks for 80x25, or 80x24 when the terminal had exactly 24
// rows as the game began, as the console of the design did.
constexpr std::string_view kTerminalAbout =
    "Voltara, un juego de arcade de la Segunda Guerra Mundial para el terminal.\n"
    "Sin argumentos empieza una partida nueva en este terminal, que ha de medir\n"
    "80 columnas por 25 filas como m\xa1nimo, o 24 filas si tiene justo 24 al empezar.\n\n";
constexpr std::string_view kTerminalGuide = "Instrucciones para jugar: man 6 voltara\n";

// Windows has no manual pages: the guide is beside the program, from the zip.
constexpr std::string_view kWindowsAbout =
    "Voltara, un juego de arcade de la Segunda Guerra Mundial para la consola de\n"
    "Windows. Sin argumentos empieza una partida nueva en esta consola, cuya\n"
    "ventana ha de medir 80 columnas por 25 filas como m\xa1nimo.\n\n";
constexpr std::string_view kWindowsGuide =
    "Instrucciones para jugar: COMO-JUGAR.txt, junto a voltara.exe\n"
    "(HOW-TO-PLAY.txt, in English).\n";

std::string usage(CommandLine where) {
    const bool windows = where == CommandLine::Windows;
    std::string out(kUsageLine);
    out += windows ? kWindowsAbout : kTerminalAbout;
    out += kOptions;
    out += windows ? kWindowsGuide : kTerminalGuide;
    return out;
}

constexpr std::string_view kUnwritten = "voltara: no se pudo escribir en la salida est\xa0ndar.\n";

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

std::string quoted(std::string_view arg) {
    std::string out = "'";
    out += printable(arg);
    out += '\'';
    return out;
}

}  // namespace

std::string in_letters(std::string_view cp437, bool utf8) {
    std::string out;
    for (const char ch : cp437) {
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

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

ArgumentsAnswer answer_arguments(int argc, const char* const argv[], CommandLine where, std::string_view version) {
    std::string_view first_known;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "--version") {
            if (first_known.empty()) first_known = arg;
        } else {
            return {2, "", "voltara: argumento desconocido: " + quoted(arg) + ". Pruebe 'voltara --help'.\n"};
        }
    }
    if (first_known == "--help") return {0, usage(where), ""};
    return {0, "voltara " + std::string(version) + "\n", ""};
}

int give_answer(const ArgumentsAnswer& answer, const Writer& out, const Writer& err) {
    if (!answer.out.empty() && !out(answer.out)) {
        err(kUnwritten);
        return 1;
    }
    if (!answer.err.empty()) err(answer.err);
    return answer.status;
}

Writer file_writer(std::FILE* file, bool utf8) {
    return [file, utf8](std::string_view cp437) {
        const std::string text = in_letters(cp437, utf8);
        return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
               !std::ferror(file);
    };
}

}  // namespace console
