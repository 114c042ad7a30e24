/*
 * Checks how a match result is scored, booked and counted. Possessions add up to a score in a
 * MatchResult, MatchBooking::Book writes that result into the match, the standings, the player
 * records and the worn items, and then announces it through Match::OnMatchPlayed.
 * LeagueSystem::PlayMatch sits on top: it finds the teams, asks a simulator for the result and
 * lets the season stage decide whether the standings count. The fixture supplies two small teams
 * and a fixed 4 to 2 result, so the expected numbers can be worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "economy/OwnedGameItem.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/PlayerSeason.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/MatchBooking.h"
#include "support/ScoredResult.h"

namespace cw {
namespace {

// These serve as team ids, and the two teams are installed in the league under them.
constexpr int kHome = 0;
constexpr int kAway = 1;

// Two teams of two players each in a league of a partial scene.
class MatchTest : public ::testing::Test {
protected:
    // Two players a side are enough: the first gets a line in the result, and the second stands
    // for one who was credited with nothing. The teams are installed in the league because
    // PlayMatch looks them up by id.
    MatchTest() {
        home = std::make_shared<Team>(
            kHome, "Home", 60,
            PlayerList{testing::MakePlayer("Point Guard", 60, kHome), testing::MakePlayer("Center", 60, kHome)});
        away = std::make_shared<Team>(
            kAway, "Away", 60,
            PlayerList{testing::MakePlayer("Point Guard", 60, kAway), testing::MakePlayer("Center", 60, kAway)});
        records.league->SetTeams({home, away}, 0, {});
    }

    // Home 4 (a three and a free throw, one miss), away 2; one line for each side's first player.
    MatchResult FourToTwo(const Match& match) const {
        // Starts from 0 to 0 so that the score comes from the possessions alone: 3 + 1 + 0 for
        // home and 2 for away.
        MatchResult result = testing::ScoredResult(match, 0, 0);
        result.AddPossession(PossessionResult(nullptr, ResultAction::ThreePointerMade), kHome);
        result.AddPossession(PossessionResult(nullptr, ResultAction::FreeThrowMade), kHome);
        result.AddPossession(PossessionResult(nullptr, ResultAction::TwoPointerMissed), kHome);
        result.AddPossession(PossessionResult(nullptr, ResultAction::TwoPointerMade), kAway);
        // Lines are filled by hand and are not derived from the possessions, which name no player.
        // That is why the scorer's line shows one three-pointer but no free throw.
        PlayerMatchLine scorer{.player = home->GetPlayersFromTeam()[0], .teamID = kHome};
        scorer.stats[static_cast<size_t>(Stat::Minutes)] = 30;
        scorer.stats[static_cast<size_t>(Stat::ThreePointersMade)] = 1;
        PlayerMatchLine guard{.player = away->GetPlayersFromTeam()[0], .teamID = kAway};
        guard.stats[static_cast<size_t>(Stat::Assists)] = 2;
        result.lines = {scorer, guard};
        return result;
    }

    // Null means that the player's latest season has no record of this match, which the tests use
    // as proof that nothing was written.
    const PlayerMatchStats* RecordOf(const PlayerPtr& player, int matchID) const {
        for (const PlayerMatchStats& record : player->GetLatestSeason()->GetMatchStats()) {
            if (record.GetMatchID() == matchID) {
                return &record;
            }
        }
        return nullptr;
    }

    testing::RecordsScene records;
    // Shared with the league, so what PlayMatch books there can be read through these pointers.
    TeamPtr home;
    TeamPtr away;
};

TEST_F(MatchTest, MadeBasketsScoreForTheSideInPossession) {
    const Match match(1, 3, kHome, kAway);
    const MatchResult result = FourToTwo(match);
    EXPECT_EQ(std::make_pair(result.homePoints, result.awayPoints), std::make_pair(4, 2));
    EXPECT_EQ(result.possessions.size(), 4u);
    EXPECT_EQ(result.WinnerID(), kHome);
    EXPECT_EQ(result.LineOf(*home->GetPlayersFromTeam()[0])->Get(Stat::Minutes), 30);
    // A player without a line gives null, not a line of zeros.
    EXPECT_EQ(result.LineOf(*home->GetPlayersFromTeam()[1]), nullptr);
}

TEST(MatchPoints, OnlyMadeShotsAreWorthPoints) {
    // Casting the numbers covers the actions from 0 up to FreeThrowMissed. An action declared
    // after that one would not be tested until the bound is moved.
    for (int action = 0; action <= static_cast<int>(ResultAction::FreeThrowMissed); ++action) {
        const ResultAction result = static_cast<ResultAction>(action);
        const int expected = result == ResultAction::FreeThrowMade      ? 1
                             : result == ResultAction::TwoPointerMade   ? 2
                             : result == ResultAction::ThreePointerMade ? 3
                                                                        : 0;
        EXPECT_EQ(PointsForResult(result), expected) << action;
    }
}

// The pairs are wins first, then losses. At 85 to 85 the home side gets the win, so a level score
// still yields one winner and one loser.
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
        // Setting a score does not mark the match as played; that comes with booking.
        EXPECT_FALSE(match.GetMatchStatus());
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

TEST_F(MatchTest, BookingWritesEveryRecordBeforeAnnouncingTheMatchOnce) {
    Match match(5, 2, kHome, kAway);
    const MatchResult result = FourToTwo(match);
    const PlayerPtr scorer = home->GetPlayersFromTeam()[0];
    int announced = 0;
    // The checks run inside the callback because they are about order: when listeners hear of the
    // match, its status, the standings and the player records must already be written. The
    // subscription is declared after the locals it captures, so it is destroyed before them.
    engine::Subscription listening =
        Match::OnMatchPlayed.Subscribe([&](Match& played, const MatchResult& booked) {
            ++announced;
            // Comparing addresses shows that listeners get the caller's own match and result, not
            // copies.
            EXPECT_EQ(&played, &match);
            EXPECT_EQ(&booked, &result);
            EXPECT_TRUE(played.GetMatchStatus());
            EXPECT_EQ(home->GetCurrentSeasonStats().GetWins(), 1);
            EXPECT_NE(RecordOf(scorer, 5), nullptr);
        });
    EXPECT_TRUE(MatchBooking::Book(match, result, *home, *away, MatchBooking::Standings::Count));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(match.GetMatchStatus());
    EXPECT_EQ(match.GetScore(), std::make_pair(4, 2));
    // The result carried four possessions, but the match holds none of them after booking;
    // listeners that need them must read the result.
    EXPECT_TRUE(match.GetPossessionResults().empty());
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(1, 0));
    EXPECT_EQ(away->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 1));
    ASSERT_NE(RecordOf(scorer, 5), nullptr);
    EXPECT_EQ(RecordOf(scorer, 5)->GetTotal(Stat::Minutes), 30);
    EXPECT_EQ(RecordOf(scorer, 5)->GetTotal(Stat::ThreePointersMade), 1);
    EXPECT_EQ(RecordOf(away->GetPlayersFromTeam()[0], 5)->GetTotal(Stat::Assists), 2);
    // Nobody credited, no record.
    EXPECT_EQ(RecordOf(home->GetPlayersFromTeam()[1], 5), nullptr);
}

TEST_F(MatchTest, AwayWinsAreBookedForTheAwaySide) {
    Match match(5, 2, kHome, kAway);
    // At 99 to 104 the win has to go to the second team passed in, which guards against the sides
    // being swapped.
    MatchBooking::Book(match, testing::ScoredResult(match, 99, 104), *home, *away,
                       MatchBooking::Standings::Count);
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 1));
    EXPECT_EQ(away->GetCurrentSeasonStats().GetRecord(), std::make_pair(1, 0));
}

TEST_F(MatchTest, AnUnfinishedResultChangesNothing) {
    Match match(5, 2, kHome, kAway);
    MatchResult result = FourToTwo(match);
    // The lines and points stay complete, so this flag alone is the reason for the refusal. Book
    // then returns false without touching the match, the standings or the records, and without an
    // announcement.
    result.finished = false;
    int announced = 0;
    engine::Subscription listening =
        Match::OnMatchPlayed.Subscribe([&](Match&, const MatchResult&) { ++announced; });
    EXPECT_FALSE(MatchBooking::Book(match, result, *home, *away, MatchBooking::Standings::Count));
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(match.GetMatchStatus());
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 0));
    EXPECT_EQ(RecordOf(home->GetPlayersFromTeam()[0], 5), nullptr);
}

TEST_F(MatchTest, EveryItemWornOnEitherRosterLosesOneMatch) {
    const PlayerPtr benchPlayer = home->GetPlayersFromTeam()[1];
    const PlayerPtr guest = away->GetPlayersFromTeam()[0];
    // The second argument is the number of matches left: 5 drops to 4, and 1 drops to 0, which
    // takes the item off the player.
    benchPlayer->AssignItem(OwnedGameItem(1, 5, 1));
    guest->AssignItem(OwnedGameItem(2, 1, 1));
    // A player of neither side keeps his.
    const PlayerPtr outsider = testing::MakePlayer("Point Guard", 60, 7);
    outsider->AssignItem(OwnedGameItem(3, 5, 1));
    Match match(5, 2, kHome, kAway);
    // The bench player has no line in this result and still loses a match from his item, so wear
    // follows the roster and not playing time. Skipping the standings does not stop it either.
    MatchBooking::Book(match, FourToTwo(match), *home, *away, MatchBooking::Standings::Skip);
    ASSERT_EQ(benchPlayer->GetEquippedItems().size(), 1u);
    EXPECT_EQ(benchPlayer->GetEquippedItems()[0].GetGamesRemaining(), 4);
    EXPECT_TRUE(guest->GetEquippedItems().empty());
    EXPECT_EQ(outsider->GetEquippedItems()[0].GetGamesRemaining(), 5);
    // Skipped standings: the records stay as they were.
    EXPECT_EQ(home->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 0));
}

// A simulator that returns the four-to-two result of the fixture.
class FixedSimulator final : public MatchSimulator {
public:
    explicit FixedSimulator(std::function<MatchResult(const Match&)> result)
        : _result(std::move(result)) {}
    // Passes on just the match and ignores the rest of the input, so the outcome depends on the
    // callback alone.
    MatchResult PlayMatch(const MatchInput& input) override { return _result(input.match); }

private:
    std::function<MatchResult(const Match&)> _result;
};

TEST_F(MatchTest, OnlyRegularSeasonMatchesOfTheLeagueCountInTheStandings) {
    struct Case {
        SeasonStage stage;
        int homeWins;
    };
    // The callback uses the fixture through this, so the simulator must not outlive the test.
    FixedSimulator simulator([this](const Match& match) { return FourToTwo(match); });
    GameManager& game = records.SetGameState(SeasonStage::RegularSeason, kHome);
    for (const Case& c : {Case{SeasonStage::Playoffs, 0}, Case{SeasonStage::OffSeason, 0},
                          Case{SeasonStage::RegularSeason, 1}}) {
        // Moves the same game to another stage, since PlayMatch takes the stage from the game and
        // not from an argument.
        game.SetLoadData(c.stage, 0, 0, kHome);
        // Fresh standings for both sides keep one case from adding to the next.
        home->GetCurrentSeasonStats() = TeamSeason();
        away->GetCurrentSeasonStats() = TeamSeason();
        Match match(6, 0, kHome, kAway);
        EXPECT_TRUE(records.league->PlayMatch(simulator, match, {}));
        EXPECT_EQ(home->GetCurrentSeasonStats().GetWins(), c.homeWins);
        // One number serves both checks: a counted 4 to 2 gives home one win and away one loss,
        // and an uncounted one gives neither.
        EXPECT_EQ(away->GetCurrentSeasonStats().GetLosses(), c.homeWins);
        // Outside the regular season the match still gets its score and its played status; just
        // the standings are left out.
        EXPECT_EQ(match.GetScore(), std::make_pair(4, 2));
        EXPECT_TRUE(match.GetMatchStatus());
    }
}

TEST_F(MatchTest, AMatchOfATeamOutsideTheLeagueIsNotPlayed) {
    engine::LogCapture log;
    FixedSimulator simulator([this](const Match& match) { return FourToTwo(match); });
    // Home is in the league and id 9 is not, so one missing side is enough to refuse the match.
    // The simulator could deliver a result, yet the match stays unplayed and the log names it by
    // its id.
    Match match(1, 1, kHome, 9);
    EXPECT_FALSE(records.league->PlayMatch(simulator, match, {}));
    EXPECT_FALSE(match.GetMatchStatus());
    EXPECT_TRUE(log.Contains("Match 1 cannot be played: a team is not in the league"));
}

}  // namespace
}  // namespace cw
