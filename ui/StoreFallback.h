#pragma once

#include <functional>
#include <string_view>

#include "ui/CanvasKey.h"

namespace cw {

class GameContext;

// Whether the game has a screen for a key. Screen models ask it before they send the user to a
// screen that may not be part of this build, so that a press never silently does nothing.
using ScreenAvailability = std::function<bool(CanvasKey)>;

// Called after a press found the balance short and the logic sent the user to the store. While
// the game has no store screen, the user is told instead what was missing.
void ExplainShortBalance(GameContext& context, const ScreenAvailability& hasScreen, int price,
                         std::string_view purchase);

}  // namespace cw
