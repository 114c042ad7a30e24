#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/MatchResult.h"

namespace cw {

// One game between two teams: its week, the two sides, the running score and whether it is over.
class Match {
public:
    // Raised once per finished match by the booking step (season/MatchBooking), after every
    // record the result changes has been written, with the result itself.
    static inline engine::Event<Match&, const MatchResult&> OnMatchPlayed;

    // For loading a saved record.
    Match() = default;
    Match(int id, int week, int homeID, int awayID);

    int GetMatchID() const { return _matchID; }
    int GetWeek() const { return _week; }
    int GetHomeTeamID() const { return _homeTeamID; }
    int GetAwayTeamID() const { return _awayTeamID; }
    bool GetMatchStatus() const { return _matchPlayed; }

    bool IsMyTeamMatch(int teamID) const { return teamID == _homeTeamID || teamID == _awayTeamID; }
    bool IsHomeTeam(int teamID) const { return teamID == _homeTeamID; }

    // (home points, away points).
    std::pair<int, int> GetScore() const { return {_homeTeamPoints, _awayTeamPoints}; }
    // (wins, losses) of this match for the team: (1, 0) or (0, 1). A team that is neither side
    // gets the away side's result.
    std::pair<int, int> GetWinStatForTeam(int teamID) const;

    // A played match keeps no possessions (they are in its MatchResult); the list is a field of
    // the saved record.
    const std::vector<PossessionResult>& GetPossessionResults() const { return _possessionResults; }

    // Stores the score.
    void SetResult(int homeTeamPoints, int awayTeamPoints);
    // Stores the final score and marks the match played: the booking step's part of the record.
    void MarkPlayed(int homeTeamPoints, int awayTeamPoints);

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_matchID", _matchID);
        v("_week", _week);
        v("_homeTeamID", _homeTeamID);
        v("_awayTeamID", _awayTeamID);
        v("_homeTeamPoints", _homeTeamPoints);
        v("_awayTeamPoints", _awayTeamPoints);
        v("_matchPlayed", _matchPlayed);
        v("_possessionResults", _possessionResults);
    }

private:
    int _matchID = 0;
    int _week = 0;
    int _homeTeamID = 0;
    int _awayTeamID = 0;
    int _homeTeamPoints = 0;
    int _awayTeamPoints = 0;
    bool _matchPlayed = false;
    std::vector<PossessionResult> _possessionResults;
};

}  // namespace cw
