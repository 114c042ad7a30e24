#include "model/PlayerSeason.h"

namespace cw {

PlayerSeason::PlayerSeason(int season, int teamID) : _season(season), _teamID(teamID) {}

PlayerMatchStats& PlayerSeason::FindOrAddMatch(int matchID) {
    if (_lastMatchIndex < _matchStats.size() &&
        _matchStats[_lastMatchIndex].GetMatchID() == matchID) {
        return _matchStats[_lastMatchIndex];
    }
    // A search from the front finds the first record of the match, as the records are kept in
    // the order the matches were first credited; it runs once per new match, not per credit.
    for (size_t i = 0; i < _matchStats.size(); ++i) {
        if (_matchStats[i].GetMatchID() == matchID) {
            _lastMatchIndex = i;
            return _matchStats[i];
        }
    }
    _matchStats.emplace_back(matchID);
    _lastMatchIndex = _matchStats.size() - 1;
    return _matchStats.back();
}

void PlayerSeason::UpdateMatch(int matchID, Stat stat, int amount) {
    FindOrAddMatch(matchID).AddStat(stat, amount);
}

void PlayerSeason::UpdateMatch(int matchID, std::span<const StatAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
}

void PlayerSeason::UpdateMatch(int matchID, std::initializer_list<StatAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
}

void PlayerSeason::UpdateMatch(int matchID, std::span<const StatKeyAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
}

void PlayerSeason::UpdateMatch(int matchID, std::initializer_list<StatKeyAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
}

void PlayerSeason::AddMatch(const PlayerMatchStats& match) {
    _matchStats.push_back(match);
}

template <class Total>
float PlayerSeason::Mean(Total total) const {
    if (_matchStats.empty()) {
        return 0.0f;
    }
    int sum = 0;
    for (const PlayerMatchStats& match : _matchStats) {
        sum += total(match);
    }
    return static_cast<float>(sum) / static_cast<float>(_matchStats.size());
}

float PlayerSeason::GetAveragePoints() const {
    return Mean([](const PlayerMatchStats& match) { return match.GetPoints(); });
}

float PlayerSeason::GetAverageOfStat(Stat stat) const {
    return Mean([stat](const PlayerMatchStats& match) { return match.GetTotal(stat); });
}

float PlayerSeason::GetAverageOfStat(std::string_view key) const {
    return Mean([key](const PlayerMatchStats& match) { return match.GetTotal(key); });
}

float PlayerSeason::GetAverageOfStat(std::span<const Stat> stats) const {
    return Mean([stats](const PlayerMatchStats& match) { return match.GetTotal(stats); });
}

float PlayerSeason::GetAverageOfStat(std::initializer_list<Stat> stats) const {
    return GetAverageOfStat(std::span<const Stat>(stats.begin(), stats.size()));
}

float PlayerSeason::GetAverageOfStat(std::span<const std::string_view> keys) const {
    return Mean([keys](const PlayerMatchStats& match) { return match.GetTotal(keys); });
}

float PlayerSeason::GetAverageOfStat(std::initializer_list<std::string_view> keys) const {
    return GetAverageOfStat(std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace cw
