#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "sim/SeasonStatistics.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

// Ranks of the values, 1 for the smallest; equal values share the mean of their ranks.
std::vector<double> Ranks(const std::vector<double>& values) {
    // Positions are sorted instead of values, so each rank can be written back to the place its
    // value came from.
    std::vector<size_t> order(values.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    // Moves on by whole runs of equal values, from i to j. For 5, 3, 5 the sorted order is 3, 5,
    // 5: the 3 gets rank 1, and the run at 1 to 2 gives both fives (1 + 2) / 2 + 1 = 2.5.
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        for (size_t k = i; k <= j; ++k) {
            ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
        }
        i = j + 1;
    }
    return ranks;
}

// Spearman's rank correlation: 1 when both lists have the same order, -1 when one reverses the
// other. The lists must be equally long and pair up by index. If one holds a single repeated
// value, its variance is 0 and the result is not a number.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = Ranks(a);
    const std::vector<double> rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    // Sharing ranks leaves their sum unchanged, so this mean holds with or without ties.
    const double mean = (n + 1.0) / 2.0;
    double covariance = 0.0, varianceA = 0.0, varianceB = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        covariance += (ra[i] - mean) * (rb[i] - mean);
        varianceA += (ra[i] - mean) * (ra[i] - mean);
        varianceB += (rb[i] - mean) * (rb[i] - mean);
    }
    return covariance / std::sqrt(varianceA * varianceB);
}

// The shipped league plays one whole regular season with the shipped configuration, generator and
// simulator, as a new game would.
class SimulatorSeasonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a configuration of its own the scene loads the shipped one.
        GameSceneOptions options = testing::PlayScene::Options(Config());
        options.config.reset();
        options.runFirstFrame = false;
        scene = new testing::PlayScene(std::move(options));
        ConfigManager* config = &scene->Context().Configuration();
        ASSERT_TRUE(config->GetLoadError().empty()) << config->GetLoadError();
        ASSERT_NE(config->GetCurrentConfig().MatchSimulator, nullptr);
        ASSERT_NE(config->GetCurrentConfig().ScheduleGenerator, nullptr);
        scene->Game().SetSelectedTeamID(-1);
        LeagueSystem* league = &scene->League();
        // Seeded once the scene is built, so that the league is the one this seed has always made.
        engine::Random::Seed(2024);
        const TeamsReadResult read = league->ReadTeamsFromFile(false);
        ASSERT_TRUE(read.Ok()) << read.error;
        teams = new TeamList(read.teams);
        TeamList scheduled = read.teams;
        matches = new MatchList(
            SeasonStatistics::PlaySeason(scheduled, *config->GetCurrentConfig().ScheduleGenerator,
                                         *config->GetCurrentConfig().MatchSimulator));
    }

    // Matches and teams go before the scene, the reverse of the order in which they were made.
    static void TearDownTestSuite() {
        delete matches;
        delete teams;
        delete scene;
    }

    static inline testing::PlayScene* scene = nullptr;
    static inline TeamList* teams = nullptr;
    static inline MatchList* matches = nullptr;
};

TEST_F(SimulatorSeasonTest, BoxScoresLookLikeProfessionalBasketball) {
    ASSERT_EQ(matches->size(), 1230u);
    const SeasonAverages averages = SeasonStatistics::Averages(*teams, *matches);
    // Two teams a match: 1230 * 2 = 2460. The averages below are for one team in one game, with
    // percentages from 0 to 100.
    EXPECT_EQ(averages.teamGames, 2460);
    EXPECT_GE(averages.points, 100.0f);
    EXPECT_LE(averages.points, 118.0f);
    EXPECT_GE(averages.fieldGoalPercentage, 44.0f);
    EXPECT_LE(averages.fieldGoalPercentage, 50.0f);
    EXPECT_GE(averages.threePointAttempts, 30.0f);
    EXPECT_LE(averages.threePointAttempts, 42.0f);
    EXPECT_GE(averages.threePointPercentage, 33.0f);
    EXPECT_LE(averages.threePointPercentage, 38.0f);
    EXPECT_GE(averages.assists, 22.0f);
    EXPECT_LE(averages.assists, 29.0f);
    EXPECT_GE(averages.steals, 6.0f);
    EXPECT_LE(averages.steals, 9.0f);
    EXPECT_GE(averages.blocks, 4.0f);
    EXPECT_LE(averages.blocks, 6.0f);
    EXPECT_GE(averages.rebounds, 40.0f);
    EXPECT_LE(averages.rebounds, 50.0f);
}

