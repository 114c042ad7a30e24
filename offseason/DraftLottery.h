#pragma once

#include <array>
#include <vector>

#include "model/Fwd.h"

namespace cw {

// The draft order by the regular season's record, and the weighted lottery the league
// configuration's WeightedDraftLottery turns on.
//
// Without the lottery every round goes worst record first (the highest seed first, since seeds
// are the final standings). With it, the first kLotteryPicks picks of round one are drawn among
// the teams that missed the playoffs, one after another without replacement, each team with
// the weight of its place (worst first) in kLotteryWeights; every other pick stays by record.
// For the 14 teams a 30-team league leaves out of its 16-team playoffs, the worst team thus gets
// the first pick 14.0 % of the time, the 14th 0.5 % (the weights are per mille of the first
// draw); a team can fall at most kLotteryPicks places below its record.
class DraftLottery {
public:
    static constexpr int kLotteryPicks = 4;
    static constexpr std::array<int, 14> kLotteryWeights = {140, 140, 140, 125, 105, 90, 75,
                                                            60,  45,  30,  20,  15,  10, 5};
    // Teams beyond the table's places draw with its last weight.
    static int WeightOfPlace(size_t place);

    // The teams worst record first: highest seed first, seed 0 (no place) last, ties by ID.
    static TeamList WorstFirst(const TeamList& teams);
    // The first picks' order: `lotteryTeams` (worst first) drawn by weight for `picks` places,
    // then the rest in order. Draws one random value per drawn place.
    static TeamList DrawOrder(const TeamList& lotteryTeams, int picks);

    // Renumbers every pick of the coming draft: the pick that a team got for round r at the
    // season start (handed out in team-ID order, so its round and number name that team) takes
    // that team's place in round r's order. The holder keeps the pick whatever its new number.
    static void NumberPicksByRecord(const TeamList& teams, bool weightedLottery, int playoffTeams);
};

}  // namespace cw
