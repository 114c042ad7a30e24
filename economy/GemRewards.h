#pragma once

namespace cw {

// What the store gives for nothing: gems for an advert watched to the end (once a session) and
// for reviewing the game (once a device).
inline constexpr int kAdvertGemsReward = 5;
inline constexpr int kReviewGemsReward = 20;

}  // namespace cw
