/*
 * Keeps the score of one game and turns it into season records. Possessions arrive one at a time
 * through AddPossessionResult, which adds their points to the running score. EndMatch then hands
 * that score to SetResult, which books it with both teams through the league, but only in the
 * regular season. The game state and the league are looked up as singletons, and the code copes
 * with either being absent.
 */
#include "season/Match.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"

namespace cw {

namespace {

// Only regular-season matches count towards the standings. Without a game state (tests of the
// records run without a scene) every match is treated as a regular-season match.
bool InRegularSeason() {
    return GameManager::Instance == nullptr ||
           GameManager::Instance->GetSeasonStage() == SeasonStage::RegularSeason;
}

void AddResultToTeam(int teamID, int points, int pointsAgainst) {
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Warning(fmt::format("No league to book the result of team {} in", teamID));
        return;
    }
    if (TeamPtr team = LeagueSystem::Instance->GetTeam(teamID)) {
        team->GetCurrentSeasonStats().AddResult(points, pointsAgainst);
    }
}

}  // namespace

int PointsForResult(ResultAction action) {
    switch (action) {
        case ResultAction::FreeThrowMade:
            return 1;
        case ResultAction::TwoPointerMade:
            return 2;
        case ResultAction::ThreePointerMade:
            return 3;
        default:
            return 0;
    }
}

Match::Match(int id, int week, int homeID, int awayID)
    : _matchID(id), _week(week), _homeTeamID(homeID), _awayTeamID(awayID) {}

std::pair<int, int> Match::GetWinStatForTeam(int teamID) const {
    // A level score counts as a home win: 100-100 gives the home team (1, 0) and the away team (0,
    // 1), so the two sides never both win.
    const bool homeWon = _homeTeamPoints >= _awayTeamPoints;
    const bool won = IsHomeTeam(teamID) ? homeWon : !homeWon;
    return won ? std::pair{1, 0} : std::pair{0, 1};
}

void Match::AddPossessionResult(PossessionResult possessionResult, const Team& team) {
    AddPossessionResult(std::move(possessionResult), team.GetTeamID());
}

void Match::AddPossessionResult(PossessionResult possessionResult, int teamInPossessionID) {
    // Reserving with the first possession means that a match which is only scheduled holds no
    // buffer.
    if (_possessionResults.capacity() == 0) {
        _possessionResults.reserve(kReservedPossessions);
    }
    const int points = PointsForResult(possessionResult.GetPossessionResult());
    _possessionResults.push_back(std::move(possessionResult));
    if (teamInPossessionID == _homeTeamID) {
        _homeTeamPoints += points;
    } else {
        _awayTeamPoints += points;
    }
}

void Match::EndMatch() {
    // The flag is set before the event so that listeners see a finished match, and the possessions
    // go only after it so that listeners can still read them. Each call books the result again, so
    // a match must be ended once.
    _matchPlayed = true;
    SetResult(_homeTeamPoints, _awayTeamPoints);
    OnMatchPlayed.Raise(*this);
    // A new list rather than clear(): a played match keeps no possession buffer.
    _possessionResults = std::vector<PossessionResult>();
}

void Match::SetResult(int homeTeamPoints, int awayTeamPoints) {
    _homeTeamPoints = homeTeamPoints;
    _awayTeamPoints = awayTeamPoints;
    if (InRegularSeason()) {
        BookSeasonRecords();
    }
}

void Match::BookSeasonRecords() {
    AddResultToTeam(_homeTeamID, _homeTeamPoints, _awayTeamPoints);
    AddResultToTeam(_awayTeamID, _awayTeamPoints, _homeTeamPoints);
}

}  // namespace cw
