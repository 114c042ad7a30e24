#pragma once

#include <string>
#include <vector>

namespace cw {
class LeagueSystem;
class PlayoffSystem;
class Config;
}  // namespace cw

namespace cw::sim {

// The soundness checks a long headless career runs after every season. Each returns one line
// per fault it finds, empty when the league is sound; none of them changes the league beyond
// what its screens change when they show it (the standings order, which is already sorted at
// the points where the checks run).
class CareerCheck {
public:
    // At the end of the playoffs: the rosters, every team's schedule played in full with a record
    // that agrees with it, no level match anywhere, seeds that follow the standings, and a
    // bracket of the best seeds that has a champion.
    static std::vector<std::string> CheckSeasonEnd(LeagueSystem& league,
                                                   const PlayoffSystem& playoffs,
                                                   const Config& config);

    // Any time: no player on two rosters, every player's team holds him, and every player has a
    // contract with at least one year left.
    static std::vector<std::string> CheckRosters(LeagueSystem& league);
};

}  // namespace cw::sim
