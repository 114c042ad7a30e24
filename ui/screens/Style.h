#pragma once

#include <QString>

namespace cw::screens {

// The one style sheet of the game, for a landscape phone screen. Sizes follow the window: the
// host passes the base font size it derives from the window height.
QString GameStyleSheet(int basePixels);

// The smallest window the game lays out for: at 960x540 the base font is 15 pixels and no text
// is smaller than kSmallestTextPixels.
inline constexpr int kMinimumWindowWidth = 960;
inline constexpr int kMinimumWindowHeight = 540;
inline constexpr int kSmallestTextPixels = 10;

// The base font size for a window height (a 720-pixel-high window uses 20 pixels).
int BasePixelsForHeight(int windowHeight);

}  // namespace cw::screens
