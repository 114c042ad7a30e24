#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/AddedField.h"
#include "model/StatKeys.h"

namespace cw {

// The counters of one player in one match, indexed by Stat. Saved as a map from counter key to
// value: the visitor sees one field per key, in key order; the added counters are added fields,
// left out of a save while they are 0.
class StatCounters {
public:
    int& operator[](Stat stat) {
        const auto i = static_cast<size_t>(stat);
        return i < _values.size() ? _values[i] : _added[i - _values.size()].value;
    }
    int operator[](Stat stat) const {
        const auto i = static_cast<size_t>(stat);
        return i < _values.size() ? _values[i] : _added[i - _values.size()].value;
    }

    template <class Visitor>
    void Fields(Visitor& v) {
        // The keys are literals, so data() is a terminated text.
        for (size_t i = 0; i < _values.size(); ++i) {
            v(kStatKeys[i].data(), _values[i]);
        }
        for (size_t i = 0; i < _added.size(); ++i) {
            v(kStatKeys[_values.size() + i].data(), _added[i]);
        }
    }

private:
    std::array<int, kSavedStatCount> _values{};
    std::array<engine::AddedField<int>, kStatCount - kSavedStatCount> _added{};
};

// A match's counters by name, for building a record in one expression:
// PlayerMatchStats(7, {.minutes = 30, .twoPointersMade = 4}). The points of the made field goals
// follow from the made counts.
struct MatchStatLine {
    int minutes = 0;
    int assists = 0;
    int steals = 0;
    int rebounds = 0;
    int blocks = 0;
    int freeThrowsAttempted = 0;
    int freeThrowsMade = 0;
    int twoPointersAttempted = 0;
    int twoPointersMade = 0;
    int threePointersAttempted = 0;
    int threePointersMade = 0;
    int turnovers = 0;
    int personalFouls = 0;
    int offensiveRebounds = 0;
};

// One player's counters in one match.
class PlayerMatchStats {
public:
    // For loading a saved record.
    PlayerMatchStats() = default;
    explicit PlayerMatchStats(int matchID);
    PlayerMatchStats(int matchID, const MatchStatLine& line);

    int GetMatchID() const { return _matchID; }
    int GetPoints() const;

    int GetTotal(Stat stat) const { return _stats[stat]; }
    // An unknown key is a programming error; it is logged and counts as 0.
    int GetTotal(std::string_view key) const;
    int GetTotal(std::span<const Stat> stats) const;
    int GetTotal(std::initializer_list<Stat> stats) const;
    int GetTotal(std::span<const std::string_view> keys) const;
    int GetTotal(std::initializer_list<std::string_view> keys) const;

    void AddStat(Stat stat, int amount) { _stats[stat] += amount; }
    void AddStat(std::span<const StatAmount> stats);
    void AddStat(std::initializer_list<StatAmount> stats);
    // An unknown key is a programming error; it is logged and adds nothing.
    void AddStat(std::span<const StatKeyAmount> stats);
    void AddStat(std::initializer_list<StatKeyAmount> stats);

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_matchID", _matchID);
        v("_stats", _stats);
    }

private:
    int _matchID = 0;
    StatCounters _stats;
};

}  // namespace cw
