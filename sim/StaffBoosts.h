#pragma once

namespace cw::StaffBoosts {

// The staff system's boosts that act on the user's team in a match. Every multiplier the
// simulator takes from the staff is read here and nowhere else, so hooking up the staff system
// changes this one file. Until a staff system exists no post is filled, and an unfilled post
// leaves each multiplier at 1.

// Multiplies every action rating of the user's team.
inline float GetGameBoost() {
    return 1.0f;
}

// Multiplies each of the two shooting skills of the user's team's jump shots.
inline float GetShootingBoost() {
    return 1.0f;
}

}  // namespace cw::StaffBoosts
