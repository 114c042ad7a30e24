#pragma once

#include <string>
#include <string_view>

#include "model/Fwd.h"

namespace cw {

// A player's height is a fixed property worked out from what every save already holds (his ID
// and position), so it never changes between looks, needs no saved field and draws nothing from
// the shared generator. Each position has its own plausible range; an unknown position (a
// league file of another sport) falls back to a forward's.
int HeightInInches(std::string_view playerID, std::string_view position);
int HeightInInches(const Player& player);

// The tallest and shortest heights a position can have, in inches.
struct HeightRange {
    int shortest = 0;
    int tallest = 0;
};
HeightRange HeightRangeFor(std::string_view position);

// Feet and inches as the screens show them: 6'10".
std::string HeightText(int inches);
std::string HeightText(const Player& player);

}  // namespace cw
