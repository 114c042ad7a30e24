#pragma once

#include "model/Fwd.h"
#include "model/MatchResult.h"
#include "model/RuleSet.h"
#include "model/Tactics.h"

namespace cw {

class ItemDatabase;
class MatchObserver;

// What a match is played under besides the two rosters: who the user's team is (it draws its
// lineup by planned minutes and takes the staff's boosts), the team the force-win setting
// favours, and the hired staff's multipliers.
struct MatchConditions {
    int userTeamID = -1;
    // A team ID, or -1 for none.
    int teamToForceWin = -1;
    // Multiplies every action rating of the user's team.
    float gameBoost = 1.0f;
    // Multiplies each of the two shooting skills of the user's team's jump shots.
    float shootingBoost = 1.0f;
    // The league's rule set's match policy (MatchRules::Policy()).
    MatchPolicy policy = MatchPolicy::Classic;
    // The tactics the user chose for his team; the realistic rules play them.
    TeamTactics userTactics{};
    // The catalogue the worn items' boosts are read from; without one the items add nothing
    // (a headless season of no owned items, a simulator test).
    const ItemDatabase* items = nullptr;
};

// The two sides of one match as the simulator reads them: the match (its ID and sides), the two
// teams' rosters with their lineups and minutes plans, and the conditions.
struct MatchInput {
    const Match& match;
    Team& home;
    Team& away;
    MatchConditions conditions;
};

// Plays one match to its end and returns what happened. The simulator changes nothing of the
// game's records but the teams' drawn lineups; season/MatchBooking applies the result.
class MatchSimulator {
public:
    virtual ~MatchSimulator() = default;
    virtual MatchResult PlayMatch(const MatchInput& input) = 0;
    // A watcher of every match played until it is taken away again (null); a simulator that
    // cannot report possessions ignores it.
    virtual void SetObserver(MatchObserver* observer) { (void)observer; }
};

}  // namespace cw
