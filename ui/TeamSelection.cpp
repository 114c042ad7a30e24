/*
 * Resolves a team by ID or at random, announces it through OnSelectedTeam and then remembers its
 * ID.
 */
#include "ui/TeamSelection.h"

#include "core/GameContext.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"

namespace cw {

void TeamSelection::SelectTeam(int index) {
    const TeamPtr team = _context.League().GetTeam(index);
    if (!team) {
        return;
    }
    // Listeners run before the ID is stored, so during the event GetSelectedTeam still returns the
    // previous choice.
    OnSelectedTeam.Raise(team);
    selectedTeam = index;
}

void TeamSelection::SelectRandomTeam() {
    const TeamList candidates = _context.League().GetTeamsWithoutTeam(selectedTeam);
    if (candidates.empty()) {
        engine::Log::Warning("The league holds no other team to select at random");
        return;
    }
    // Needs the empty check above, as an empty list has no valid index.
    const TeamPtr team = candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    OnSelectedTeam.Raise(team);
    selectedTeam = team->GetTeamID();
}

}  // namespace cw
