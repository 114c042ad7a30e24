#pragma once

#include <string>

#include "model/Fwd.h"

namespace cw {

// How the screens tell that a player is out injured: "Out 3" on a row, "Injured: out for 3
// matches" where there is room. Both are empty for a fit player.
std::string InjuryShortText(const Player& player);
std::string InjuryText(const Player& player);

}  // namespace cw
