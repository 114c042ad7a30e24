/*
 * Checks BasketballScheduleGenerator on two levels: whole seasons generated for leagues of
 * different sizes, and its static helpers one at a time. ScheduleScene supplies the season length
 * and, if wanted, the game state that numbers the matches; it is made before the teams and kept
 * alive through the test. MakeTeams builds the league, GenerateSchedule reorders that same list
 * and books weeks on the teams, and ShapeOf condenses the returned matches into counts to compare.
 * Because of the reordering, tests read teams.front() after generating, to reach the team that was
 * taken first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Team.h"
#include "season/BasketballScheduleGenerator.h"
#include "season/Match.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

Config SeasonOf(int gamesPerTeam) {
    Config config = Config::WithPositions(Config::UniformBasketballPositions());
    config.GamesPerTeamInRegularSeason = gamesPerTeam;
    return config;
}

// A headless game scene with a configuration of the given season length; its game state hands
// out the match IDs. Without a game state (a case of its own) only a configuration holder is
// made.
class ScheduleScene {
public:
    // Exactly one of `play` and `scene` is filled, depending on the flag. `gameManager` stays null
    // without a game state, so a test that passes false must not use it.
    ScheduleScene(int gamesPerTeam, bool withGameState) {
        if (withGameState) {
            GameSceneOptions options = testing::PlayScene::Options(SeasonOf(gamesPerTeam));
            // No test here steps a frame; the generator is called directly on a scene that has not
            // run yet.
            options.runFirstFrame = false;
            play = std::make_unique<testing::PlayScene>(std::move(options));
            gameManager = &play->Game();
            testing::RestartRandom();
        } else {
            scene = std::make_unique<engine::Scene>();
            // The season length still comes from a ConfigManager, but no GameManager is added, so
            // the generator has to number the matches by itself.
            scene->Add<ConfigManager>(SeasonOf(gamesPerTeam));
        }
    }

    std::unique_ptr<testing::PlayScene> play;
    std::unique_ptr<engine::Scene> scene;
    GameManager* gameManager = nullptr;
};

// A team's ID equals its index in the list, but only until GenerateSchedule shuffles the list.
// After that, look at GetTeamID instead of the position.
TeamList MakeTeams(int count) {
    TeamList teams;
    for (int id = 0; id < count; ++id) {
        teams.push_back(std::make_shared<Team>(id, "Team " + std::to_string(id)));
    }
    return teams;
}

// What a schedule looks like from the teams' side.
struct ScheduleShape {
    std::map<int, int> matchesPerTeam;
    std::map<int, int> matchesPerWeek;
    // Unordered pairs, smaller ID first, so 2 at home to 0 and 0 at home to 2 count as one
    // pairing.
    std::set<std::pair<int, int>> pairings;
    int lastWeek = 0;
    bool teamTwiceInAWeek = false;
};

// One pass over the matches, counting each match for both of its sides. An empty list gives empty
// maps and lastWeek 0.
ScheduleShape ShapeOf(const MatchList& matches) {
    ScheduleShape shape;
    std::set<std::pair<int, int>> teamWeeks;
    for (const MatchPtr& match : matches) {
        const int home = match->GetHomeTeamID();
        const int away = match->GetAwayTeamID();
        for (int team : {home, away}) {
            ++shape.matchesPerTeam[team];
            // insert reports false in `second` when this team already has a match in this week.
            // The |= keeps the flag set once a clash has been seen.
            shape.teamTwiceInAWeek |= !teamWeeks.insert({team, match->GetWeek()}).second;
        }
        ++shape.matchesPerWeek[match->GetWeek()];
        shape.pairings.insert({std::min(home, away), std::max(home, away)});
        shape.lastWeek = std::max(shape.lastWeek, match->GetWeek());
    }
    return shape;
}

// Weeks count from 1. A schedule without matches has lastWeek 0, skips the loop and passes, so
// callers check the number of matches separately.
bool EveryWeekUpToTheLastHasAMatch(const ScheduleShape& shape) {
    for (int week = 1; week <= shape.lastWeek; ++week) {
        if (shape.matchesPerWeek.count(week) == 0) {
            return false;
        }
    }
    return true;
}

struct LeagueCase {
    int teams;
    int gamesPerTeam;
    // Each match fills a place in two teams' seasons, so this is teams * gamesPerTeam / 2: 30 * 82
    // / 2 = 1230.
    size_t matches;
    // The last week used, which can exceed gamesPerTeam when some teams sit out a week.
    int weeks;
};

class ScheduleSizeTest : public ::testing::TestWithParam<LeagueCase> {};

TEST_P(ScheduleSizeTest, EveryTeamPlaysItsSeasonOncePerWeekWithoutGaps) {
    const LeagueCase league = GetParam();
    ScheduleScene scene(league.gamesPerTeam, true);
    TeamList teams = MakeTeams(league.teams);
    BasketballScheduleGenerator generator;

    const MatchList matches = generator.GenerateSchedule(teams);

    const ScheduleShape shape = ShapeOf(matches);
    EXPECT_EQ(matches.size(), league.matches);
    EXPECT_EQ(shape.lastWeek, league.weeks);
    EXPECT_FALSE(shape.teamTwiceInAWeek);
    EXPECT_TRUE(EveryWeekUpToTheLastHasAMatch(shape));
    // Teams without a match have no entry in the map, so the loop below would pass over them.
    // Comparing the number of entries first catches that.
    ASSERT_EQ(shape.matchesPerTeam.size(), static_cast<size_t>(league.teams));
    for (const auto& [team, count] : shape.matchesPerTeam) {
        EXPECT_EQ(count, league.gamesPerTeam) << "team " << team;
    }
    for (const MatchPtr& match : matches) {
        EXPECT_NE(match->GetHomeTeamID(), match->GetAwayTeamID());
        // A generated match is still unplayed: not finished and at 0-0.
        EXPECT_FALSE(match->GetMatchStatus());
        EXPECT_EQ(match->GetScore(), std::make_pair(0, 0));
    }
}

// Thirty teams can play at most 15 matches a week, so 1230 matches need at least 82 weeks, and the
// generator spreads them over 88. Four teams fit 6 matches into 3 weeks at two a week; three teams
// manage one a week and need 6.
INSTANTIATE_TEST_SUITE_P(Leagues, ScheduleSizeTest,
                         ::testing::Values(LeagueCase{30, 82, 1230, 88}, LeagueCase{4, 3, 6, 3},
                                           LeagueCase{3, 4, 6, 6}));

TEST(ScheduleGeneratorTest, FourTeamsMeetEachOtherOnceAndPlayEveryWeek) {
    ScheduleScene scene(3, true);
    TeamList teams = MakeTeams(4);
    ScheduleShape shape = ShapeOf(BasketballScheduleGenerator().GenerateSchedule(teams));
    // Four teams form 4 * 3 / 2 = 6 different pairs. With 6 matches in the season, 6 pairings mean
    // that no pair meets twice.
    EXPECT_EQ(shape.pairings.size(), 6u);
    for (int week = 1; week <= 3; ++week) {
        EXPECT_EQ(shape.matchesPerWeek[week], 2) << "week " << week;
    }
}

TEST(ScheduleGeneratorTest, ThreeTeamsLeaveOneTeamIdleEachWeek) {
    ScheduleScene scene(4, true);
    TeamList teams = MakeTeams(3);
    ScheduleShape shape = ShapeOf(BasketballScheduleGenerator().GenerateSchedule(teams));
    for (int week = 1; week <= 6; ++week) {
        // operator[] yields 0 for a week without a match, so a gap fails here as well.
        EXPECT_EQ(shape.matchesPerWeek[week], 1) << "week " << week;
    }
}

TEST(ScheduleGeneratorTest, BooksTheWeeksOfItsMatchesOnTheTeams) {
    ScheduleScene scene(82, true);
    TeamList teams = MakeTeams(30);
    const MatchList matches = BasketballScheduleGenerator().GenerateSchedule(teams);

    // Multisets keep repeated weeks, so a week booked twice on a team would not be hidden by the
    // comparison.
    std::map<int, std::multiset<int>> weeksOfTeam;
    for (const MatchPtr& match : matches) {
        weeksOfTeam[match->GetHomeTeamID()].insert(match->GetWeek());
        weeksOfTeam[match->GetAwayTeamID()].insert(match->GetWeek());
    }
    for (const TeamPtr& team : teams) {
        const std::vector<int>& booked = team->GetMatchdays();
        EXPECT_EQ(std::multiset<int>(booked.begin(), booked.end()), weeksOfTeam[team->GetTeamID()]);
        for (int week : booked) {
            // binary_search needs the available weeks in ascending order; in an unsorted list it
            // could miss a week that is still there.
            EXPECT_FALSE(std::binary_search(team->GetAvailableMatchdays().begin(),
                                            team->GetAvailableMatchdays().end(), week));
        }
        // 204 weeks are offered for 82 games.
        EXPECT_EQ(team->GetAvailableMatchdays().size(), 204u - 82u);
    }
}

TEST(ScheduleGeneratorTest, ShufflesTheGivenListAndStartsEveryTeamAfresh) {
    ScheduleScene scene(82, true);
    TeamList teams = MakeTeams(30);
    // Copies the pointers, not the teams, so both lists refer to the same Team objects and the
    // comparisons below are by identity.
    const TeamList original = teams;
    BasketballScheduleGenerator generator;
    generator.GenerateSchedule(teams);
    generator.GenerateSchedule(teams);

    EXPECT_NE(teams, original);
    // As sets the two lists are equal: the shuffle changes the order but neither drops nor
    // replaces a team.
    EXPECT_EQ(std::set<TeamPtr>(teams.begin(), teams.end()),
              std::set<TeamPtr>(original.begin(), original.end()));
    // A second season does not add to the first one's matchdays.
    for (const TeamPtr& team : teams) {
        // Two runs of 82 matches would leave 164 booked weeks if the second did not clear the
        // first.
        EXPECT_EQ(team->GetMatchdayCount(), 82);
    }
}

TEST(ScheduleGeneratorTest, TheFirstTeamTakenPlaysEveryWeekOfItsSeason) {
    ScheduleScene scene(82, true);
    TeamList teams = MakeTeams(30);
    const MatchList matches = BasketballScheduleGenerator().GenerateSchedule(teams);
    // Read after generating, since the shuffle decides which team is at the front. The comparison
    // with 1 to 82 also fixes the order in which the weeks were booked.
    std::vector<int> weeks = teams.front()->GetMatchdays();
    std::vector<int> expected(82);
    for (int i = 0; i < 82; ++i) {
        expected[static_cast<size_t>(i)] = i + 1;
    }
    EXPECT_EQ(weeks, expected);
}

TEST(ScheduleGeneratorTest, TakesConsecutiveMatchIDsFromTheGameState) {
    ScheduleScene scene(82, true);
    // Set before generating, so the first match gets 500. The 1230 matches take 500 to 1729 and
    // leave 1730 as the next ID.
    scene.gameManager->RestoreNextMatchID(500);
    TeamList teams = MakeTeams(30);
    engine::LogCapture log;

    const MatchList matches = BasketballScheduleGenerator().GenerateSchedule(teams);

    for (size_t i = 0; i < matches.size(); ++i) {
        ASSERT_EQ(matches[i]->GetMatchID(), 500 + static_cast<int>(i));
    }
    EXPECT_EQ(scene.gameManager->PeekNextMatchID(), 500 + static_cast<int>(matches.size()));
    EXPECT_TRUE(log.Contains("Teams in league: 30"));
}

TEST(ScheduleGeneratorTest, NumbersMatchesUniquelyWithoutAGameState) {
    ScheduleScene scene(3, false);
    TeamList teams = MakeTeams(4);
    BasketballScheduleGenerator generator;
    MatchList matches = generator.GenerateSchedule(teams);
    // The second run must carry on from the first: 6 matches and 6 more give 12 different IDs
    // without a gap, including where the two lists join.
    const MatchList more = generator.GenerateSchedule(teams);
    matches.insert(matches.end(), more.begin(), more.end());

    std::set<int> ids;
    for (const MatchPtr& match : matches) {
        ids.insert(match->GetMatchID());
    }
    EXPECT_EQ(ids.size(), matches.size());
    for (size_t i = 1; i < matches.size(); ++i) {
        EXPECT_EQ(matches[i]->GetMatchID(), matches[i - 1]->GetMatchID() + 1);
    }
}

TEST(ScheduleGeneratorTest, ALoneTeamGetsNoMatches) {
    ScheduleScene scene(82, true);
    TeamList teams = MakeTeams(1);
    EXPECT_TRUE(BasketballScheduleGenerator().GenerateSchedule(teams).empty());
    // With nobody to play against, the team must end up with no booked week either.
    EXPECT_EQ(teams.front()->GetMatchdayCount(), 0);
}

TEST(ScheduleGeneratorTest, SidesAreDrawnAboutEvenly) {
    ScheduleScene scene(82, true);
    TeamList teams = MakeTeams(30);
    const MatchList matches = BasketballScheduleGenerator().GenerateSchedule(teams);
    // The team whose turn it is plays at home about half of the time; the first team taken makes
    // all its 82 matches in its own turn.
    const int first = teams.front()->GetTeamID();
    int home = 0;
    for (const MatchPtr& match : matches) {
        home += match->IsHomeTeam(first) ? 1 : 0;
    }
    // The expected count is 41 of 82. A fair draw has a standard deviation of about 4.5, so the
    // accepted range of 21 to 61 reaches more than four deviations to each side.
    EXPECT_GT(home, 20);
    EXPECT_LT(home, 62);
}

// ---- The generator's helpers ----------------------------------------------------------------

class ScheduleHelpersTest : public ::testing::Test {
protected:
    // Declared before `teams`, so the configuration with three games per team exists when SetUp
    // prepares their weeks.
    ScheduleScene scene{3, true};
    TeamList teams = MakeTeams(4);

    void SetUp() override {
        // These tests call the helpers without GenerateSchedule, so the teams need their free
        // weeks set up here.
        for (const TeamPtr& team : teams) {
            team->InitializeAvailableMatchdays();
        }
    }
};

TEST_F(ScheduleHelpersTest, TheOpponentIsTheFirstWithTheFewestMatches) {
    teams[0]->AddMatchdayAsTaken(1);
    teams[1]->AddMatchdayAsTaken(1);
    teams[1]->AddMatchdayAsTaken(2);
    // The match counts are 1, 2, 0, 0, and teams 2 and 3 tie for the fewest; the earlier one wins.
    // Once team 2 has a match as well, team 3 alone has none. The 9 is the ID of no team in the
    // list.
    EXPECT_EQ(BasketballScheduleGenerator::GetRandomOpponent(9, teams), 2);
    teams[2]->AddMatchdayAsTaken(3);
    EXPECT_EQ(BasketballScheduleGenerator::GetRandomOpponent(9, teams), 3);
    engine::LogCapture log;
    // An empty list has no opponent to offer: the helper returns -1 and writes to the log.
    EXPECT_EQ(BasketballScheduleGenerator::GetRandomOpponent(9, {}), -1);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(ScheduleHelpersTest, TheMatchdayIsTheFirstWeekBothHaveFree) {
    // Seven weeks are offered for three games.
    ASSERT_EQ(teams[0]->GetAvailableMatchdays().size(), 7u);
    EXPECT_EQ(BasketballScheduleGenerator::FindFreeMatchday(*teams[0], *teams[1]), 1);
    teams[0]->AddMatchdayAsTaken(1);
    teams[1]->AddMatchdayAsTaken(2);
    teams[1]->AddMatchdayAsTaken(3);
    // Team 0 has weeks 2 to 7 free and team 1 has 1 and 4 to 7, so 4 is the first in common,
    // whichever team is passed first.
    EXPECT_EQ(BasketballScheduleGenerator::FindFreeMatchday(*teams[0], *teams[1]), 4);
    EXPECT_EQ(BasketballScheduleGenerator::FindFreeMatchday(*teams[1], *teams[0]), 4);
    for (int week = 4; week <= 7; ++week) {
        teams[1]->AddMatchdayAsTaken(week);
    }
    // Team 1 has only week 1 left, which team 0 has taken. As weeks start at 1, 0 can stand for no
    // common week.
    EXPECT_EQ(BasketballScheduleGenerator::FindFreeMatchday(*teams[0], *teams[1]), 0);
}

TEST_F(ScheduleHelpersTest, TeamsWithoutFreeWeeksAreNoLongerOpponents) {
    for (int week = 1; week <= 7; ++week) {
        teams[2]->AddMatchdayAsTaken(week);
    }
    const TeamList left = BasketballScheduleGenerator::UpdatePossibleOpponents(teams);
    // This overload returns a new list in the old order and leaves the one it was given at four
    // teams.
    EXPECT_EQ(left, (TeamList{teams[0], teams[1], teams[3]}));
    EXPECT_EQ(teams.size(), 4u);
}

TEST_F(ScheduleHelpersTest, ATeamLeavesTheListOnceItHasAFullSeason) {
    // The two-argument overload edits its list in place. Working on a copy keeps the indices of
    // `teams` valid for the whole test.
    TeamList toPlay = teams;
    teams[1]->AddMatchdayAsTaken(1);
    teams[1]->AddMatchdayAsTaken(2);
    BasketballScheduleGenerator::UpdatePossibleOpponents(toPlay, teams[1]);
    EXPECT_EQ(toPlay.size(), 4u);
    teams[1]->AddMatchdayAsTaken(3);
    BasketballScheduleGenerator::UpdatePossibleOpponents(toPlay, teams[1]);
    EXPECT_EQ(toPlay, (TeamList{teams[0], teams[2], teams[3]}));
    // A team that is not in the list leaves it unchanged.
    BasketballScheduleGenerator::UpdatePossibleOpponents(toPlay, teams[1]);
    EXPECT_EQ(toPlay.size(), 3u);
}

TEST_F(ScheduleHelpersTest, HomeSideIsAFairDraw) {
    // The fixed seed makes the count repeatable. For 10000 fair draws the standard deviation is
    // 50, so the bounds lie four deviations from 5000.
    engine::Random::Seed(3);
    int home = 0;
    for (int i = 0; i < 10000; ++i) {
        home += BasketballScheduleGenerator::GetHomeOrAway() ? 1 : 0;
    }
    EXPECT_GT(home, 4800);
    EXPECT_LT(home, 5200);
}

}  // namespace
}  // namespace cw
