/*
 * Covers the chain of statistics from one match to a whole career. Match records hold counters and
 * derive points from them, a season collects those records and keeps running sums, and a player's
 * career means weigh his seasons by matches. Team results are tested beside them. Statistics can
 * be named by enumeration value or by text key, and both ways must reach the same counter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/PlayerSeason.h"
#include "model/RecordsFixture.h"
#include "model/StatKeys.h"
#include "model/TeamSeason.h"

namespace cw {
namespace {

// A match record worth `points` from made two-pointers only.
PlayerMatchStats MatchWorth(int matchID, int points) {
    // The points should be even, since the halving is a whole-number division: 20 points are 10
    // made shots, but 5 would give 2 shots worth 4.
    return PlayerMatchStats(matchID,
                            {.twoPointersAttempted = points / 2, .twoPointersMade = points / 2});
}

// Match IDs run on from firstMatchID, so seasons used together need starting values far enough
// apart to keep their IDs distinct.
PlayerSeason SeasonOf(int season, int matches, int pointsPerMatch, int firstMatchID) {
    PlayerSeason record(season, 3);
    for (int i = 0; i < matches; ++i) {
        record.AddMatch(MatchWorth(firstMatchID + i, pointsPerMatch));
    }
    return record;
}

TEST(StatsKeys, EnumerationAndKeysAgreeInOrder) {
    EXPECT_EQ(kStatKeys.size(), 16u);
    for (int i = 0; i < kStatCount; ++i) {
        const Stat stat = static_cast<Stat>(i);
        // Going from value to key and back fails if the key table and the enumeration are ordered
        // differently.
        EXPECT_EQ(StatFromKey(StatKey(stat)), stat);
    }
    EXPECT_EQ(StatKey(Stat::Minutes), "minutes");
    EXPECT_EQ(StatKey(Stat::ThreePointersPoints), "threePointersPoints");
    // Total points are worked out from the shots and are not a statistic with a key of their own.
    EXPECT_FALSE(StatFromKey("points").has_value());
}

TEST(StatsMatchRecord, PointsCountFreeThrowsTwosAndThrees) {
    // 3 twos, 1 three and 2 free throws.
    const PlayerMatchStats match(7, {.minutes = 30,
                                     .assists = 4,
                                     .steals = 1,
                                     .rebounds = 6,
                                     .blocks = 2,
                                     .freeThrowsAttempted = 3,
                                     .freeThrowsMade = 2,
                                     .twoPointersAttempted = 8,
                                     .twoPointersMade = 3,
                                     .threePointersAttempted = 5,
                                     .threePointersMade = 1});
    // 3 x 2 + 1 x 3 + 2 x 1 = 11. Attempts add nothing.
    EXPECT_EQ(match.GetPoints(), 11);
    EXPECT_EQ(match.GetTotal(Stat::TwoPointersPoints), 6);
    EXPECT_EQ(match.GetTotal(Stat::ThreePointersPoints), 3);
    EXPECT_EQ(match.GetTotal("freeThrowsAttempted"), 3);
    EXPECT_EQ(match.GetTotal({"twoPointersPoints", "threePointersPoints", "freeThrowsMade"}), 11);
    // A list of statistics gives the plain sum of their totals: 30 + 4 + 2 = 36.
    EXPECT_EQ(match.GetTotal({Stat::Minutes, Stat::Assists, Stat::Blocks}), 36);
    EXPECT_EQ(match.GetMatchID(), 7);
}

TEST(StatsMatchRecord, AddStatByEnumerationAndByKeyReachTheSameCounter) {
    PlayerMatchStats match(1);
    for (int i = 0; i < kStatCount; ++i) {
        EXPECT_EQ(match.GetTotal(static_cast<Stat>(i)), 0);
    }
    match.AddStat({{Stat::Minutes, 2}, {Stat::Assists, 1}});
    // A key listed twice counts twice, so minutes reach 2 + 2 + 2 = 6 together with the call
    // above.
    match.AddStat({{"minutes", 2}, {"assists", 1}, {"minutes", 2}});
    const std::vector<StatAmount> shot = {{Stat::TwoPointersAttempted, 1},
                                          {Stat::TwoPointersMade, 1}};
    match.AddStat(shot);
    EXPECT_EQ(match.GetTotal(Stat::Minutes), 6);
    EXPECT_EQ(match.GetTotal("assists"), 2);
    EXPECT_EQ(match.GetTotal(Stat::TwoPointersMade), 1);
}

TEST(StatsMatchRecord, UnknownKeyIsReportedAndChangesNothing) {
    engine::LogCapture log;
    PlayerMatchStats match(1);
    // The unknown key is skipped, but the rest of the list is still booked.
    match.AddStat({{"points", 5}, {"steals", 1}});
    EXPECT_EQ(match.GetTotal("steals"), 1);
    EXPECT_EQ(match.GetTotal("points"), 0);
    EXPECT_EQ(match.GetPoints(), 0);
    // Two reports: one from adding under the unknown key and one from asking for its total, which
    // answers 0.
    EXPECT_EQ(log.Count("Unknown statistic key points"), 2);
}

TEST(StatsSeason, RepeatedCreditsOfOneMatchGoToOneRecord) {
    PlayerSeason season(1, 4);
    season.UpdateMatch(10, {{"minutes", 2}});
    // A season finds the record by match ID, so a credit by enumeration joins the earlier one by
    // key: 2 + 2 minutes in one record.
    season.UpdateMatch(10, {{Stat::Minutes, 2}, {Stat::Rebounds, 1}});
    ASSERT_EQ(season.GetMatchStats().size(), 1u);
    EXPECT_EQ(season.GetMatchStats()[0].GetMatchID(), 10);
    EXPECT_EQ(season.GetMatchStats()[0].GetTotal(Stat::Minutes), 4);
    EXPECT_EQ(season.GetMatchStats()[0].GetTotal(Stat::Rebounds), 1);
}

TEST(StatsSeason, CreditsAlternatingBetweenMatchesFindTheirOwnRecords) {
    // A match credited again after another one must not get a second record, whatever record
    // was touched last.
    PlayerSeason season(1, 4);
    season.UpdateMatch(1, Stat::Minutes, 2);
    season.UpdateMatch(2, Stat::Minutes, 4);
    season.UpdateMatch(1, Stat::Minutes, 6);
    // A record added whole must be found by later credits just like one that UpdateMatch opened
    // itself.
    season.AddMatch(PlayerMatchStats(3));
    season.UpdateMatch(3, Stat::Steals, 1);
    season.UpdateMatch(2, Stat::Minutes, 10);
    ASSERT_EQ(season.GetMatchCount(), 3);
    // Records keep the order in which their matches first came in. Match 1 has 2 + 6 minutes and
    // match 2 has 4 + 10.
    EXPECT_EQ(season.GetMatchStats()[0].GetTotal(Stat::Minutes), 8);
    EXPECT_EQ(season.GetMatchStats()[1].GetTotal(Stat::Minutes), 14);
    EXPECT_EQ(season.GetMatchStats()[2].GetTotal(Stat::Steals), 1);
}

// With no records there is nothing to divide by, so each kind of average has to answer 0.
TEST(StatsSeason, AveragesAreZeroWithoutRecords) {
    const PlayerSeason season(0, 1);
    EXPECT_EQ(season.GetAveragePoints(), 0.0f);
    EXPECT_EQ(season.GetAverageOfStat(Stat::Assists), 0.0f);
    EXPECT_EQ(season.GetAverageOfStat({"twoPointersPoints", "threePointersPoints"}), 0.0f);
}

TEST(StatsSeason, AveragesArePerMatchRecord) {
    PlayerSeason season(0, 1);
    season.AddMatch(PlayerMatchStats(1, {.minutes = 20,
                                         .assists = 3,
                                         .freeThrowsAttempted = 2,
                                         .freeThrowsMade = 2,
                                         .twoPointersAttempted = 4,
                                         .twoPointersMade = 3,
                                         .threePointersAttempted = 1,
                                         .threePointersMade = 1}));  // 11 points
    season.AddMatch(PlayerMatchStats(
        2, {.minutes = 10, .twoPointersAttempted = 1, .threePointersAttempted = 2}));  // 0 points
    season.AddMatch(PlayerMatchStats(3, {.minutes = 12,
                                         .assists = 1,
                                         .freeThrowsAttempted = 1,
                                         .freeThrowsMade = 1,
                                         .twoPointersAttempted = 1,
                                         .twoPointersMade = 1}));  // 3 points
    // The scoreless match counts in the divisor too: (11 + 0 + 3) / 3. Minutes are (20 + 10 + 12)
    // / 3 = 14.
    EXPECT_FLOAT_EQ(season.GetAveragePoints(), 14.0f / 3.0f);
    EXPECT_FLOAT_EQ(season.GetAverageOfStat(Stat::Minutes), 14.0f);
    EXPECT_FLOAT_EQ(season.GetAverageOfStat("assists"), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(
        season.GetAverageOfStat({"twoPointersPoints", "threePointersPoints", "freeThrowsMade"}),
        season.GetAveragePoints());
}

// The season keeps running sums of its records; every way a record comes or changes must leave
// the same averages as summing the records afresh.
float FreshMean(const PlayerSeason& season, Stat stat) {
    if (season.GetMatchStats().empty()) {
        return 0.0f;
    }
    int sum = 0;
    for (const PlayerMatchStats& match : season.GetMatchStats()) {
        sum += match.GetTotal(stat);
    }
    return static_cast<float>(sum) / static_cast<float>(season.GetMatchCount());
}

// Compares exactly, without a tolerance. That works because the sums are whole numbers and a
// single division at the end makes the float, so equal sums give equal averages.
void ExpectFreshMeans(const PlayerSeason& season, const char* when) {
    for (int i = 0; i < kStatCount; ++i) {
        const auto stat = static_cast<Stat>(i);
        EXPECT_EQ(season.GetAverageOfStat(stat), FreshMean(season, stat)) << StatKey(stat) << when;
        EXPECT_EQ(season.GetAverageOfStat(StatKey(stat)), FreshMean(season, stat)) << when;
    }
    float points = 0.0f;
    if (season.GetMatchCount() > 0) {
        int sum = 0;
        for (const PlayerMatchStats& match : season.GetMatchStats()) {
            sum += match.GetPoints();
        }
        points = static_cast<float>(sum) / static_cast<float>(season.GetMatchCount());
    }
    EXPECT_EQ(season.GetAveragePoints(), points) << when;
}

// Stands in for the save reader: fills the records directly, as loading does.
struct RecordsReader {
    std::vector<PlayerMatchStats> records;
    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (std::is_same_v<T, std::vector<PlayerMatchStats>>) {
            if (std::string_view(name) == "_matchStats") {
                field = records;
            }
        }
    }
};

TEST(StatsSeason, RunningTotalsFollowEveryWayRecordsChange) {
    PlayerSeason season(2, 4);
    // Also checks the empty season, where both sides must give 0.
    ExpectFreshMeans(season, " when new");
    season.UpdateMatch(10, Stat::Minutes, 2);
    season.UpdateMatch(10, {{Stat::TwoPointersMade, 1}, {Stat::TwoPointersAttempted, 1}});
    season.UpdateMatch(11, {{"assists", 1}, {"rebounds", 2}});
    // An earlier match credited after a later one finds its own record.
    season.UpdateMatch(10, Stat::ThreePointersMade, 1);
    season.AddMatch(PlayerMatchStats(12, {.minutes = 30, .steals = 2, .freeThrowsMade = 3}));
    season.UpdateMatch(12, Stat::Blocks, 1);
    ASSERT_EQ(season.GetMatchCount(), 3);
    ExpectFreshMeans(season, " after crediting");

    // A copy has to carry the sums along with the records.
    const PlayerSeason copy = season;
    ExpectFreshMeans(copy, " in a copy");

    RecordsReader reader;
    reader.records = {PlayerMatchStats(40, {.assists = 7, .twoPointersMade = 5}),
                      PlayerMatchStats(41, {.rebounds = 9})};
    // Replaces the records without going through AddMatch or UpdateMatch, so the sums have to be
    // rebuilt from the new records. Keeping the old ones would mix in the three matches from
    // before.
    season.Fields(reader);
    ASSERT_EQ(season.GetMatchCount(), 2);
    ExpectFreshMeans(season, " after a load");
    // A match after the loaded ones is new; one of them is found again.
    season.UpdateMatch(42, Stat::Minutes, 4);
    season.UpdateMatch(40, Stat::Assists, 1);
    ASSERT_EQ(season.GetMatchCount(), 3);
    // The credit went to the loaded record, 7 + 1 = 8, and did not open a fourth one.
    EXPECT_EQ(season.GetMatchStats()[0].GetTotal(Stat::Assists), 8);
    ExpectFreshMeans(season, " after crediting a loaded season");
}

TEST(StatsTeamSeason, ResultsCountLevelScoresAsWins) {
    struct Case {
        int points;
        int against;
        int wins;
        int losses;
    };
    for (const Case& c :
         {Case{100, 100, 1, 0}, Case{101, 99, 1, 0}, Case{99, 101, 0, 1}, Case{0, 0, 1, 0}}) {
        TeamSeason season;
        season.AddResult(c.points, c.against);
        EXPECT_EQ(season.GetRecord(), std::make_pair(c.wins, c.losses))
            << c.points << "-" << c.against;
    }
}

TEST(StatsTeamSeason, WinPercentage) {
    TeamSeason season;
    // Before the first result the percentage is 0 rather than a division by zero.
    EXPECT_EQ(season.GetWinPercentage(), 0.0f);
    season.AddResult(90, 80);
    season.AddResult(90, 80);
    season.AddResult(90, 80);
    season.AddResult(70, 80);
    // Three wins in four matches, given as a fraction and not as 75.
    EXPECT_FLOAT_EQ(season.GetWinPercentage(), 0.75f);
    EXPECT_EQ(season.GetWins(), 3);
    EXPECT_EQ(season.GetLosses(), 1);
}

TEST(StatsCareer, MeansAreWeightedByMatchesAndSkipEmptySeasons) {
    testing::RecordsScene records;
    Player player;
    // The empty season stands for a drafted player's first record, which must not hide the
    // later ones.
    testing::SetField(player, "_seasonStats",
                      std::vector<PlayerSeason>{PlayerSeason(0, 3), SeasonOf(1, 10, 20, 100),
                                                SeasonOf(2, 30, 10, 200)});
    // The empty season adds neither points nor matches: (10 x 20 + 30 x 10) / 40 = 12.5. Made
    // shots are half of that, since each is worth two points.
    EXPECT_FLOAT_EQ(player.GetAllTimePoints(), 12.5f);
    EXPECT_FLOAT_EQ(player.GetAllTimeStats(Stat::TwoPointersMade), 6.25f);
    EXPECT_FLOAT_EQ(player.GetAllTimeStats("twoPointersPoints"), 12.5f);
}

// Here a season exists but holds no matches, so the total match count is still zero and the means
// must not divide by it.
TEST(StatsCareer, NoRecordsGiveZero) {
    testing::RecordsScene records;
    Player player;
    testing::SetField(player, "_seasonStats", std::vector<PlayerSeason>{PlayerSeason(0, 3)});
    EXPECT_EQ(player.GetAllTimePoints(), 0.0f);
    EXPECT_EQ(player.GetAllTimeStats(Stat::Minutes), 0.0f);
}

}  // namespace
}  // namespace cw
