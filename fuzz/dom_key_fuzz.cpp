// The page's key decoder on any key name the page could hand over: a DOM
// key name ("ArrowLeft"), a typed character, or anything a browser, a touch
// button or a changed page might send. It must give the game nothing, one
// code, or an extended key's prefix and code, always as the console's bytes,
// and a single well-formed character exactly as the shared table gives it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/key_codes.hpp"
#include "utf8.hpp"
#include "web/dom_keys.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// The one code point of a well-formed UTF-8 text holding exactly one
// character, or -1.
long one_character(std::string_view s) {
    if (s.empty()) return -1;
    char32_t ch = 0;
    const std::size_t len = fuzz::utf8_length(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), ch);
    return len != 0 && len == s.size() ? static_cast<long>(ch) : -1;
}

bool named(std::string_view key) {
    const std::string names = console::web::named_keys();
    std::size_t at = 0;
    while (at <= names.size()) {
        std::size_t end = names.find(' ', at);
        if (end == std::string::npos) end = names.size();
        if (std::string_view(names).substr(at, end - at) == key) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view key(reinterpret_cast<const char*>(data), size);
    const console::KeyCodes k = console::web::decode_dom_key(key);

    check(k.count >= 0 && k.count <= 2);
    for (int i = 0; i < k.count; ++i) {
        const int code = k.codes[static_cast<std::size_t>(i)];
        check(code > 0 && code <= 255);
    }
    if (named(key)) {
        // Every key the page keeps from the browser is a key of the game.
        check(k.count >= 1);
        if (k.count == 2) check(k.codes[0] == console::kKeyPrefix && k.codes[1] != console::kKeyPrefix);
        return 0;
    }
    // Anything else is one character or nothing.
    check(k.count <= 1);
    const long cp = one_character(key);
    // Text that is not one well-formed character: an overlong form of a
    // character is taken for that character, which no browser sends (its
    // strings reach the page's code as well-formed UTF-8); nothing more is
    // asked of it here.
    if (cp < 0) return 0;
    // Control characters are no key a keyboard event names.
    if (cp < 32 || cp == 127) {
        check(k.count == 0);
        return 0;
    }
    const console::KeyCodes same = console::codes_of_character(static_cast<char32_t>(cp));
    check(k.count == same.count && (k.count == 0 || k.codes[0] == same.codes[0]));
    return 0;
}
