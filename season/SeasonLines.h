#pragma once

#include <unordered_set>
#include <vector>

#include "model/Fwd.h"

namespace cw {

class PlayerSeason;
class PlayoffSystem;

// A player's means per game over some of his season's matches.
struct PerGameLine {
    float points = 0.0f;
    float assists = 0.0f;
    float rebounds = 0.0f;
    int games = 0;
};

// The IDs of every game of the bracket in play (the playoffs keep it until the next season).
std::unordered_set<int> PlayoffMatchIDs(const PlayoffSystem& playoffs);

// The means over the season's records without the matches named; each mean is the integer sum
// over the records divided once, as the season record's own means are, so with nothing left out
// the figures are the record's to the last bit.
PerGameLine MeansWithout(const PlayerSeason& season, const std::unordered_set<int>& leftOut);
// The means over the records of the matches named only.
PerGameLine MeansOver(const PlayerSeason& season, const std::unordered_set<int>& matchIDs);

}  // namespace cw
