#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace cw {

// The per-match counters: the thirteen every record has always held, then those added since
// (turnovers, personal fouls, offensive rebounds), which a save leaves out while they are 0. The
// simulator addresses them by this enumeration in its inner loop, so crediting a statistic is an
// array index and never a text lookup; the key strings stay the names under which saves and screens
// know the counters.
enum class Stat : int {
    Minutes = 0,
    Assists = 1,
    Steals = 2,
    Rebounds = 3,
    Blocks = 4,
    FreeThrowsAttempted = 5,
    FreeThrowsMade = 6,
    TwoPointersAttempted = 7,
    TwoPointersMade = 8,
    TwoPointersPoints = 9,
    ThreePointersAttempted = 10,
    ThreePointersMade = 11,
    ThreePointersPoints = 12,
    Turnovers = 13,
    PersonalFouls = 14,
    // Of the rebounds, those taken at the other team's basket.
    OffensiveRebounds = 15,
};

inline constexpr int kStatCount = 16;
// The counters every save holds; the rest are added fields.
inline constexpr int kSavedStatCount = 13;

// Keys in the order of the enumeration; the order is also the order in which a match record's
// counters are created and saved.
inline constexpr std::array<std::string_view, kStatCount> kStatKeys = {
    "minutes",
    "assists",
    "steals",
    "rebounds",
    "blocks",
    "freeThrowsAttempted",
    "freeThrowsMade",
    "twoPointersAttempted",
    "twoPointersMade",
    "twoPointersPoints",
    "threePointersAttempted",
    "threePointersMade",
    "threePointersPoints",
    "turnovers",
    "personalFouls",
    "offensiveRebounds",
};

// Points are not a counter of their own: they are the made free throws and the points of the
// made field goals.
inline constexpr std::array<Stat, 3> kPointStats = {Stat::FreeThrowsMade, Stat::TwoPointersPoints,
                                                    Stat::ThreePointersPoints};

// A counter and the amount to add to it.
using StatAmount = std::pair<Stat, int>;
// The same by key, for callers that hold the key text (screens, tools).
using StatKeyAmount = std::pair<std::string_view, int>;

constexpr int StatIndex(Stat stat) {
    return static_cast<int>(stat);
}

constexpr std::string_view StatKey(Stat stat) {
    return kStatKeys[static_cast<size_t>(stat)];
}

constexpr std::optional<Stat> StatFromKey(std::string_view key) {
    for (size_t i = 0; i < kStatKeys.size(); ++i) {
        if (kStatKeys[i] == key) {
            return static_cast<Stat>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
