#include "web/dom_keys.hpp"

#include "console/key_codes.hpp"

namespace console::web {

namespace {

// The DOM key names of the console's named keys.
constexpr KeyName<std::string_view> kDomKeys[] = {
    {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
    {"Home", Key::Home},      {"End", Key::End},          {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},  {"Delete", Key::Delete},    {"Enter", Key::Enter},   {"Backspace", Key::Backspace},
};

// The one code point of a UTF-8 text, or -1 when the text is not exactly
// one well-formed character.
long single_code_point(std::string_view s) {
    if (s.empty()) return -1;
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t len;
    long cp;
    if (lead < 0x80) {
        len = 1;
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return -1;
    }
    if (s.size() != len) return -1;
    for (std::size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

}  // namespace

KeyCodes decode_dom_key(std::string_view key) {
    if (const std::optional<Key> named = key_named(kDomKeys, key)) return codes_of(*named);
    const long cp = single_code_point(key);
    // A NUL would read as the prefix of a two-code key; other control
    // characters are no key a keyboard event names.
    if (cp < 32 || cp == 127) return {};
    return codes_of_character(static_cast<char32_t>(cp));
}

std::string named_keys() {
    std::string names;
    for (const KeyName<std::string_view>& row : kDomKeys) {
        if (!names.empty()) names.push_back(' ');
        names += row.id;
    }
    return names;
}

}  // namespace console::web
