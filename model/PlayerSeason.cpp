/*
 * Keeps one player's match records for a season together with running sums of their counters, so
 * that totals and averages rarely walk the records. Credits go through UpdateMatch, which finds or
 * appends the match's record, writes the amount there and then mirrors it into the sums. While
 * _totalsValid is false, as after Fields has run, mirroring is skipped, and SeasonTotals rebuilds
 * the sums and the highest match ID when next called. New code that changes a record must likewise
 * update the sums or clear that flag.
 */
#include "model/PlayerSeason.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace cw {

PlayerSeason::PlayerSeason(int season, int teamID) : _season(season), _teamID(teamID) {}

// The returned reference points into the vector, so it must not be kept past the next append.
PlayerMatchStats& PlayerSeason::FindOrAddMatch(int matchID) {
    if (_lastMatchIndex < _matchStats.size() &&
        _matchStats[_lastMatchIndex].GetMatchID() == matchID) {
        return _matchStats[_lastMatchIndex];
    }
    // Match IDs come from a counter, so a match after every recorded one is new and the
    // search below would find nothing.
    SeasonTotals();
    // The call above is made for its side effect: after a load _highestMatchID is stale until the
    // sums are rebuilt, and a stale value could append a second record for a match already in the
    // list.
    if (matchID > _highestMatchID) {
        _matchStats.emplace_back(matchID);
        _highestMatchID = matchID;
        _lastMatchIndex = _matchStats.size() - 1;
        return _matchStats.back();
    }
    // A search from the front finds the first record of the match, as the records are kept in
    // the order the matches were first credited; it runs once per new match, not per credit.
    for (size_t i = 0; i < _matchStats.size(); ++i) {
        if (_matchStats[i].GetMatchID() == matchID) {
            _lastMatchIndex = i;
            return _matchStats[i];
        }
    }
    // Reached for an ID below the highest that has no record, such as 7 among 5, 6 and 9, so the
    // highest ID stays as it is.
    _matchStats.emplace_back(matchID);
    _lastMatchIndex = _matchStats.size() - 1;
    return _matchStats.back();
}

// Skipping loses nothing while the sums are invalid, because the amount is already in the record
// that the rebuild will read.
void PlayerSeason::AddToTotals(Stat stat, int amount) {
    if (_totalsValid) {
        _totals[static_cast<size_t>(stat)] += amount;
    }
}

void PlayerSeason::UpdateMatch(int matchID, Stat stat, int amount) {
    FindOrAddMatch(matchID).AddStat(stat, amount);
    AddToTotals(stat, amount);
}

void PlayerSeason::UpdateMatch(int matchID, std::span<const StatAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
    for (const auto& [stat, amount] : stats) {
        AddToTotals(stat, amount);
    }
}

void PlayerSeason::UpdateMatch(int matchID, std::initializer_list<StatAmount> stats) {
    UpdateMatch(matchID, std::span<const StatAmount>(stats.begin(), stats.size()));
}

void PlayerSeason::UpdateMatch(int matchID, std::span<const StatKeyAmount> stats) {
    FindOrAddMatch(matchID).AddStat(stats);
    for (const auto& [key, amount] : stats) {
        // An unknown key has been reported by the record and added nothing.
        if (const std::optional<Stat> stat = StatFromKey(key)) {
            AddToTotals(*stat, amount);
        }
    }
}

void PlayerSeason::UpdateMatch(int matchID, std::initializer_list<StatKeyAmount> stats) {
    UpdateMatch(matchID, std::span<const StatKeyAmount>(stats.begin(), stats.size()));
}

void PlayerSeason::ReserveForNextMatch() {
    // Acts only when the list is full: 8 records in room for 8 get room for 16, and a list without
    // storage gets 8.
    if (_matchStats.size() == _matchStats.capacity()) {
        _matchStats.reserve(std::max<size_t>(8, 2 * _matchStats.capacity()));
    }
}

// Appends without looking for a record of the same match, so adding a match twice makes two
// records, and both count in the averages.
void PlayerSeason::AddMatch(const PlayerMatchStats& match) {
    _matchStats.push_back(match);
    if (_totalsValid) {
        _highestMatchID = std::max(_highestMatchID, match.GetMatchID());
    }
    for (int i = 0; i < kStatCount; ++i) {
        AddToTotals(static_cast<Stat>(i), match.GetTotal(static_cast<Stat>(i)));
    }
}

const PlayerSeason::Totals& PlayerSeason::SeasonTotals() const {
    if (!_totalsValid) {
        _totals = {};
        _highestMatchID = std::numeric_limits<int>::min();
        for (const PlayerMatchStats& match : _matchStats) {
            _highestMatchID = std::max(_highestMatchID, match.GetMatchID());
            for (int i = 0; i < kStatCount; ++i) {
                _totals[static_cast<size_t>(i)] += match.GetTotal(static_cast<Stat>(i));
            }
        }
        _totalsValid = true;
    }
    return _totals;
}

int PlayerSeason::GetSeasonTotal(Stat stat) const {
    return SeasonTotals()[static_cast<size_t>(stat)];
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

namespace {

// The cast comes before the division, so a sum of 25 over 2 records gives 12.5 and not 12.
float MeanOf(int sum, size_t records) {
    return records == 0 ? 0.0f : static_cast<float>(sum) / static_cast<float>(records);
}

}  // namespace

float PlayerSeason::GetAveragePoints() const {
    // The same integer sum as adding up every record's points.
    const int points = GetSeasonTotal(Stat::FreeThrowsMade) +
                       2 * GetSeasonTotal(Stat::TwoPointersMade) +
                       3 * GetSeasonTotal(Stat::ThreePointersMade);
    return MeanOf(points, _matchStats.size());
}

float PlayerSeason::GetAverageOfStat(Stat stat) const {
    return MeanOf(GetSeasonTotal(stat), _matchStats.size());
}

float PlayerSeason::GetAverageOfStat(std::string_view key) const {
    return GetAverageOfStat(std::span<const std::string_view>(&key, 1));
}

float PlayerSeason::GetAverageOfStat(std::span<const Stat> stats) const {
    int sum = 0;
    for (Stat stat : stats) {
        sum += GetSeasonTotal(stat);
    }
    return MeanOf(sum, _matchStats.size());
}

float PlayerSeason::GetAverageOfStat(std::initializer_list<Stat> stats) const {
    return GetAverageOfStat(std::span<const Stat>(stats.begin(), stats.size()));
}

float PlayerSeason::GetAverageOfStat(std::span<const std::string_view> keys) const {
    int sum = 0;
    for (std::string_view key : keys) {
        const std::optional<Stat> stat = StatFromKey(key);
        // At the first unknown key the partial sum is dropped and the whole key list goes to the
        // records, so the known keys still count. Without records nothing is logged and the mean
        // is 0.
        if (!stat) {
            // A programming error: the records report the unknown key, once per record as ever.
            return Mean([keys](const PlayerMatchStats& match) { return match.GetTotal(keys); });
        }
        sum += GetSeasonTotal(*stat);
    }
    return MeanOf(sum, _matchStats.size());
}

float PlayerSeason::GetAverageOfStat(std::initializer_list<std::string_view> keys) const {
    return GetAverageOfStat(std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace cw
