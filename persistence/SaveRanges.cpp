#include "persistence/SaveRanges.h"

#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/StatKeys.h"
#include "model/Transactions.h"

#include <algorithm>
#include <array>

namespace cw::save {

namespace {

// Far beyond anything a league plays to, yet far below where sums over a whole league of
// them could overflow a 32-bit number.
constexpr SavedRange kTeamID{-1, 1'000'000};
constexpr SavedRange kRating{kLowestRating, kHighestRating};
constexpr SavedRange kSeason{0, 1'000'000};
constexpr SavedRange kWeek{0, 100'000};
constexpr SavedRange kCount{0, 100'000};
constexpr SavedRange kStat{-100'000, 100'000};
constexpr SavedRange kMatchID{-1, 1'000'000'000};
constexpr SavedRange kSeed{-1, 1'000'000};
// Sums over a season or a career, and the archive's flat match lists (match IDs, weeks, team
// IDs, points, a round of -1 for the regular season).
constexpr SavedRange kTotal{-100'000'000, 100'000'000};
constexpr SavedRange kChronicleNumber{-1, 1'000'000'000};

// The names view string literals, which last as long as the program, so no row owns its text.
struct Row {
    std::string_view name;
    SavedRange range;
};

// Sorted by name, for the search below.
constexpr auto kRows = std::to_array<Row>({
    {"Age", {0, 150}},
    {"ChampionID", kTeamID},
    {"ChampionWins", kCount},
    {"CurrentSeason", kSeason},
    {"CurrentWeek", kWeek},
    {"Finish", {-1, 4}},
    {"FirstSeason", kSeason},
    {"Games", kChronicleNumber},
    {"Kind", {0, kTransactionKindCount - 1}},
    {"LastSeason", kSeason},
    {"LastTeamID", kTeamID},
    {"Losses", kCount},
    {"NextMatchIndex", {0, 100'000'000}},
    {"OtherTeamID", kTeamID},
    {"PeakRating", kRating},
    {"Place", kCount},
    {"PlayoffRound", {0, 1'000}},
    {"PointsAgainst", kTotal},
    {"PointsFor", kTotal},
    {"RunnerUpID", kTeamID},
    {"RunnerUpWins", kCount},
    {"Season", kSeason},
    {"Seasons", kCount},
    {"Stage", {0, 2}},
    {"TacticValues", {-1'000, 1'000}},
    {"TeamID", kTeamID},
    {"Totals", kTotal},
    {"UserFinish", {-1, 4}},
    {"UserLosses", kCount},
    {"UserSeed", kSeed},
    {"UserTeamID", kTeamID},
    {"UserWins", kCount},
    {"Week", kWeek},
    {"Wins", kCount},
    {"_age", {0, 150}},
    {"_amountInInventory", {0, 1'000'000}},
    {"_availableMatchdays", kCount},
    // The minutes planned for a player within one position's 48.
    {"_averageMinutes", {0, 48}},
    {"_awayTeamID", kTeamID},
    {"_awayTeamPoints", kCount},
    {"_awayTeamSeed", kSeed},
    {"_awayTeamWins", kCount},
    {"_gamesRemaining", {-1'000'000, 1'000'000}},
    {"_homeTeamID", kTeamID},
    {"_homeTeamPoints", kCount},
    {"_homeTeamSeed", kSeed},
    {"_homeTeamWins", kCount},
    {"_itemID", {-1, 1'000'000}},
    {"_logo", {0, 1'000}},
    {"_losses", kCount},
    {"_matchID", kMatchID},
    {"_matchdays", kCount},
    {"_pickNumber", kCount},
    {"_portraitID", {-1, 1'000'000}},
    {"_rating", kRating},
    {"_round", {0, 1'000}},
    {"_season", kSeason},
    {"_seed", kSeed},
    {"_seriesWinner", kTeamID},
    {"_skillRating", kRating},
    {"_startSeasonRating", kRating},
    {"_teamID", kTeamID},
    {"_teamRating", kRating},
    {"_tradeValue", {-kMostTradeValue, kMostTradeValue}},
    {"_week", kWeek},
    {"_wins", kCount},
    {"_yearlySalary", {0, 100'000'000}},
    {"_yearsOnContract", {-100, 100}},
});

// The comparison is strict, so a name entered twice fails as well. Order is by character code:
// "UserWins" comes before "_age", and "_matchID" before "_matchdays" because 'I' sorts before 'd'.
constexpr bool Sorted() {
    for (size_t i = 1; i < kRows.size(); ++i) {
        if (!(kRows[i - 1].name < kRows[i].name)) {
            return false;
        }
    }
    return true;
}
static_assert(Sorted(), "the rows must stay sorted by name");

}  // namespace

const SavedRange* FindSavedRange(std::string_view fieldName) {
    // Every counter of a match record is one more of the same kind.
    if (StatFromKey(fieldName)) {
        return &kStat;
    }
    const auto found =
        std::lower_bound(kRows.begin(), kRows.end(), fieldName,
                         [](const Row& row, std::string_view name) { return row.name < name; });
    // The search stops at the first row not below the name, which may be another name: "Week"
    // lands on "_age" and gives nullptr. A name after the last row lands on the end, which must be
    // ruled out before it is read. The pointer leads into the static table and stays valid.
    return found != kRows.end() && found->name == fieldName ? &found->range : nullptr;
}

}  // namespace cw::save
