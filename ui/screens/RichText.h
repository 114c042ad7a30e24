#pragma once

#include <QString>
#include <string_view>

namespace cw::screens {

// Turns the game's text markup (<color=#FF9900>, <color="white">, <size=75%>, <b>,
// <sprite name="Gem">, line feeds) into Qt rich text at the moment of display, so the logic
// and its tests keep the game's own strings. `basePixels` is the label's font size, which
// relative sizes and inline sprites follow.
QString RichTextToHtml(std::string_view markup, int basePixels = 20);

}  // namespace cw::screens
