#pragma once

#include <QString>

namespace cw::screens {

// The one style sheet of the game, for a landscape phone screen. Sizes follow the window: the
// host passes the base font size it derives from the window height.
QString GameStyleSheet(int basePixels);

// The base font size for a window height (a 720-pixel-high window uses 20 pixels).
int BasePixelsForHeight(int windowHeight);

}  // namespace cw::screens
