/*
 * Follows a Match from its first possession to the booked result. Possession results add up to the
 * score, EndMatch or SetResult closes the game and books it with the two teams, and
 * Match::OnMatchPlayed then tells the listeners. Booking goes through the league, which finds the
 * teams by ID, so the fixture registers both teams first; the tests without a fixture show what a
 * match does on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"

namespace cw {
namespace {

// These are team IDs. The last test expects a log message that spells out team 0, so a new value
// for kHome has to be carried over there.
constexpr int kHome = 0;
constexpr int kAway = 1;

class MatchTest : public ::testing::Test {
protected:
    // The teams have no players, which is enough here because the tests feed in the possession
    // results themselves. Without SetTeams the league could not find the teams and their records
    // would stay empty.
    MatchTest() {
        home = std::make_shared<Team>(kHome, "Home", 60, PlayerList{});
        away = std::make_shared<Team>(kAway, "Away", 60, PlayerList{});
        records.league->SetTeams({home, away}, 0, {});
    }

    // Home scores 3 + 1 + 0, away 2.
    void PlayFourToTwo(Match& match) {
        match.AddPossessionResult(PossessionResult(nullptr, ResultAction::ThreePointerMade), *home);
        match.AddPossessionResult(PossessionResult(nullptr, ResultAction::FreeThrowMade), *home);
        match.AddPossessionResult(PossessionResult(nullptr, ResultAction::TwoPointerMissed), *home);
        match.AddPossessionResult(PossessionResult(nullptr, ResultAction::TwoPointerMade), *away);
    }

    testing::RecordsScene records;
    TeamPtr home;
    TeamPtr away;
};

// The missed shot adds no points but is still kept, hence four stored results for a score of 4 to
// 2. Adding results doesn't finish the match; its status stays false until it is ended.
TEST_F(MatchTest, MadeBasketsScoreForTheSideInPossession) {
    Match match(1, 3, kHome, kAway);
    EXPECT_EQ(match.GetScore(), std::make_pair(0, 0));
    PlayFourToTwo(match);
    EXPECT_EQ(match.GetScore(), std::make_pair(4, 2));
    EXPECT_EQ(match.GetPossessionResults().size(), 4u);
    EXPECT_FALSE(match.GetMatchStatus());
}

// Walks the enumerators by number up to FreeThrowMissed, so one added after that value would go
// untested until the loop bound is moved.
TEST(MatchPoints, OnlyMadeShotsAreWorthPoints) {
    for (int action = 0; action <= static_cast<int>(ResultAction::FreeThrowMissed); ++action) {
        const ResultAction result = static_cast<ResultAction>(action);
        const int expected = result == ResultAction::FreeThrowMade      ? 1
                             : result == ResultAction::TwoPointerMade   ? 2
                             : result == ResultAction::ThreePointerMade ? 3
                                                                        : 0;
        EXPECT_EQ(PointsForResult(result), expected) << action;
    }
}

// The pairs are (wins, losses). A draw goes to the home side: 85 to 85 gives the home team {1, 0}
// and the away team {0, 1}, so a match has a winner even at equal points.
TEST(MatchResult, WinStatForHomeAwayAndAThirdTeam) {
    struct Case {
        int homePoints;
        int awayPoints;
        std::pair<int, int> home;
        std::pair<int, int> away;
    };
    for (const Case& c : {Case{90, 80, {1, 0}, {0, 1}}, Case{80, 90, {0, 1}, {1, 0}},
                          Case{85, 85, {1, 0}, {0, 1}}}) {
        Match match(1, 1, kHome, kAway);
        match.SetResult(c.homePoints, c.awayPoints);
        EXPECT_EQ(match.GetWinStatForTeam(kHome), c.home);
        EXPECT_EQ(match.GetWinStatForTeam(kAway), c.away);
        // A team that did not play gets the away side's result.
        EXPECT_EQ(match.GetWinStatForTeam(7), c.away);
    }
}

TEST(MatchResult, SidesAreRecognised) {
    const Match match(2, 1, 4, 9);
    EXPECT_TRUE(match.IsMyTeamMatch(4));
    EXPECT_TRUE(match.IsMyTeamMatch(9));
    EXPECT_FALSE(match.IsMyTeamMatch(5));
    EXPECT_TRUE(match.IsHomeTeam(4));
    EXPECT_FALSE(match.IsHomeTeam(9));
}

// The order is the point of this test: inside the callback the match is already finished and the
// home win already counted, so listeners may read up-to-date records.
TEST_F(MatchTest, EndMatchBooksTheResultBeforeAnnouncingIt) {
    Match match(5, 2, kHome, kAway);
    PlayFourToTwo(match);
    int announced = 0;
    // The callback captures locals by reference while the event is static, so the subscription
    // must not outlive this test.
    engine::Subscription listening = Match::OnMatchPlayed.Subscribe([&](Match& played) {
        ++announced;
        EXPECT_EQ(&played, &match);
        EXPECT_TRUE(played.GetMatchStatus());
        EXPECT_EQ(home->GetCurrentSeasonStats().GetWins(), 1);
    });
    match.EndMatch();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(match.GetMatchStatus());
    EXPECT_EQ(match.GetScore(), std::make_pair(4, 2));
    // Ending the match empties the possession list, yet the score of 4 to 2 remains, so it can't
    // depend on that list afterwards.
    EXPECT_TRUE(match.GetPossessionResults().empty());
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(1, 0));
    EXPECT_EQ(away->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 1));
}

TEST_F(MatchTest, SetResultBooksAwayWinsForTheAwaySide) {
    Match match(5, 2, kHome, kAway);
    match.SetResult(99, 104);
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 1));
    EXPECT_EQ(away->GetCurrentSeasonStats().GetRecord(), std::make_pair(1, 0));
}

// In the playoffs and the off-season a match keeps its score but leaves the team records alone.
// The homeWins value serves both checks, since one home win is also one away loss.
TEST_F(MatchTest, OnlyRegularSeasonMatchesChangeTheRecords) {
    struct Case {
        SeasonStage stage;
        int homeWins;
    };
    GameManager& game = records.AddGameState(SeasonStage::RegularSeason, kHome);
    for (const Case& c : {Case{SeasonStage::Playoffs, 0}, Case{SeasonStage::OffSeason, 0},
                          Case{SeasonStage::RegularSeason, 1}}) {
        // The game state and the teams are shared by the three cases, so each one sets its stage
        // and clears both season records before it plays.
        game.SetLoadData(c.stage, 0, 0, kHome);
        home->GetCurrentSeasonStats() = TeamSeason();
        away->GetCurrentSeasonStats() = TeamSeason();
        Match match(6, 0, kHome, kAway);
        PlayFourToTwo(match);
        match.EndMatch();
        EXPECT_EQ(home->GetCurrentSeasonStats().GetWins(), c.homeWins);
        EXPECT_EQ(away->GetCurrentSeasonStats().GetLosses(), c.homeWins);
        EXPECT_EQ(match.GetScore(), std::make_pair(4, 2));
    }
}

// No scene is built, so there is no league to look teams up in. The side is given by its ID, and
// EndMatch still fixes the score and status; the missing booking shows up in the log alone.
TEST(MatchWithoutLeague, ScoresButBooksNothing) {
    engine::LogCapture log;
    Match match(1, 1, kHome, kAway);
    match.AddPossessionResult(PossessionResult(nullptr, ResultAction::TwoPointerMade), kAway);
    match.EndMatch();
    EXPECT_EQ(match.GetScore(), std::make_pair(0, 2));
    EXPECT_TRUE(match.GetMatchStatus());
    EXPECT_TRUE(log.Contains("No league to book the result of team 0 in"));
}

}  // namespace
}  // namespace cw
