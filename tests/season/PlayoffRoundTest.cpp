/*
 * Tests a single playoff round directly, mostly on rounds built by hand with chosen teams. The
 * fixture supplies a scene with a scripted simulator that records its calls, and listens to the
 * two static round events. Tests fill slots, play single games or whole series, and then compare
 * slots, simulator calls and recorded events. Filling a slot already announces an update, so tests
 * that count later updates clear the records first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "season/PlayoffTestSupport.h"

namespace cw {
namespace {

using testing::playoff::PlayoffScene;

// Reduces teams to their IDs in the given order, so that winner lists can be compared by value and
// by position.
std::vector<int> TeamIDs(const TeamList& teams) {
    std::vector<int> ids;
    for (const TeamPtr& team : teams) {
        ids.push_back(team->GetTeamID());
    }
    return ids;
}

// A round of its own, outside any bracket, with listeners that record what it announces.
class PlayoffRoundTest : public ::testing::Test {
protected:
    PlayoffRoundTest() {
        updates = PlayoffRound::OnPlayoffRoundUpdated.Subscribe([this](PlayoffRound& updated) {
            updatedRounds.push_back(&updated);
            // The number of games simulated so far shows whether an update came before, between or
            // after the games of a round.
            gamesPlayedAtUpdate.push_back(world.simulator->calls.size());
        });
        finishes = PlayoffRound::OnPlayoffRoundFinished.Subscribe(
            [this](const TeamList& winners) { finishedWith.push_back(TeamIDs(winners)); });
    }

    // Best of seven, twenty teams, and team 0 as the user's.
    PlayoffScene world{7, 20, 0};
    std::vector<PlayoffRound*> updatedRounds;
    std::vector<size_t> gamesPlayedAtUpdate;
    std::vector<std::vector<int>> finishedWith;
    // The subscriptions are declared after the vectors their listeners write to, and so are
    // destroyed before them.
    engine::Subscription updates;
    engine::Subscription finishes;
};

TEST_F(PlayoffRoundTest, StartsWithEmptySlots) {
    PlayoffRound round(1, 4);
    EXPECT_EQ(round.GetPlayoffRoundNumber(), 1);
    ASSERT_EQ(round.GetMatchups().size(), 4u);
    for (const PlayoffMatchupPtr& slot : round.GetMatchups()) {
        EXPECT_TRUE(slot->IsPlaceholder());
        EXPECT_EQ(slot->GetHomeTeamID(), slot->GetAwayTeamID());
    }
}

TEST_F(PlayoffRoundTest, AddMatchupReplacesOneSlotWithANewSeries) {
    PlayoffRound round(0, 8);
    // A copy of the pointer, because a reference would follow the slot and compare equal to its
    // replacement.
    const PlayoffMatchupPtr before = round.GetMatchups()[3];

    round.AddMatchup(3, 5, 6, 10, 11);

    const PlayoffMatchupPtr& added = round.GetMatchups()[3];
    EXPECT_NE(added, before);
    EXPECT_EQ(added->GetHomeTeamID(), 5);
    EXPECT_EQ(added->GetHomeTeamSeed(), 6);
    EXPECT_EQ(added->GetAwayTeamID(), 10);
    EXPECT_EQ(added->GetAwayTeamSeed(), 11);
    // A best of seven starts with the four games it takes to win it; -1 below stands for no winner
    // yet.
    EXPECT_EQ(added->GetMatches().size(), 4u);
    EXPECT_EQ(added->GetSeriesWinner(), -1);
    EXPECT_EQ(round.GetMatchups().size(), 8u);
    EXPECT_TRUE(round.GetMatchups()[2]->IsPlaceholder());
    EXPECT_THAT(updatedRounds, ::testing::ElementsAre(&round));
}

TEST_F(PlayoffRoundTest, SlotsOutsideTheRoundAreRefused) {
    PlayoffRound round(2, 2);
    const PlayoffMatchupList before = round.GetMatchups();
    engine::LogCapture log;

    // The round has slots 0 and 1, so 2, -1 and 5 each log a missing slot. The last call names a
    // valid slot but passes no series, which is refused with a different message.
    round.AddMatchup(2, 1, 0, 2, 0);
    round.AddMatchup(-1, 1, 0, 2, 0);
    round.SetMatchup(5, std::make_shared<PlayoffMatchup>(1, 0, 2, 0));
    round.SetMatchup(0, nullptr);

    EXPECT_EQ(round.GetMatchups(), before);
    EXPECT_TRUE(updatedRounds.empty());
    EXPECT_EQ(log.Count("Playoff round 2 has no slot"), 3);
    EXPECT_TRUE(log.Contains("cannot be emptied"));
}

TEST_F(PlayoffRoundTest, SetMatchupPutsTheGivenSeriesInPlace) {
    PlayoffRound round(3, 1);
    auto loaded = std::make_shared<PlayoffMatchup>(4, 0, 9, 0);
    round.SetMatchup(0, loaded);
    EXPECT_EQ(round.GetMatchups()[0], loaded);
    EXPECT_THAT(updatedRounds, ::testing::ElementsAre(&round));
}

TEST_F(PlayoffRoundTest, SimMatchesPlaysOneGameInEveryOpenSeriesThenAnnouncesOnce) {
    PlayoffRound round(0, 3);
    round.AddMatchup(0, 0, 1, 7, 8);
    round.AddMatchup(1, 1, 2, 6, 7);
    // Slot 2 stays empty and is passed over.
    updatedRounds.clear();
    gamesPlayedAtUpdate.clear();

    round.SimMatches();

    ASSERT_EQ(world.simulator->calls.size(), 2u);
    EXPECT_EQ(world.simulator->calls[0].homeTeamID, 0);
    EXPECT_EQ(world.simulator->calls[1].homeTeamID, 1);
    EXPECT_EQ(round.GetMatchups()[0]->GetSeriesScore(), std::make_pair(1, 0));
    EXPECT_EQ(round.GetMatchups()[1]->GetSeriesScore(), std::make_pair(1, 0));
    EXPECT_THAT(updatedRounds, ::testing::ElementsAre(&round));
    // One update, seen when both games had been played: the round announces after its loop over
    // the slots, not after each game.
    EXPECT_THAT(gamesPlayedAtUpdate, ::testing::ElementsAre(2u));
}

TEST_F(PlayoffRoundTest, SimSeriesDecidesEverySeriesAndReportsTheWinnersInSlotOrder) {
    // The seeds below are all 0, and the lower team ID wins: 4 beats 9 and 2 beats 11. Slot order
    // therefore gives {4, 2}, where sorting by ID would give {2, 4}.
    world.simulator->winnerOf = testing::playoff::SeriesSimulator::BetterSeedWins;
    PlayoffRound round(1, 2);
    // The better seed is away in slot 0, so that slot order and seed order differ.
    round.AddMatchup(0, 9, 0, 4, 0);
    round.AddMatchup(1, 2, 0, 11, 0);
    updatedRounds.clear();

    round.SimSeries();

    for (const PlayoffMatchupPtr& slot : round.GetMatchups()) {
        EXPECT_TRUE(slot->GetMatchupStatus());
    }
    EXPECT_EQ(round.GetMatchups()[0]->GetSeriesScore(), std::make_pair(0, 4));
    EXPECT_THAT(finishedWith, ::testing::ElementsAre(std::vector<int>{4, 2}));
    EXPECT_THAT(updatedRounds, ::testing::ElementsAre(&round));
    // Two sweeps, and not one game past either deciding game.
    EXPECT_EQ(world.simulator->calls.size(), 8u);
}

TEST_F(PlayoffRoundTest, IsNotFinishedWhileASeriesIsOpen) {
    PlayoffRound round(2, 2);
    round.AddMatchup(0, 0, 0, 5, 0);
    round.AddMatchup(1, 1, 0, 6, 0);
    // Played on the series itself, not through the round, which still has to notice when its last
    // open series is decided.
    round.GetMatchups()[0]->SimulateSeries();
    EXPECT_TRUE(finishedWith.empty());

    // Asking with an open series of its own does not finish the round either.
    round.CheckForRoundCompletion(*round.GetMatchups()[1], -1);
    EXPECT_TRUE(finishedWith.empty());

    round.GetMatchups()[1]->SimulateSeries();
    // The second decision completes the round, and the winners of both series are reported
    // together in one event.
    EXPECT_THAT(finishedWith, ::testing::ElementsAre(std::vector<int>{0, 1}));
}

TEST_F(PlayoffRoundTest, ADecidedRoundIgnoresSeriesOfOtherRounds) {
    PlayoffRound decided(3, 1);
    decided.AddMatchup(0, 2, 0, 3, 0);
    decided.SimSeries();
    ASSERT_EQ(finishedWith.size(), 1u);

    PlayoffMatchup elsewhere(7, 0, 8, 0);
    // Deciding a foreign series must not make the finished round announce again, and neither must
    // handing that series to it directly.
    elsewhere.SimulateSeries();
    decided.CheckForRoundCompletion(elsewhere, 7);

    EXPECT_EQ(finishedWith.size(), 1u);
}

TEST_F(PlayoffRoundTest, ASeriesWithATeamMissingFromTheLeagueIsNotPlayed) {
    PlayoffRound round(3, 1);
    // Team 40 is not part of the league: its games cannot be played, so nobody wins the series
    // and the round announces nothing.
    round.AddMatchup(0, 40, 0, 3, 0);
    engine::LogCapture log;

    // Must return even though no game can be played and neither side can ever reach four wins.
    round.SimSeries();

    EXPECT_FALSE(round.GetMatchups()[0]->GetMatchupStatus());
    EXPECT_TRUE(finishedWith.empty());
    EXPECT_TRUE(log.Contains("No team found with id 40"));
    EXPECT_TRUE(log.Contains("cannot be played: a team is not in the league"));
}

}  // namespace
}  // namespace cw
