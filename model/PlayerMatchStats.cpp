/*
 * Keeps one player's counters for one match, filled either from a named line of counts or by
 * adding amounts. Single totals and sums read the counters back, and points are worked out from
 * the made shots on each call. Callers may name a counter by Stat or by text key; keys are
 * resolved first, so both routes end at the same counters.
 */
#include "model/PlayerMatchStats.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace cw {

namespace {

// Passes the lookup's result on unchanged and logs a miss, so callers only have to handle the
// empty case.
std::optional<Stat> KnownStat(std::string_view key) {
    std::optional<Stat> stat = StatFromKey(key);
    if (!stat) {
        engine::Log::Error(fmt::format("Unknown statistic key {}", key));
    }
    return stat;
}

}  // namespace

PlayerMatchStats::PlayerMatchStats(int matchID) : _matchID(matchID) {}

PlayerMatchStats::PlayerMatchStats(int matchID, const MatchStatLine& line) : _matchID(matchID) {
    _stats[Stat::Minutes] = line.minutes;
    _stats[Stat::Assists] = line.assists;
    _stats[Stat::Steals] = line.steals;
    _stats[Stat::Rebounds] = line.rebounds;
    _stats[Stat::Blocks] = line.blocks;
    _stats[Stat::FreeThrowsAttempted] = line.freeThrowsAttempted;
    _stats[Stat::FreeThrowsMade] = line.freeThrowsMade;
    _stats[Stat::TwoPointersAttempted] = line.twoPointersAttempted;
    _stats[Stat::TwoPointersMade] = line.twoPointersMade;
    // Stored apart from the made count: 4 made gives 8 here, but a later AddStat on the made count
    // leaves this counter as it is.
    _stats[Stat::TwoPointersPoints] = 2 * line.twoPointersMade;
    _stats[Stat::ThreePointersAttempted] = line.threePointersAttempted;
    _stats[Stat::ThreePointersMade] = line.threePointersMade;
    _stats[Stat::ThreePointersPoints] = 3 * line.threePointersMade;
    _stats[Stat::Turnovers] = line.turnovers;
    _stats[Stat::PersonalFouls] = line.personalFouls;
    _stats[Stat::OffensiveRebounds] = line.offensiveRebounds;
}

// Reads the made counts, not the stored points counters: 3 free throws, 4 twos and 1 three give 3
// + 8 + 3 = 14.
int PlayerMatchStats::GetPoints() const {
    return _stats[Stat::FreeThrowsMade] + 2 * _stats[Stat::TwoPointersMade] +
           3 * _stats[Stat::ThreePointersMade];
}

int PlayerMatchStats::GetTotal(std::string_view key) const {
    const std::optional<Stat> stat = KnownStat(key);
    return stat ? _stats[*stat] : 0;
}

// An empty list gives 0, and a counter listed twice is counted twice.
int PlayerMatchStats::GetTotal(std::span<const Stat> stats) const {
    int total = 0;
    for (Stat stat : stats) {
        total += _stats[stat];
    }
    return total;
}

int PlayerMatchStats::GetTotal(std::initializer_list<Stat> stats) const {
    // The span only borrows the list's array, which lives until the call returns.
    return GetTotal(std::span<const Stat>(stats.begin(), stats.size()));
}

int PlayerMatchStats::GetTotal(std::span<const std::string_view> keys) const {
    int total = 0;
    for (std::string_view key : keys) {
        total += GetTotal(key);
    }
    return total;
}

int PlayerMatchStats::GetTotal(std::initializer_list<std::string_view> keys) const {
    return GetTotal(std::span<const std::string_view>(keys.begin(), keys.size()));
}

void PlayerMatchStats::AddStat(std::span<const StatAmount> stats) {
    for (const auto& [stat, amount] : stats) {
        _stats[stat] += amount;
    }
}

void PlayerMatchStats::AddStat(std::initializer_list<StatAmount> stats) {
    AddStat(std::span<const StatAmount>(stats.begin(), stats.size()));
}

// An unknown key skips its own entry only; the entries before and after it still count.
void PlayerMatchStats::AddStat(std::span<const StatKeyAmount> stats) {
    for (const auto& [key, amount] : stats) {
        if (const std::optional<Stat> stat = KnownStat(key)) {
            _stats[*stat] += amount;
        }
    }
}

void PlayerMatchStats::AddStat(std::initializer_list<StatKeyAmount> stats) {
    AddStat(std::span<const StatKeyAmount>(stats.begin(), stats.size()));
}

}  // namespace cw
