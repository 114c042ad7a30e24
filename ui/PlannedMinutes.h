#pragma once

#include <string>

#include "model/Fwd.h"
#include "model/RuleSet.h"

namespace cw {

// Whether the user's planned minutes fill the rotation: each position's players share 48
// minutes, so a full plan is 240. A new game starts with every planned minute at 0, and the
// simulator then plays the first player of each position the whole match, so the play tab and
// the match preparation warn until the plan is full.
struct PlannedMinutes {
    static constexpr int kPositionMinutes = 48;
    static constexpr int kTeamMinutes = 240;

    int planned = 0;
    // True when a position of the roster plans other than 48 minutes, or the roster lacks one.
    // Under the realistic rules a position with at most one fit player is complete while he has
    // minutes (or it has nobody fit): a stand-in from the bench plays the rest.
    bool incomplete = false;
    // "Planned minutes: 0 of 240. ..." while incomplete, empty otherwise.
    std::string warningText;

    static PlannedMinutes Of(const Team& team, MatchPolicy policy = MatchPolicy::Classic);
    // The rotation screen's auto-assignment for the whole roster, as the rules plan it.
    static void AutoAssign(Team& team, MatchPolicy policy);
    // One line on how the 48 minutes of a position are worked under the rules.
    static const char* PositionMinutesText(MatchPolicy policy);
};

inline constexpr const char* kAutoAssignMinutesText = "Assign minutes automatically";

}  // namespace cw
