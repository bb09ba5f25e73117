/*
 * Feeds keys from a queue. A poll on an empty queue may add one key from the pilot, which the next
 * read then returns.
 */
#include "console/headless.hpp"

namespace console {

bool ScriptedKeys::poll() {
    if (queue_.empty() && pilot) {
        if (auto key = pilot()) queue_.push_back(*key);
    }
    return !queue_.empty();
}

int ScriptedKeys::read() {
    if (queue_.empty() && on_block) on_block();
    if (queue_.empty()) throw EndOfInput();
    int code = queue_.front();
    queue_.pop_front();
    return code;
}

void ScriptedKeys::type(std::string_view text) {
    // The cast keeps bytes above 127 positive: 164 stays 164.
    for (char c : text) press(c == '\n' ? kKeyEnter : static_cast<unsigned char>(c));
}

}  // namespace console
