#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/PlayerMatchStats.h"
#include "model/StatKeys.h"

namespace cw {

// One player's statistics of one season: a record per match he was credited in, in the order the
// matches were first credited.
class PlayerSeason {
public:
    // For loading a saved record.
    PlayerSeason() = default;
    PlayerSeason(int season, int teamID);

    int GetSeason() const { return _season; }
    int GetTeamID() const { return _teamID; }
    void ChangeTeamID(int newTeamID) { _teamID = newTeamID; }

    const std::vector<PlayerMatchStats>& GetMatchStats() const { return _matchStats; }
    int GetMatchCount() const { return static_cast<int>(_matchStats.size()); }

    // Adds the amounts to the record of that match, creating the record on first use. This is
    // the simulator's only way of writing statistics.
    void UpdateMatch(int matchID, Stat stat, int amount);
    void UpdateMatch(int matchID, std::span<const StatAmount> stats);
    void UpdateMatch(int matchID, std::initializer_list<StatAmount> stats);
    void UpdateMatch(int matchID, std::span<const StatKeyAmount> stats);
    void UpdateMatch(int matchID, std::initializer_list<StatKeyAmount> stats);

    void AddMatch(const PlayerMatchStats& match);

    // Makes room for one more match record now, so that crediting the next match allocates
    // nothing; the room grows as the list itself would.
    void ReserveForNextMatch();

    // His rating when the season was over; unset for the season under way and in saves from
    // before it was kept.
    std::optional<int> GetEndRating() const { return _endRating; }
    void SetEndRating(int rating) { _endRating = rating; }

    // Means over the match records in single precision; 0 without records.
    float GetAveragePoints() const;
    float GetAverageOfStat(Stat stat) const;
    float GetAverageOfStat(std::string_view key) const;
    float GetAverageOfStat(std::span<const Stat> stats) const;
    float GetAverageOfStat(std::initializer_list<Stat> stats) const;
    float GetAverageOfStat(std::span<const std::string_view> keys) const;
    float GetAverageOfStat(std::initializer_list<std::string_view> keys) const;

    // The sum of one counter over every match record of the season.
    int GetSeasonTotal(Stat stat) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_season", _season);
        v("_teamID", _teamID);
        v("_matchStats", _matchStats);
        v("_endRating", _endRating);
        // A reader fills the records directly; the sums are taken again on the next question.
        _totalsValid = false;
    }

private:
    using Totals = std::array<int, kStatCount>;

    PlayerMatchStats& FindOrAddMatch(int matchID);
    template <class Total>
    float Mean(Total total) const;
    const Totals& SeasonTotals() const;
    void AddToTotals(Stat stat, int amount);

    int _season = 0;
    int _teamID = 0;
    std::vector<PlayerMatchStats> _matchStats;
    std::optional<int> _endRating;
    // Not saved: the simulator credits the same match many times in a row, so the record touched
    // last is checked before the list is searched.
    size_t _lastMatchIndex = 0;
    // Not saved: the sums of every counter over the records, kept up to date as matches are
    // credited, so that leader lists and season averages never walk the records. Integer sums
    // give the same means as adding the records up one by one.
    mutable Totals _totals{};
    // The highest match ID among the records, kept with the sums.
    mutable int _highestMatchID = std::numeric_limits<int>::min();
    mutable bool _totalsValid = true;
};

}  // namespace cw
