#pragma once
// The notice a front end shows instead of the game while its window is too
// small to play: the same words, broken the same way, on every platform.
#include <string>
#include <vector>

namespace console {

// "Ventana demasiado pequeña: agrándela a 80xROWS o más (ahora WxH).", in
// Unicode with its accents, for a window of `width` x `height` cells that
// needs 80 x `rows`.
std::u32string window_notice(int rows, int width, int height);

// The text in lines no wider than `width` cells (at least one), broken
// between words, a word longer than a line cut where it must. Every
// character of the notice takes one cell.
std::vector<std::u32string> wrap_lines(const std::u32string& text, int width);

// The text for a terminal without Unicode: each accented letter as its
// plain stand-in (ñ is n, á is a).
std::string to_ascii(const std::u32string& text);

}  // namespace console
