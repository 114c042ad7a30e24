#pragma once

#include "core/ScheduleGenerator.h"
#include "model/Fwd.h"

namespace cw {

// Builds a regular season by taking the teams one at a time in a random order and pairing each
// with the opponent scheduled least so far, on the earliest week both are free. A week is a
// matchday: no team plays twice in one. Nothing is kept between calls.
class BasketballScheduleGenerator final : public ScheduleGenerator {
public:
    // The season's matches in the order they were made. Shuffles `teams` in place and resets
    // every team's matchdays.
    MatchList GenerateSchedule(TeamList& teams) override;

    // The teams of `teamsToPlay`, in order, that still have a free week.
    static TeamList UpdatePossibleOpponents(const TeamList& teamsToPlay);
    // Drops `toCheck` from `teamsToPlay` once it has a full season of matches.
    static TeamList& UpdatePossibleOpponents(TeamList& teamsToPlay, const TeamPtr& toCheck);
    // The ID of the candidate with the fewest matches so far; ties go to the earlier candidate.
    // -1 when there is no candidate.
    static int GetRandomOpponent(int teamID, const TeamList& possibleOpponents);
    // The first free week of `team` that `opponent` also has free; 0 when they share none.
    static int FindFreeMatchday(const Team& team, const Team& opponent);
    // True (the first team plays at home) for a uniform draw above one half.
    static bool GetHomeOrAway();

private:
    static int GamesPerTeam();
    static int NextMatchID();
};

}  // namespace cw
