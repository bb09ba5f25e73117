#pragma once
// The page's keys as the game's key codes. The page hands over the `key`
// of each keyboard event it takes (a DOM key name such as "ArrowLeft", or
// the character typed), and the same names for its touch buttons and the
// mouse wheel; this turns them into the codes the console delivered, exactly
// as the terminal does for the same keys.
//
// No emscripten header here: the table is tested natively.
#include <string>
#include <string_view>

#include "console/key_codes.hpp"

namespace console::web {

// None, one or two codes (an extended key's prefix 224 and its own code).
KeyCodes decode_dom_key(std::string_view key);

// The key names that decode_dom_key knows, separated by spaces. The page
// keeps these and every single character from the browser, so that no key
// of the game scrolls, searches or navigates the page.
std::string named_keys();

}  // namespace console::web
