#pragma once

#include "model/MatchResult.h"
#include "season/Match.h"

namespace cw::testing {

// A finished result of `match` with the given score and nobody credited: what a scripted
// simulator returns for the booking step to apply.
inline MatchResult ScoredResult(const Match& match, int homePoints, int awayPoints) {
    MatchResult result;
    result.matchID = match.GetMatchID();
    result.homeTeamID = match.GetHomeTeamID();
    result.awayTeamID = match.GetAwayTeamID();
    result.homePoints = homePoints;
    result.awayPoints = awayPoints;
    result.finished = true;
    return result;
}

}  // namespace cw::testing
