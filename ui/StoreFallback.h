#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/CanvasKey.h"

namespace cw {

class GameContext;

// Whether the game has a screen for a key. Screen models ask it before they send the user to a
// screen that may not be part of this build, so that a press never silently does nothing.
using ScreenAvailability = std::function<bool(CanvasKey)>;

// What the store says before it can be used, when a press found the balance short: what the
// action costs, what the user has and how to get gems. The store screen takes it as an item.
struct GemsNeeded {
    std::string title;
    std::string text;
};

inline constexpr const char* kGemsNeededTitle = "Not enough gems";

// "To sign this contract you need 2 gems; you have 0." and the ways to get gems.
GemsNeeded MakeGemsNeeded(int price, int balance, std::string_view purchase);

// Called after a press found the balance short and the logic sent the user to the store: the
// store shows the gems-needed message over itself before it can be used. While the game has
// no store screen, the user is told in a banner instead what was missing.
void ExplainShortBalance(GameContext& context, const ScreenAvailability& hasScreen, int price,
                         std::string_view purchase);

}  // namespace cw
