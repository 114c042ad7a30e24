#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

// Outcomes of one possession, as the simulator produces them.
enum class ResultAction {
    Pass = 0,
    Dribble = 1,
    Rebound = 2,
    Steal = 3,
    Block = 4,
    TwoPointerMade = 5,
    TwoPointerMissed = 6,
    ThreePointerMade = 7,
    ThreePointerMissed = 8,
    FreeThrowMade = 9,
    FreeThrowMissed = 10,
};

// Points a possession outcome is worth: 1 for a made free throw, 2 and 3 for made field goals.
int PointsForResult(ResultAction action);

// The outcome of one possession and the player credited with it.
class PossessionResult {
public:
    PossessionResult() = default;
    PossessionResult(PlayerPtr player, ResultAction resultAction)
        : _player(std::move(player)), _resultAction(resultAction) {}

    const PlayerPtr& GetPlayer() const { return _player; }
    ResultAction GetPossessionResult() const { return _resultAction; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_player", _player);
        v("_resultAction", _resultAction);
    }

private:
    PlayerPtr _player;
    ResultAction _resultAction = ResultAction::Pass;
};

// One game between two teams: its week, the two sides, the running score and whether it is over.
class Match {
public:
    // Raised once per finished match, after its result is booked.
    static inline engine::Event<Match&> OnMatchPlayed;

    // A simulated match holds about this many possessions (48 minutes of possessions of a few
    // seconds to a full shot clock each); the list is reserved once so that it does not grow
    // possession by possession.
    static constexpr size_t kReservedPossessions = 512;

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

    const std::vector<PossessionResult>& GetPossessionResults() const { return _possessionResults; }

    // Records one possession of the side in possession and scores it.
    void AddPossessionResult(PossessionResult possessionResult, const Team& team);
    void AddPossessionResult(PossessionResult possessionResult, int teamInPossessionID);
    // Marks the match played, books the result, raises OnMatchPlayed and drops the possessions.
    void EndMatch();
    // Stores the score and, in the regular season, books it in both teams' season records.
    void SetResult(int homeTeamPoints, int awayTeamPoints);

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
    void BookSeasonRecords();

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
