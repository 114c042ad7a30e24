#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cw {

// Every screen of the game. The numbers are fixed: screens and saved settings refer to them.
enum class CanvasKey {
    Team = 0,
    Player = 1,
    Standings = 2,
    Draft = 3,
    Trade = 4,
    MainMenu = 5,
    Draft_Player = 6,
    Playoffs = 7,
    TeamOverview = 8,
    Setup = 9,
    BallGame = 10,
    ContractNegotiations = 11,
    Rewards = 12,
    ItemInventory = 13,
    Store = 14,
    Prematch = 15,
    Match = 16,
    MatchOptions = 17,
    MatchResult = 18,
    Startup = 19,
    PlayerSearch = 20,
    Rotation = 21,
    Tactics = 22,
    Staff = 23,
    // The league's past seasons, opened from the league tab.
    History = 24,
    // The league's story: any played match's box score, the schedule and results, the stat
    // tables and leaders, a team's history, the records, the hall of fame, the news log and the
    // comparison of two players.
    BoxScore = 25,
    Schedule = 26,
    StatTables = 27,
    TeamHistory = 28,
    Records = 29,
    HallOfFame = 30,
    News = 31,
    Compare = 32,
    // The champion of the season, shown over the main menu once the final is decided.
    Champion = 33,
    LeagueEditor = 34
};

inline constexpr int kCanvasKeyCount = 35;

inline constexpr std::array<std::string_view, kCanvasKeyCount> kCanvasKeyNames = {
    "Team",         "Player",        "Standings",    "Draft",    "Trade",    "MainMenu",
    "Draft_Player", "Playoffs",      "TeamOverview", "Setup",    "BallGame", "ContractNegotiations",
    "Rewards",      "ItemInventory", "Store",        "Prematch", "Match",    "MatchOptions",
    "MatchResult",  "Startup",       "PlayerSearch", "Rotation", "Tactics",  "Staff",
    "History",      "BoxScore",      "Schedule",     "StatTables", "TeamHistory", "Records",
    "HallOfFame",   "News",          "Compare",    "Champion",   "LeagueEditor"};

// The member name, as log lines show it; "Unknown" for a number outside the enumeration.
inline constexpr std::string_view CanvasKeyName(CanvasKey key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kCanvasKeyCount) {
        return "Unknown";
    }
    return kCanvasKeyNames[static_cast<size_t>(index)];
}

inline constexpr std::optional<CanvasKey> CanvasKeyFromName(std::string_view name) {
    for (int i = 0; i < kCanvasKeyCount; ++i) {
        if (kCanvasKeyNames[static_cast<size_t>(i)] == name) {
            return static_cast<CanvasKey>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
