/*
 * Runs the draft system through whole drafts and checks both the state it holds and the events it
 * raises, which `events` records in sequence. Starting the off-season takes the order from the
 * picks the teams hold; the tests then simulate picks and compare counts. A trade made before that
 * step changes the order, a later one changes who is on the clock but not the order. The last pick
 * does not end the draft: a simulated pick on an empty order does, and does so again when
 * repeated. The system counts picks from zero, the overall numbers start at one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "offseason/DraftTestSupport.h"
#include "offseason/TradeOffer.h"

namespace cw {
namespace {

using draft_testing::DraftEvents;
using draft_testing::DraftScene;
using draft_testing::kUserTeamID;
using draft_testing::MovePick;
using draft_testing::OverallNumbers;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Two rounds of the thirty teams.
constexpr int kTotalPicks = 60;

// `events` is declared after `world`, so it records nothing of the scene's own set-up. The class
// made there is missing from `events.classes`, and the exact counts below rely on that.
class DraftSystemTest : public ::testing::Test {
protected:
    // The overall numbers of the order's entries for one team.
    std::vector<int> OrderedNumbersOf(int teamID) const {
        std::vector<int> numbers;
        for (const DraftOrderItemWrapper& entry : draft().GetTeamPicks()) {
            if (entry.GetTeamID() == teamID) {
                // An entry holds its number within the round, so the league size is needed: pick 1
                // of round 2 is 30 + 1 = 31.
                numbers.push_back(entry.GetTotalPickNumber(30));
            }
        }
        return numbers;
    }
    DraftSystem& draft() const { return *world.draft; }
    int PicksMade() const { return static_cast<int>(events.picked.size()); }

    DraftScene world;
    DraftEvents events;
};

// --- Order ---

TEST_F(DraftSystemTest, OffSeasonStartTakesTheSnakeOrderFromThePicks) {
    EXPECT_TRUE(draft().GetTeamPicks().empty()) << "no order before the off-season";
    world.StartOffSeason();
    const DraftOrder& order = draft().GetTeamPicks();
    ASSERT_EQ(order.size(), static_cast<size_t>(kTotalPicks));
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].GetTotalPickNumber(30), static_cast<int>(i) + 1);
        EXPECT_EQ(order[i].GetTeamName(), "Team " + std::to_string(order[i].GetTeamID()));
    }
    // The first-listed team opens the first round and closes the second, the last-listed one
    // closes the first and opens the second.
    EXPECT_THAT(OrderedNumbersOf(0), ElementsAre(1, 60));
    // In a snake of two rounds the two numbers of a team add up to 61: 30 + 31 here, 1 + 60 for
    // the first team, 12 + 49 for the user's.
    EXPECT_THAT(OrderedNumbersOf(29), ElementsAre(30, 31));
    // The draft screen is handed the system's own list, which loses each pick as it is made.
    ASSERT_EQ(events.orders.size(), 1u);
    EXPECT_EQ(events.orders.front().get(), &order);
}

TEST_F(DraftSystemTest, PickTradedBeforeTheOffSeasonIsListedUnderItsNewHolder) {
    // The trade has to come first, as the order is taken when the off-season starts. MovePick
    // reports a missing pick with ASSERT_NE, which leaves MovePick but not the test that called
    // it.
    MovePick(*world.Team(0), *world.Team(5), 1);
    world.StartOffSeason();
    const DraftOrderItemWrapper& first = draft().GetTeamPicks().front();
    EXPECT_EQ(first.GetTeamID(), 5);
    EXPECT_EQ(first.GetTeamName(), "Team 5");
    EXPECT_EQ(first.GetPickNumber(), 1);
}

TEST_F(DraftSystemTest, PickTradedAfterTheOrderWasTakenGoesToTheHolderOfThatMoment) {
    world.StartOffSeason();
    const TeamPtr oldHolder = world.Team(0);
    const TeamPtr user = world.UserTeam();
    MovePick(*oldHolder, *user, 1);
    // The new holder is on the clock by the pick he holds, although the order names the old.
    EXPECT_EQ(draft().GetTeamPicks().front().GetTeamID(), 0);
    EXPECT_TRUE(draft().UserNowPicking());

    const size_t rosterBefore = oldHolder->GetPlayersFromTeam().size();
    // The rookie goes to team 0, which the order names, while the pick itself is taken from the
    // user, who holds 1, 12 and 49 at this point.
    draft().SimulatePick();
    ASSERT_EQ(PicksMade(), 1);
    EXPECT_EQ(events.picked[0].teamID, 0);
    EXPECT_EQ(events.picked[0].player->GetTeamID(), 0);
    EXPECT_EQ(oldHolder->GetPlayersFromTeam().size(), rosterBefore + 1);
    // The pick was used up wherever it was held.
    EXPECT_THAT(OverallNumbers(*user), UnorderedElementsAre(12, 49));
}

// --- Computer picks ---

struct DecideCase {
    int currentPick;
    // Ranks that must turn up over the trials: 0 for the best prospect, 1 for the second.
    std::set<int> placesTaken;
};

class DraftDecideTest : public DraftSystemTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(DraftDecideTest, ComputerTakesOneOfTheTopTwoAndTheBestForTheLastTwoPicks) {
    // A fixed seed makes the draws, and so the set of places seen, the same on each run.
    engine::Random::Seed(31);
    const TeamPtr team = world.Team(3);
    std::set<int> places;
    for (int trial = 0; trial < 40; ++trial) {
        const PlayerList& ranked = draft().GetUpcomingDraftClass()->GetPlayers();
        // Both pointers are copied before the pick, because `ranked` refers to the live list,
        // which loses the picked player. Forty picks out of 90 prospects leave at least two to
        // compare in each trial.
        const PlayerPtr best = ranked[0];
        const PlayerPtr second = ranked[1];
        // Called directly, with no order taken, so the pick number is the one passed in and stays
        // the same through the trials.
        const PlayerPtr picked = draft().DecidePick(team, GetParam().currentPick);
        ASSERT_TRUE(picked == best || picked == second);
        places.insert(picked == best ? 0 : 1);
        EXPECT_EQ(picked->GetTeamID(), 3);
        EXPECT_EQ(picked->GetContract().GetYearlySalary(),
                  Contract::RookieSalaryForPick(GetParam().currentPick));
    }
    EXPECT_EQ(places, GetParam().placesTaken);
    EXPECT_EQ(PicksMade(), 40);
    EXPECT_EQ(events.picked.back().pick, GetParam().currentPick);
    // Each pick redraws the class after announcing the pick.
    EXPECT_EQ(events.classes.size(), 40u);
}

// 57 and 58 enclose the change: up to 57 the second-best prospect may be taken, while 58 and 59,
// the last two of the 60 picks, must give the best.
INSTANTIATE_TEST_SUITE_P(Picks, DraftDecideTest,
                         ::testing::Values(DecideCase{0, {0, 1}}, DecideCase{57, {0, 1}},
                                           DecideCase{58, {0}}, DecideCase{59, {0}}));

// --- Simulating ---

TEST_F(DraftSystemTest, SimUntilUserPickStopsBeforeEachOfHisPicks) {
    const TeamPtr user = world.UserTeam();
    // He holds 12 and, after a swap of second-round picks, 45.
    MovePick(*user, *world.Team(15), 49);
    // Team 15 stands at place 16 of the league, so its second-round pick is 61 - 16 = 45.
    MovePick(*world.Team(15), *user, 45);
    world.StartOffSeason();
    draft().SimulateDraft(3);

    draft().SimUntilUserPick();
    // Eight picks after the first three bring the count to 11, which puts overall pick 12 on the
    // clock.
    EXPECT_EQ(PicksMade(), 3 + 8);
    EXPECT_EQ(draft().GetCurrentPick(), 11);
    EXPECT_TRUE(draft().UserNowPicking());
    const PlayerPtr first = draft().GetUpcomingDraftClass()->GetPlayers()[5];
    draft().PickPlayer(first);
    EXPECT_EQ(draft().GetCurrentPick(), 12);
    EXPECT_FALSE(draft().UserNowPicking());

    draft().SimUntilUserPick();
    EXPECT_EQ(PicksMade(), 12 + 32);
    EXPECT_TRUE(draft().UserNowPicking());
    const PlayerPtr second = draft().GetUpcomingDraftClass()->GetPlayers()[0];
    draft().PickPlayer(second);
    EXPECT_EQ(draft().GetCurrentPick(), 45);

    // No pick of his is left: the rest of the draft is simulated (59 calls, 15 of them picks).
    draft().SimUntilUserPick();
    EXPECT_EQ(PicksMade(), kTotalPicks);
    // 45 picks were made before this call, so 15 of its steps use up the order and each of the
    // other 44 finds it empty and announces the end again.
    EXPECT_EQ(events.draftEnded, 59 - 15);

    EXPECT_EQ(first->GetTeamID(), kUserTeamID);
    EXPECT_EQ(first->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(11));
    EXPECT_EQ(second->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(44));
    EXPECT_EQ(events.picked[11].teamID, kUserTeamID);
    EXPECT_EQ(events.picked[44].teamID, kUserTeamID);
}

TEST_F(DraftSystemTest, SimUntilUserPickFindsAnEarlierPickGainedInATrade) {
    const TeamPtr user = world.UserTeam();
    // His list reads 49, then 12: the pick gained in a trade stands after a later one.
    MovePick(*user, *world.Team(20), 12);
    MovePick(*world.Team(20), *user, 12);
    ASSERT_THAT(OverallNumbers(*user), ElementsAre(49, 12));
    world.StartOffSeason();
    draft().SimulateDraft(3);
    draft().SimUntilUserPick();
    // The search has to take the nearest pick; going by the first entry of his list would have run
    // on to overall pick 49.
    EXPECT_EQ(draft().GetCurrentPick(), 11);
    EXPECT_TRUE(draft().UserNowPicking());
}

TEST_F(DraftSystemTest, SimUntilUserPickWithoutPicksSimulatesTheRest) {
    const TeamPtr user = world.UserTeam();
    MovePick(*user, *world.Team(1), 12);
    MovePick(*user, *world.Team(1), 49);
    world.StartOffSeason();
    draft().SimUntilUserPick();
    // 59 calls from the first pick make 59 picks and leave overall pick 60, which belongs to team
    // 0.
    EXPECT_EQ(PicksMade(), kTotalPicks - 1);
    EXPECT_FALSE(draft().UserNowPicking());
}

TEST_F(DraftSystemTest, SimEntireDraftLeavesTheLastPickThenEndsTheDraft) {
    world.StartOffSeason();
    draft().SimEntireDraft();
    EXPECT_EQ(PicksMade(), kTotalPicks - 1);
    EXPECT_EQ(events.draftEnded, 0);
    ASSERT_EQ(draft().GetTeamPicks().size(), 1u);
    EXPECT_EQ(draft().GetTeamPicks().front().GetTeamID(), 0);
    EXPECT_NE(draft().GetUpcomingDraftClass(), nullptr);
    EXPECT_THAT(OverallNumbers(*world.Team(0)), ElementsAre(60));

    // Again 59 calls: the first makes the pick that was left, the other 58 each announce the end.
    draft().SimEntireDraft();
    EXPECT_EQ(PicksMade(), kTotalPicks);
    EXPECT_EQ(events.picked.back().pick, 59);
    EXPECT_EQ(events.picked.back().teamID, 0);
    EXPECT_EQ(events.draftEnded, kTotalPicks - 2);
    EXPECT_EQ(draft().GetUpcomingDraftClass(), nullptr);
}

TEST_F(DraftSystemTest, EveryTeamGetsOneRookiePerPickItHeld) {
    world.StartOffSeason();
    // Sizes are taken before the draft, since the teams already have players; two rounds add two
    // to each.
    std::vector<size_t> rosters;
    for (int id = 0; id < draft_testing::kLeagueSize; ++id) {
        rosters.push_back(world.Team(id)->GetPlayersFromTeam().size());
    }
    draft().SimulateDraft(kTotalPicks);
    for (int id = 0; id < draft_testing::kLeagueSize; ++id) {
        EXPECT_EQ(world.Team(id)->GetPlayersFromTeam().size(), rosters[id] + 2) << id;
    }
    // 90 prospects, 60 picks.
    EXPECT_EQ(draft().GetUpcomingDraftClass()->GetPlayers().size(), 30u);
    std::set<PlayerPtr> distinct;
    for (const auto& pick : events.picked) {
        distinct.insert(pick.player);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kTotalPicks));
}

// Twice the authored round size: every team holds a pick a round, the class holds more than
// the picks, and the whole draft runs to its last pick.
TEST(DraftSystemLargeLeague, SixtyTeamsEachDraftOneRookieARound) {
    constexpr int kTeams = 60;
    constexpr int kPicks = 2 * kTeams;
    DraftScene world(kUserTeamID, draft_testing::DraftConfig(), kTeams);
    // The class of a league installed from a file or a save is made after its teams.
    world.draft->RestoreAfterLoad(SeasonStage::RegularSeason, 0);
    DraftEvents events;
    world.StartOffSeason();
    ASSERT_EQ(world.draft->GetTeamPicks().size(), static_cast<size_t>(kPicks));
    // A class of 90, as the thirty-team league gets, would run out before the 120th pick.
    ASSERT_GE(world.draft->GetUpcomingDraftClass()->GetPlayers().size(),
              static_cast<size_t>(kPicks));
    std::vector<size_t> rosters;
    for (int id = 0; id < kTeams; ++id) {
        rosters.push_back(world.Team(id)->GetPlayersFromTeam().size());
    }
    world.draft->SimulateDraft(kPicks);
    ASSERT_EQ(events.picked.size(), static_cast<size_t>(kPicks));
    std::set<PlayerPtr> distinct;
    for (size_t i = 0; i < events.picked.size(); ++i) {
        EXPECT_NE(events.picked[i].player, nullptr) << "pick " << i;
        EXPECT_EQ(events.picked[i].pick, static_cast<int>(i));
        distinct.insert(events.picked[i].player);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kPicks));
    for (int id = 0; id < kTeams; ++id) {
        EXPECT_EQ(world.Team(id)->GetPlayersFromTeam().size(), rosters[id] + 2) << id;
        // Exactly as many picks were simulated as the order held, so the draft has not been ended:
        // the lists are empty because each pick was used up, not because the end cleared them.
        EXPECT_TRUE(world.Team(id)->GetDraftPicks().empty()) << id;
    }
}

// --- The user's pick ---

TEST_F(DraftSystemTest, UserPickOfAProspectOutsideTheClassChangesNothing) {
    world.StartOffSeason();
    draft().SimulateDraft(11);
    const PlayerPtr drafted = events.picked.front().player;
    engine::LogCapture log;
    draft().PickPlayer(drafted);
    draft().PickPlayer(nullptr);
    EXPECT_TRUE(log.Contains("No player found with id " + drafted->GetPlayerID()));
    EXPECT_EQ(draft().GetCurrentPick(), 11);
    EXPECT_EQ(draft().GetTeamPicks().size(), static_cast<size_t>(kTotalPicks - 11));
    EXPECT_EQ(PicksMade(), 11);
    EXPECT_TRUE(draft().UserNowPicking());
}

TEST_F(DraftSystemTest, UserNowPickingIsFalseWithoutPicks) {
    world.StartOffSeason();
    const TeamPtr user = world.UserTeam();
    // The order, already taken, still lists both picks under the user's team. He no longer holds
    // them, and whether he is picking goes by what he holds.
    MovePick(*user, *world.Team(2), 12);
    MovePick(*user, *world.Team(2), 49);
    for (int pick = 0; pick < kTotalPicks; ++pick) {
        EXPECT_FALSE(draft().UserNowPicking()) << pick;
        draft().SimulatePick();
    }
}

// --- End of the draft ---

TEST_F(DraftSystemTest, EndOfTheDraftClearsClassPicksAndOffersOnEveryEmptyCall) {
    world.StartOffSeason();
    const PlayerPtr veteran = world.Team(7)->GetPlayersFromTeam().front();
    veteran->AddTradeOffer(std::make_shared<TradeOffer>(3));
    draft().SimulateDraft(kTotalPicks);
    EXPECT_EQ(events.draftEnded, 0) << "the last pick alone does not end the draft";

    // The 61st call finds the order empty, and that is what ends the draft.
    draft().SimulatePick();
    EXPECT_EQ(events.draftEnded, 1);
    EXPECT_EQ(draft().GetUpcomingDraftClass(), nullptr);
    EXPECT_EQ(draft_testing::TotalPicksHeld(*world.league), 0);
    EXPECT_EQ(veteran->GetTradeOffers(), nullptr);

    // Further calls end it again and harm nothing.
    draft().SimulateDraft(2);
    EXPECT_EQ(events.draftEnded, 3);
    EXPECT_EQ(PicksMade(), kTotalPicks);
    engine::LogCapture log;
    // Without a class there is nobody to choose: null comes back and no pick is announced.
    EXPECT_EQ(draft().DecidePick(world.Team(1), 0), nullptr);
    EXPECT_EQ(PicksMade(), kTotalPicks);
}

TEST_F(DraftSystemTest, EmptyOrderEndsTheDraftBeforeAnyPick) {
    // Without an order there is nothing to pick; the call ends the draft instead of failing.
    draft().SimulatePick();
    EXPECT_EQ(events.draftEnded, 1);
    EXPECT_EQ(PicksMade(), 0);
    // No pick was made here, so the 60 held at the start are gone because the end of the draft
    // clears them.
    EXPECT_EQ(draft_testing::TotalPicksHeld(*world.league), 0);
}

// --- New season ---

TEST_F(DraftSystemTest, NewSeasonBringsANewClassAndResetsTheCount) {
    world.StartOffSeason();
    draft().SimulateDraft(5);
    // Holding the old class keeps its address from being used again, so that the comparison below
    // can tell old from new.
    const DraftClassPtr before = draft().GetUpcomingDraftClass();
    // Raised by hand in place of playing on to a new season; the draft system answers it with a
    // new class.
    GameManager::OnNewSeasonStarted.Raise();
    EXPECT_NE(draft().GetUpcomingDraftClass(), before);
    EXPECT_EQ(draft().GetUpcomingDraftClass()->GetPlayers().size(), 90u);
    EXPECT_EQ(draft().GetCurrentPick(), 0);
    EXPECT_EQ(events.classes.back(), draft().GetUpcomingDraftClass());
}

TEST_F(DraftSystemTest, InitializeDraftTakesTheOrderAndANewClass) {
    const DraftClassPtr before = draft().GetUpcomingDraftClass();
    draft().InitializeDraft();
    EXPECT_EQ(draft().GetTeamPicks().size(), static_cast<size_t>(kTotalPicks));
    EXPECT_EQ(draft().GetCurrentPick(), 0);
    EXPECT_NE(draft().GetUpcomingDraftClass(), before);
    ASSERT_EQ(events.orders.size(), 1u);
    EXPECT_EQ(events.orders.back().get(), &draft().GetTeamPicks());
}

}  // namespace
}  // namespace cw
