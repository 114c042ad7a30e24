#pragma once

#include "offseason/StaffSystem.h"

namespace cw::StaffBoosts {

// The staff system's boosts that act on the user's team in a match. Every multiplier the
// simulator takes from the staff is read here and nowhere else, so hooking up the staff system
// changes this one file. Without a staff system no post is filled, and an unfilled post leaves
// each multiplier at 1.

// Multiplies every action rating of the user's team.
inline float GetGameBoost() {
    return StaffSystem::Instance != nullptr ? StaffSystem::Instance->GetGameBoost() : 1.0f;
}

// Multiplies each of the two shooting skills of the user's team's jump shots.
inline float GetShootingBoost() {
    return StaffSystem::Instance != nullptr ? StaffSystem::Instance->GetShootingBoost() : 1.0f;
}

}  // namespace cw::StaffBoosts
