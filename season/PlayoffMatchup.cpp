#include "season/PlayoffMatchup.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "engine/Log.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"

namespace cw {

namespace {

int NextMatchID() {
    if (GameManager::Instance == nullptr) {
        // Without the game state there is no counter; -1 can never collide with a real game.
        engine::Log::Error("No game state to number a playoff game; it gets the ID -1");
        return -1;
    }
    return GameManager::Instance->GetNextMatchID();
}

}  // namespace

PlayoffMatchup::PlayoffMatchup(int homeID, int homeSeed, int awayID, int awaySeed)
    : _homeTeamID(homeID), _homeTeamSeed(homeSeed), _awayTeamID(awayID), _awayTeamSeed(awaySeed) {
    GenerateMatches();
}

int PlayoffMatchup::WinsNeeded() {
    const int bestOf = ConfigManager::Current().BestOfAmountInPlayoffs;
    if (bestOf < 1) {
        // A series that needs no win would be decided before its first game and would never
        // schedule one; a single game is the shortest series that still has a winner.
        engine::Log::Error(fmt::format(
            "BestOfAmountInPlayoffs is {0}; playoff series are played as a best of 1", bestOf));
        return 1;
    }
    return (bestOf + 1) / 2;
}

void PlayoffMatchup::GenerateMatches() {
    const int winsNeeded = WinsNeeded();
    _matches.clear();
    _matches.reserve(static_cast<size_t>(winsNeeded));
    for (int game = 0; game < winsNeeded; ++game) {
        const bool atHome = game % 2 == 0;
        const int host = atHome ? _homeTeamID : _awayTeamID;
        const int guest = atHome ? _awayTeamID : _homeTeamID;
        _matches.push_back(std::make_shared<Match>(NextMatchID(), game, host, guest));
    }
}

void PlayoffMatchup::SimulateNextGameInSeries() {
    PlayNextGame();
}

void PlayoffMatchup::SimulateSeries() {
    while (!_matchupCompleted) {
        if (!PlayNextGame()) {
            return;
        }
    }
}

bool PlayoffMatchup::PlayNextGame() {
    if (_matchupCompleted || IsPlaceholder()) {
        return false;
    }
    const MatchPtr game = GetNextMatch();
    if (game == nullptr) {
        engine::Log::Error(
            fmt::format("The series {0} - {1} has no game left to play", _homeTeamID, _awayTeamID));
        return false;
    }
    const std::shared_ptr<MatchSimulator> simulator = ConfigManager::Current().MatchSimulator;
    if (simulator == nullptr) {
        engine::Log::Error(
            fmt::format("No match simulator is configured; playoff game {0} was not played",
                        game->GetMatchID()));
        return false;
    }
    LeagueSystem* league = LeagueSystem::Instance;
    if (league == nullptr) {
        engine::Log::Error(
            fmt::format("No league holds the teams of playoff game {0}", game->GetMatchID()));
        return false;
    }
    league->PlayMatch(*simulator, *game, league->CurrentMatchConditions());
    if (!game->GetMatchStatus()) {
        // Counting an unfinished game would hand out a win for a game that never ended.
        engine::Log::Error(
            fmt::format("Playoff game {0} was not finished by the simulator", game->GetMatchID()));
        return false;
    }
    _homeTeamWins += game->GetWinStatForTeam(_homeTeamID).first;
    _awayTeamWins += game->GetWinStatForTeam(_awayTeamID).first;
    CheckForSeriesWinner();
    return true;
}

int PlayoffMatchup::CheckForSeriesWinner() {
    // A decided series is announced only once: a second announcement would make the round
    // report its end again and skip the bracket a round ahead.
    if (_matchupCompleted || IsPlaceholder()) {
        return _seriesWinner;
    }
    const int winsNeeded = WinsNeeded();
    if (_homeTeamWins >= winsNeeded) {
        return DecideSeries(_homeTeamID);
    }
    if (_awayTeamWins >= winsNeeded) {
        return DecideSeries(_awayTeamID);
    }
    if (_homeTeamWins + UnplayedGameCount() < winsNeeded) {
        // Games beyond the first ones are all hosted by the home team.
        _matches.push_back(std::make_shared<Match>(NextMatchID(), 0, _homeTeamID, _awayTeamID));
    }
    return -1;
}

int PlayoffMatchup::DecideSeries(int winnerID) {
    _matchupCompleted = true;
    _seriesWinner = winnerID;
    OnMatchupCompleted.Raise(*this, winnerID);
    return winnerID;
}

int PlayoffMatchup::UnplayedGameCount() const {
    return static_cast<int>(std::count_if(_matches.begin(), _matches.end(), [](const MatchPtr& m) {
        return m != nullptr && !m->GetMatchStatus();
    }));
}

MatchPtr PlayoffMatchup::GetNextMatch() const {
    const auto found = std::find_if(_matches.begin(), _matches.end(), [](const MatchPtr& m) {
        return m != nullptr && !m->GetMatchStatus();
    });
    return found == _matches.end() ? nullptr : *found;
}

MatchPtr PlayoffMatchup::GetLastPlayedMatch() const {
    for (auto it = _matches.rbegin(); it != _matches.rend(); ++it) {
        if (*it != nullptr && (*it)->GetMatchStatus()) {
            engine::Log::Info("Found a match!");
            return *it;
        }
    }
    engine::Log::Info("Did not find a match");
    return nullptr;
}

}  // namespace cw
