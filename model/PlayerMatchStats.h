#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "model/StatKeys.h"

namespace cw {

// The thirteen counters of one player in one match, kept in a fixed array indexed by Stat. Saved
// as a map from counter key to value: the visitor sees one field per key, in key order.
class StatCounters {
public:
    int& operator[](Stat stat) { return _values[static_cast<size_t>(stat)]; }
    int operator[](Stat stat) const { return _values[static_cast<size_t>(stat)]; }

    template <class Visitor>
    void Fields(Visitor& v) {
        for (size_t i = 0; i < _values.size(); ++i) {
            // The keys are literals, so data() is a terminated text.
            v(kStatKeys[i].data(), _values[i]);
        }
    }

private:
    std::array<int, kStatCount> _values{};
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