TEST_F(SimulatorSeasonTest, StrongerTeamsWinMoreWithoutDecidingTheSeason) {
    const std::vector<TeamStanding> standings = SeasonStatistics::Standings(*teams);
    int totalWins = 0;
    std::vector<double> wins, ratings;
    for (const TeamStanding& row : standings) {
        EXPECT_EQ(row.wins + row.losses, 82) << row.team->GetTeamName();
        totalWins += row.wins;
        wins.push_back(row.wins);
        ratings.push_back(row.team->GetAverageTeamRating());
    }
    // Each match has one winner, so the wins add up to the number of matches.
    EXPECT_EQ(totalWins, 1230);
    // A single season's extremes carry luck: these bounds hold around the intended 15 to 25 and
    // 58 to 68 wins, and fail when skills stop mattering or decide everything.
    EXPECT_GE(standings.back().wins, 8);
    EXPECT_LE(standings.back().wins, 28);
    EXPECT_GE(standings.front().wins, 55);
    EXPECT_LE(standings.front().wins, 74);
    // Ranks are compared because ratings and wins are on different scales. Both lists were filled
    // from the same rows, so their indexes match.
    EXPECT_GT(RankCorrelation(ratings, wins), 0.75);
}

TEST_F(SimulatorSeasonTest, LeadersArePerMatchMeansOfRegularPlayers) {
    // Asks for ten leaders among players with at least 41 games, half of the 82, so a few
    // high-scoring matches are not enough to lead.
    const std::vector<StatLeader> scorers =
        SeasonStatistics::Leaders(*teams, LeaderStat::Points, 10, 41);
    ASSERT_EQ(scorers.size(), 10u);
    for (size_t i = 1; i < scorers.size(); ++i) {
        EXPECT_GE(scorers[i - 1].perGame, scorers[i].perGame);
    }
    for (const StatLeader& leader : scorers) {
        EXPECT_GE(leader.games, 41);
        EXPECT_LE(leader.games, 82);
    }
    EXPECT_GT(scorers.front().perGame, 15.0f);
    EXPECT_LT(scorers.front().perGame, 50.0f);
}

// A season's records also hold its playoffs: leaders and minutes read only the matches asked
// about. Half of the season stands in for the regular season here.
TEST_F(SimulatorSeasonTest, LeadersAndMinutesReadOnlyTheMatchesAskedAbout) {
    const MatchList firstHalf(matches->begin(),
                              matches->begin() + static_cast<std::ptrdiff_t>(matches->size() / 2));
    std::map<int, int> teamMatches;
    for (const MatchPtr& match : firstHalf) {
        ++teamMatches[match->GetHomeTeamID()];
        ++teamMatches[match->GetAwayTeamID()];
    }
    for (const LeaderStat stat : {LeaderStat::Points, LeaderStat::Assists, LeaderStat::Rebounds}) {
        const std::vector<StatLeader> half =
            SeasonStatistics::Leaders(*teams, firstHalf, stat, 1000, 1);
        ASSERT_FALSE(half.empty());
        for (const StatLeader& leader : half) {
            EXPECT_LE(leader.games, teamMatches[leader.player->GetTeamID()])
                << leader.player->GetPlayerID();
        }
        // Over every match the figures are the season's own.
        const std::vector<StatLeader> all = SeasonStatistics::Leaders(*teams, *matches, stat, 5, 41);
        const std::vector<StatLeader> season = SeasonStatistics::Leaders(*teams, stat, 5, 41);
        ASSERT_EQ(all.size(), season.size());
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].player, season[i].player);
            EXPECT_EQ(all[i].games, season[i].games);
            EXPECT_FLOAT_EQ(all[i].perGame, season[i].perGame);
        }
    }
    EXPECT_TRUE(SeasonStatistics::Leaders(*teams, MatchList{}, LeaderStat::Points, 10, 0).empty());
    // A whole match is at most 48 minutes of regulation and a few overtimes.
    const SeasonAverages averages = SeasonStatistics::Averages(*teams, firstHalf);
    EXPECT_EQ(averages.teamGames, 2 * static_cast<int>(firstHalf.size()));
    EXPECT_GT(averages.mostMinutes, 20.0f);
    EXPECT_LE(averages.mostMinutes, 53.0f);
    EXPECT_GT(averages.fewestNinthManMinutes, 0.0f);
}

}  // namespace
}  // namespace cw
