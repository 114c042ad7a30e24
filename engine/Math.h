#pragma once

#include <algorithm>
#include <cmath>

namespace cw::engine {

// Floats that become integers round to the nearest integer with halves going to the even
// neighbour; the game's figures (ratings, prices, salaries) depend on exactly this rule.
inline int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyintf(value));
}

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace cw::engine
