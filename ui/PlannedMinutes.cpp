/*
 * Adds up the minutes planned for a roster, position by position, and words a warning when the
 * plan does not fit. The result is a snapshot, so after AutoAssign or any other change of minutes
 * Of has to be called again.
 */
#include "ui/PlannedMinutes.h"

#include <fmt/format.h>

#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"

namespace cw {

PlannedMinutes PlannedMinutes::Of(const Team& team, MatchPolicy policy) {
    PlannedMinutes result;
    const PlayerList& roster = team.GetPlayersFromTeam();
    for (const std::string_view position : kLineupPositions) {
        int positionMinutes = 0;
        int fit = 0;
        int fitPlanned = 0;
        for (const PlayerPtr& player : roster) {
            if (player->GetPosition() == position) {
                positionMinutes += player->GetMinutes();
                if (!player->IsInjured()) {
                    ++fit;
                    fitPlanned += player->GetMinutes() > 0 ? 1 : 0;
                }
            }
        }
        result.planned += positionMinutes;
        // A lone fit player with 30 minutes passes under the realistic rules, as does a position
        // with nobody fit (0 == 0). Two fit players with 20 each do not, nor does a lone one with
        // 0, nor any position above 48.
        const bool standInPlays = policy == MatchPolicy::Realistic &&
                                  positionMinutes < kPositionMinutes && fit <= 1 &&
                                  fitPlanned == fit;
        // Positions are judged one by one and one failure is enough: 58 in one and 38 in another
        // still add up to 240 with the rest at 48, yet the plan is incomplete.
        result.incomplete =
            result.incomplete || (positionMinutes != kPositionMinutes && !standInPlays);
    }
    if (result.incomplete) {
        result.warningText = fmt::format(
            "Planned minutes: {0} of {1}. Each position shares {2} minutes; players without "
            "minutes stay on the bench.",
            result.planned, kTeamMinutes, kPositionMinutes);
    }
    return result;
}

void PlannedMinutes::AutoAssign(Team& team, MatchPolicy policy) {
    StartingLineup::AutoAssignMinutes(team.GetPlayersFromTeam(), policy);
}

const char* PlannedMinutes::PositionMinutesText(MatchPolicy policy) {
    if (policy == MatchPolicy::Realistic) {
        return "Each position has 48 minutes: your five start, then players come on by their "
               "minutes, and minutes nobody of the position holds go to the best player on the "
               "bench who still has minutes to give.";
    }
    return "Each position has 48 minutes, shared by its players by their minutes every two "
           "minutes of play; a player without minutes stays on the bench.";
}

}  // namespace cw
