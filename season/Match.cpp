/*
 * Keeps a game's score and played flag and derives each side's win or loss from the stored points.
 */
#include "season/Match.h"

namespace cw {

Match::Match(int id, int week, int homeID, int awayID)
    : _matchID(id), _week(week), _homeTeamID(homeID), _awayTeamID(awayID) {}

std::pair<int, int> Match::GetWinStatForTeam(int teamID) const {
    // Equal points count as a home win, so 80-80 gives the home team (1, 0) and the away team (0,
    // 1).
    const bool homeWon = _homeTeamPoints >= _awayTeamPoints;
    const bool won = IsHomeTeam(teamID) ? homeWon : !homeWon;
    return won ? std::pair{1, 0} : std::pair{0, 1};
}

void Match::SetResult(int homeTeamPoints, int awayTeamPoints) {
    _homeTeamPoints = homeTeamPoints;
    _awayTeamPoints = awayTeamPoints;
}

void Match::MarkPlayed(int homeTeamPoints, int awayTeamPoints) {
    SetResult(homeTeamPoints, awayTeamPoints);
    _matchPlayed = true;
}

}  // namespace cw
