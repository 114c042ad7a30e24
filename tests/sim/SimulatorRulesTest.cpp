/*
 * Exercises a BasketballMatchSimulator one step at a time: the success draw, the choice of move,
 * whole possessions, rebounds, statistics credits and lineup redraws. The tests mostly build the
 * simulator from small hand-made settings, so an expected share or credit can be worked out by
 * hand. A SimulatorScene supplies the teams and game manager, and the possession and rebound tests
 * first draw lineups with SetLineupAndMinutes, since the later steps act on the players on court.
 * Credits land in each player's record for one shared match ID and add up over a test's loop.
 * Draws come from the global engine::Random stream, so tests that compare two ways of drawing
 * reseed it before each.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "sim/SimulatorFixture.h"

namespace cw {
namespace {

using testing::FivePlayers;
using testing::MakePlayer;
using testing::OnlyMove;
using testing::PlainSettings;
using testing::RecordOf;
using testing::SimulatorScene;
using testing::StatOf;

// Credits from repeated calls under this ID add up in the same record, which is why the loops
// below can compare a total with their number of rounds. It also means a total is exact only for
// players who start the test without a record.
constexpr int kMatchID = 7;

// Estimates the chance behind a rate by repeated draws. Pass stands for success and Steal for
// failure, so the returned result tells which way a draw went, and the kept flag is checked
// against it on each draw. The draws argument must be above zero, as it is the divisor.
double SuccessShare(const BasketballMatchSimulator& simulator, SuccessRate rate, int count,
                    float rating, int draws) {
    int successes = 0;
    for (int i = 0; i < draws; ++i) {
        const auto [kept, result] =
            simulator.GetResult(rate, count, rating, true, ResultAction::Pass, ResultAction::Steal);
        if (result == ResultAction::Pass) {
            EXPECT_TRUE(kept);
            ++successes;
        } else {
            EXPECT_FALSE(kept);
            EXPECT_EQ(result, ResultAction::Steal);
        }
    }
    return static_cast<double>(successes) / draws;
}

// ---- Success test -----------------------------------------------------------------------------

struct ChanceCase {
    int count;
    float rating;
    double chance;
};

// The chance expected here is x + (y - x) * rating / (99 * count), held between x and y. For 3
// skills summing to 148.5 that is 148.5 / 297 = 0.5 of the way from 0.2 to 0.6, so 0.4. A negative
// sum stops at 0.2.
TEST(SimulatorSuccessTest, ChanceRisesLinearlyWithSkillAndStaysWithinTheRange) {
    engine::Random::Seed(11);
    BasketballMatchSimulator simulator(PlainSettings({}));
    const SuccessRate rate{0.2f, 0.6f};
    const ChanceCase cases[] = {
        {2, 0.0f, 0.2},
        {2, 99.0f, 0.4},
        {2, 198.0f, 0.6},
        {3, 148.5f, 0.4},
        // Items and boosts can take the sum past the top of the scale; the chance stops at y.
        {2, 260.0f, 0.6},
        {1, 120.0f, 0.6},
        {1, -30.0f, 0.2},
    };
    for (const ChanceCase& c : cases) {
        // With 20000 draws the standard deviation of a share is at most about 0.0035, so a
        // tolerance of 0.015 leaves more than four of them and still tells 0.2, 0.4 and 0.6 apart.
        EXPECT_NEAR(SuccessShare(simulator, rate, c.count, c.rating, 20000), c.chance, 0.015)
            << c.count << " skills at " << c.rating;
    }
}

TEST(SimulatorSuccessTest, AFailureNeverKeepsTheBall) {
    BasketballMatchSimulator simulator(PlainSettings({}));
    // A range of 0 to 0 leaves no chance even at the full rating of 99, so each of the 200 draws
    // must fail. The keep argument is true here to show that a failure overrides it.
    for (int i = 0; i < 200; ++i) {
        const auto [kept, result] = simulator.GetResult({0.0f, 0.0f}, 1, 99.0f, true,
                                                        ResultAction::Dribble, ResultAction::Steal);
        EXPECT_FALSE(kept);
        EXPECT_EQ(result, ResultAction::Steal);
    }
    // The opposite case: a range of 1 to 1 succeeds even at rating 0, but the keep argument is
    // false, as for a shot. The ball is kept only when the action succeeds and the caller asks for
    // it to be kept.
    const auto [shotKept, shot] = simulator.GetResult(
        {1.0f, 1.0f}, 2, 0.0f, false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed);
    EXPECT_FALSE(shotKept);
    EXPECT_EQ(shot, ResultAction::TwoPointerMade);
}

// ---- Forced wins ------------------------------------------------------------------------------

class SimulatorForcedTest : public ::testing::Test {
protected:
    // Must stay declared before the teams, because members are initialised in declaration order
    // and both teams are made through the scene.
    SimulatorScene scene;
    // Players who cannot do anything on their own: every skill at 0.
    TeamPtr favoured = scene.AddTeam(1, FivePlayers(1, 0));
    TeamPtr other = scene.AddTeam(2, FivePlayers(2, 0));

    // Measures how often a move succeeds for one player through DecideResult, the step where the
    // forced win takes effect. It judges success by the result and ignores the kept flag, since a
    // made shot is a success that does not keep the ball.
    double Share(BasketballMatchSimulator& simulator, Player& player, Move move) {
        int successes = 0;
        const int draws = 8000;
        for (int i = 0; i < draws; ++i) {
            bool kept = false;
            ResultAction result = ResultAction::Pass;
            simulator.DecideResult(player, move, kept, result);
            // These four results cover the successes of all six moves tested: dunks and layups
            // have none of their own in this list. A move that reported success in another way
            // would be counted as a failure here.
            const bool success = result == ResultAction::Pass || result == ResultAction::Dribble ||
                                 result == ResultAction::TwoPointerMade ||
                                 result == ResultAction::ThreePointerMade;
            successes += success ? 1 : 0;
        }
        return static_cast<double>(successes) / draws;
    }
};

TEST_F(SimulatorForcedTest, AFavouredTeamActsAtTheTopOfEveryRange) {
    engine::Random::Seed(5);
    // The second argument is the success range. With all skills at 0 a player would act at its
    // lower end, 0.1, so the 0.9 expected of the favoured team can come only from the forced win.
    BasketballMatchSimulator simulator(PlainSettings({}, {0.1f, 0.9f}));
    simulator.SetTeamToForceWin(1);
    for (Move move : {Move::Pass, Move::TwoPointer, Move::ThreePointer, Move::Dunk, Move::Layup,
                      Move::Dribble}) {
        EXPECT_NEAR(Share(simulator, *favoured->GetPlayersFromTeam()[0], move), 0.9, 0.02)
            << MoveName(move);
        // The opponent is measured in the same loop to show that forcing one team's win leaves the
        // other at the bottom its skills earn, rather than lifting both.
        EXPECT_NEAR(Share(simulator, *other->GetPlayersFromTeam()[0], move), 0.1, 0.02)
            << MoveName(move);
    }
}

// Here no win is forced and team 1 is the user's, named as such both in the game manager and in
// the match conditions. Skill 0 must then give the bottom of the range. The draws are not seeded,
// but 0.02 is about six standard deviations for 8000 draws at 0.1.
TEST_F(SimulatorForcedTest, TheUsersTeamWithoutStaffActsOnItsOwnSkills) {
    scene.gameManager->SetSelectedTeamID(1);
    BasketballMatchSimulator simulator(PlainSettings({}, {0.1f, 0.9f}));
    simulator.SetConditions({.userTeamID = 1});
    EXPECT_NEAR(Share(simulator, *favoured->GetPlayersFromTeam()[0], Move::ThreePointer), 0.1,
                0.02);
}

// ---- Moves ------------------------------------------------------------------------------------

TEST(SimulatorMoveTest, WithoutWeightedMovesEveryActionIsATwoPointer) {
    // Two ways to reach a total weight of 0: no moves at all, and moves whose curves are 0
    // throughout. Both must fall back to the two-pointer instead of drawing from an empty range.
    const std::vector<std::vector<NextMove>> lists = {
        {},
        {NextMove(Move::Pass, engine::Curve({{0.0f, 0.0f}})),
         NextMove(Move::Dunk, engine::Curve({{0.0f, 0.0f}, {24.0f, 0.0f}}))},
    };
    for (const auto& moves : lists) {
        BasketballMatchSimulator simulator(PlainSettings(moves));
        // Seconds 27 and 90 lie past the last key at 24, so the fallback is checked there as well
        // as inside the curve.
        for (int second : {0, 5, 23, 27, 90}) {
            for (int i = 0; i < 200; ++i) {
                ASSERT_EQ(simulator.DecideNextMove(second), Move::TwoPointer)
                    << moves.size() << " moves, second " << second;
            }
        }
    }
}

TEST(SimulatorMoveTest, MovesAreDrawnByTheirWeightAtTheSecondOfThePossession) {
    engine::Random::Seed(17);
    BasketballMatchSimulator simulator(
        PlainSettings({NextMove(Move::Pass, engine::Curve({{0.0f, 1.0f}, {20.0f, 0.0f}})),
                       NextMove(Move::Dribble, engine::Curve({{0.0f, 3.0f}, {20.0f, 0.0f}})),
                       NextMove(Move::Layup, engine::Curve({{0.0f, 0.0f}, {20.0f, 1.0f}}))}));
    std::map<Move, int> early;
    for (int i = 0; i < 8000; ++i) {
        ++early[simulator.DecideNextMove(0)];
    }
    // At second 0 the weights are 1, 3 and 0, a total of 4, so the shares are 1/4 and 3/4. The
    // layup must not appear even once, hence the exact check on it; reading its map entry gives 0
    // when it was not drawn.
    EXPECT_NEAR(early[Move::Pass] / 8000.0, 0.25, 0.02);
    EXPECT_NEAR(early[Move::Dribble] / 8000.0, 0.75, 0.02);
    EXPECT_EQ(early[Move::Layup], 0);
    // Halfway the three weights are 0.5, 1.5 and 0.5.
    std::map<Move, int> middle;
    for (int i = 0; i < 8000; ++i) {
        ++middle[simulator.DecideNextMove(10)];
    }
    // The layup's share is 0.5 / (0.5 + 1.5 + 0.5) = 0.2.
    EXPECT_NEAR(middle[Move::Layup] / 8000.0, 0.2, 0.02);
    // Past the curves' last key, and past any second a possession normally reaches, the curves
    // keep their last value.
    for (int second : {20, 28, 64, 300}) {
        // From second 20 on the pass and the dribble weigh 0 and the layup 1, so the outcome no
        // longer depends on the draw and can be compared exactly.
        EXPECT_EQ(simulator.DecideNextMove(second), Move::Layup) << second;
    }
}

// The draw is turned into a move by counting precomputed thresholds rather than by walking the
// weights; the two must agree on every draw, rounding included.
TEST(SimulatorMoveTest, TheMoveIsTheOneTheWeightWalkPicksForEveryDraw) {
    // The reference the simulator is held to: sum the weights, draw once between 0 and the total,
    // then take weights off the draw until one is larger than what is left. With weights 1 and 3,
    // a draw of 2.5 passes the first, leaves 1.5 and picks the second. It must take one draw a
    // call, or the two sequences compared below would drift apart.
    const auto walk = [](const std::vector<NextMove>& moves, int second) {
        float total = 0.0f;
        for (const NextMove& move : moves) {
            total += move.GetOddsOfMove(static_cast<float>(second));
        }
        float draw = engine::Random::Range(0.0f, total);
        for (const NextMove& move : moves) {
            const float odds = move.GetOddsOfMove(static_cast<float>(second));
            // The comparison is strict so that a weight of 0 cannot be picked, even by a draw of
            // exactly 0. A negative weight is not picked either, but subtracting it raises the
            // draw. In the list 0, 2, 0, -0.5, 1 the total is 2.5; a draw of 2.4 leaves 0.4 after
            // the dunk, becomes 0.9 after the dribble and picks the two-pointer.
            if (draw < odds) {
                return move.GetMove();
            }
            draw -= odds;
        }
        // Reached when no weight takes the draw, as with an empty list or a draw that rounding
        // leaves at or above the last weight.
        return Move::TwoPointer;
    };
    // A curve with a single key has the same value at each second, so these lists test the
    // arithmetic of the draw apart from any change over time.
    const auto flat = [](Move move, float weight) {
        return NextMove(move, engine::Curve({{0.0f, weight}}));
    };
    std::string error;
    const auto shipped = BasketballMatchSimulator::FromAsset(error);
    // Has to stop the test on failure, because the list of cases below reads the moves through
    // this pointer.
    ASSERT_NE(shipped, nullptr) << error;
    const std::vector<std::vector<NextMove>> lists = {
        shipped->GetNextMoves(),
        // Weights far apart in size, where taking one off the draw rounds.
        {flat(Move::Pass, 1e-7f), flat(Move::Dunk, 3.0f), flat(Move::Layup, 1e-7f),
         flat(Move::Dribble, 0.3f), flat(Move::ThreePointer, 7e6f)},
        // Weights of 0 between others, and a negative one (a fault in the settings).
        {flat(Move::Pass, 0.0f), flat(Move::Dunk, 2.0f), flat(Move::Layup, 0.0f),
         flat(Move::Dribble, -0.5f), flat(Move::TwoPointer, 1.0f)},
        {flat(Move::Layup, 1.0f)},
    };
    for (size_t list = 0; list < lists.size(); ++list) {
        BasketballMatchSimulator simulator(PlainSettings(lists[list]));
        for (int second : {0, 3, 11, 24, 27, 63, 64, 90}) {
            // The simulator makes all its draws first, then the stream is reseeded and the walk
            // replays the same numbers. Interleaving the two would hand them different numbers
            // from the shared stream. One extra draw on either side would shift all later
            // comparisons.
            engine::Random::Seed(100 + second);
            std::vector<Move> drawn;
            for (int i = 0; i < 4000; ++i) {
                drawn.push_back(simulator.DecideNextMove(second));
            }
            engine::Random::Seed(100 + second);
            for (int i = 0; i < 4000; ++i) {
                ASSERT_EQ(drawn[static_cast<size_t>(i)], walk(lists[list], second))
                    << "list " << list << ", second " << second << ", draw " << i;
            }
        }
    }
}

// ---- Possessions ------------------------------------------------------------------------------

class SimulatorPossessionTest : public ::testing::Test {
protected:
    SimulatorScene scene;
    TeamPtr attack = scene.AddTeam(1, FivePlayers(1, 60));
    TeamPtr defence = scene.AddTeam(2, FivePlayers(2, 60));

    // Compares pointers, so it asks whether this very player object is on the roster, not one with
    // an equal ID or rating.
    bool OnTeam(const PlayerPtr& player, const TeamPtr& team) {
        const PlayerList& roster = team->GetPlayersFromTeam();
        return std::find(roster.begin(), roster.end(), player) != roster.end();
    }

    // Puts both teams' fives on court before a possession is simulated. It also credits two
    // minutes to each player on court, which does not disturb these tests because they read other
    // counters.
    void DrawLineups(BasketballMatchSimulator& simulator) {
        simulator.SetLineupAndMinutes(*attack, kMatchID, 2);
        simulator.SetLineupAndMinutes(*defence, kMatchID, 2);
    }
};

TEST_F(SimulatorPossessionTest, KeptPassesRunUntilTheShotClockAndTheBallGoesOver) {
    // With passing as the sole move and passes that succeed, nothing but the shot clock can end
    // the possession. The test relies on the default success range of PlainSettings for the second
    // part.
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::Pass)}));
    DrawLineups(simulator);
    for (int i = 0; i < 300; ++i) {
        const auto [seconds, result] =
            simulator.SimulatePossession(kMatchID, *attack, *defence, 24);
        ASSERT_GE(seconds, 24);
        // The single-action tests below allow an action up to 5 seconds. A pass begun at second
        // 23, just inside the clock, can therefore end as late as 28, while a possession that
        // still has the ball may not stop before 24.
        ASSERT_LE(seconds, 28);
        EXPECT_EQ(result.GetPossessionResult(), ResultAction::Pass);
        EXPECT_TRUE(OnTeam(result.GetPlayer(), attack));
        // The next team comes back as a reference to one of the two passed in, so comparing
        // addresses shows which team it is.
        EXPECT_EQ(&simulator.DecideNextPossession(kMatchID, result, *attack, *defence),
                  defence.get());
    }
    // Guards against credits on the wrong side: the attack only passes, so it can have no steals,
    // and the defence never has the ball to assist with.
    EXPECT_EQ(testing::TeamTotal(*attack, kMatchID, Stat::Steals), 0);
    EXPECT_EQ(testing::TeamTotal(*defence, kMatchID, Stat::Assists), 0);
}

TEST_F(SimulatorPossessionTest, ABlockEndsThePossessionForTheDefender) {
    SimulatorSettings settings = PlainSettings({OnlyMove(Move::TwoPointer)});
    // A range of 1 to 1 makes the block certain whatever the ratings, so each possession ends on
    // its first action. That is why the time is bounded by a single action, 2 to 5 seconds.
    settings.blockSuccessRate = {1.0f, 1.0f};
    BasketballMatchSimulator simulator(settings);
    DrawLineups(simulator);
    for (int i = 0; i < 100; ++i) {
        const auto [seconds, result] =
            simulator.SimulatePossession(kMatchID, *attack, *defence, 24);
        EXPECT_GE(seconds, 2);
        EXPECT_LE(seconds, 5);
        EXPECT_EQ(result.GetPossessionResult(), ResultAction::Block);
        EXPECT_TRUE(OnTeam(result.GetPlayer(), defence));
    }
    EXPECT_EQ(testing::TeamTotal(*defence, kMatchID, Stat::Blocks), 100);
    // A blocked shot counts as the defender's block and not as the shooter's attempt, so the
    // attack's attempts stay at 0 after 100 blocked shots.
    EXPECT_EQ(testing::TeamTotal(*attack, kMatchID, Stat::TwoPointersAttempted), 0);
}

TEST_F(SimulatorPossessionTest, ALostPassIsTheContestingDefendersSteal) {
    // The range of 0 to 0 makes the first pass fail each time, so 100 possessions must give
    // exactly 100 steals, all to the defence.
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::Pass)}, {0.0f, 0.0f}));
    DrawLineups(simulator);
    for (int i = 0; i < 100; ++i) {
        const auto [seconds, result] =
            simulator.SimulatePossession(kMatchID, *attack, *defence, 24);
        EXPECT_LE(seconds, 5);
        EXPECT_EQ(result.GetPossessionResult(), ResultAction::Steal);
        EXPECT_TRUE(OnTeam(result.GetPlayer(), defence));
    }
    EXPECT_EQ(testing::TeamTotal(*defence, kMatchID, Stat::Steals), 100);
    EXPECT_EQ(testing::TeamTotal(*attack, kMatchID, Stat::Steals), 0);
}

TEST_F(SimulatorPossessionTest, AMadeShotScoresForTheShooter) {
    // The test plays one possession without seeding, so it depends on these settings making the
    // shot certain and leaving no room for a block.
    BasketballMatchSimulator simulator(PlainSettings({OnlyMove(Move::ThreePointer)}));
    DrawLineups(simulator);
    const auto [seconds, result] = simulator.SimulatePossession(kMatchID, *attack, *defence, 24);
    EXPECT_LE(seconds, 5);
    ASSERT_EQ(result.GetPossessionResult(), ResultAction::ThreePointerMade);
    // This counter holds points, not shots: one made three adds 3 to it.
    EXPECT_EQ(StatOf(*result.GetPlayer(), kMatchID, Stat::ThreePointersPoints), 3);
    EXPECT_EQ(&simulator.DecideNextPossession(kMatchID, result, *attack, *defence), defence.get());
}

// ---- Rebounds ---------------------------------------------------------------------------------

class SimulatorReboundTest : public ::testing::Test {
protected:
    SimulatorScene scene;

    // The share of rebounds the shooting team wins when its rebounders and the other team's are
    // rated as given.
    double ShootingTeamShare(int shooterRating, int otherRating, int contests) {
        // A test may call this more than once on the same scene. The checks on the totals then
        // hold because each call makes its own players and reads them through these pointers, so
        // rebounds of an earlier call are not counted in.
        TeamPtr shooting = scene.AddTeam(1, FivePlayers(1, shooterRating));
        TeamPtr other = scene.AddTeam(2, FivePlayers(2, otherRating));
        BasketballMatchSimulator simulator(PlainSettings({}));
        simulator.SetLineupAndMinutes(*shooting, kMatchID, 2);
        simulator.SetLineupAndMinutes(*other, kMatchID, 2);
        int kept = 0;
        for (int i = 0; i < contests; ++i) {
            kept += &simulator.DecideReboundingTeam(kMatchID, *shooting, *other) == shooting.get();
        }
        // Each contest must credit exactly one rebound, to the team that gets the ball. The two
        // totals therefore match the teams' wins and together make up the number of contests.
        EXPECT_EQ(testing::TeamTotal(*shooting, kMatchID, Stat::Rebounds), kept);
        EXPECT_EQ(testing::TeamTotal(*other, kMatchID, Stat::Rebounds), contests - kept);
        return static_cast<double>(kept) / contests;
    }
};

TEST_F(SimulatorReboundTest, ReboundersAtZeroLeaveTheBallWithTheShootingTeam) {
    // With nothing to weigh on either side the ball stays with the shooting team each time, so the
    // share is exactly 1 and no seed is needed.
    EXPECT_EQ(ShootingTeamShare(0, 0, 500), 1.0);
}

TEST_F(SimulatorReboundTest, EqualReboundersSplitTheBoards) {
    engine::Random::Seed(23);
    EXPECT_NEAR(ShootingTeamShare(60, 60, 6000), 0.5, 0.03);
}

TEST_F(SimulatorReboundTest, TheBetterRebounderWinsMoreOften) {
    engine::Random::Seed(29);
    // The share follows the ratings: 20 / (20 + 60) = 0.25. For 0 against 40 it is 0, and the
    // bound of 0.01 leaves room for at most 4 of the 500 contests.
    EXPECT_NEAR(ShootingTeamShare(20, 60, 6000), 0.25, 0.03);
    EXPECT_LT(ShootingTeamShare(0, 40, 500), 0.01);
}

// All players are rated 0, so a rebound is sure to stay with the shooting team. That makes the
// returned team a plain sign of whether a rebound was contested at all: the first team after a
// miss, the second otherwise.
TEST_F(SimulatorReboundTest, OnlyAMissedShotGoesToARebound) {
    TeamPtr one = scene.AddTeam(1, FivePlayers(1, 0));
    TeamPtr two = scene.AddTeam(2, FivePlayers(2, 0));
    BasketballMatchSimulator simulator(PlainSettings({}));
    simulator.SetLineupAndMinutes(*one, kMatchID, 2);
    simulator.SetLineupAndMinutes(*two, kMatchID, 2);
    const PlayerPtr shooter = one->GetPlayersFromTeam()[0];
    for (ResultAction missed : {ResultAction::TwoPointerMissed, ResultAction::ThreePointerMissed,
                                ResultAction::FreeThrowMissed}) {
        EXPECT_EQ(&simulator.DecideNextPossession(kMatchID, PossessionResult(shooter, missed), *one,
                                                  *two),
                  one.get());
    }
    // The same player is passed even for a steal or a block, which a defender would normally make,
    // so the change of team here follows from the result and not from whose player is named.
    for (ResultAction other : {ResultAction::Pass, ResultAction::Dribble, ResultAction::Steal,
                               ResultAction::Block, ResultAction::TwoPointerMade,
                               ResultAction::ThreePointerMade, ResultAction::FreeThrowMade}) {
        EXPECT_EQ(
            &simulator.DecideNextPossession(kMatchID, PossessionResult(shooter, other), *one, *two),
            two.get());
    }
    // The three misses gave one rebound each, and the seven other results added none.
    EXPECT_EQ(testing::TeamTotal(*one, kMatchID, Stat::Rebounds), 3);
}

// ---- Statistics -------------------------------------------------------------------------------

struct CreditCase {
    // A result paired with the counters it raises and by how much for one credit. Counters left
    // out of the list are expected to stay at 0.
    ResultAction action;
    std::vector<std::pair<Stat, int>> credited;
};

TEST(SimulatorStatsTest, EachResultCreditsItsCounters) {
    SimulatorScene scene;
    const CreditCase cases[] = {
        {ResultAction::Rebound, {{Stat::Rebounds, 1}}},
        {ResultAction::Block, {{Stat::Blocks, 1}}},
        {ResultAction::Steal, {{Stat::Steals, 1}}},
        {ResultAction::TwoPointerMade,
         {{Stat::TwoPointersMade, 1},
          {Stat::TwoPointersAttempted, 1},
          {Stat::TwoPointersPoints, 2}}},
        {ResultAction::TwoPointerMissed, {{Stat::TwoPointersAttempted, 1}}},
        {ResultAction::ThreePointerMade,
         {{Stat::ThreePointersMade, 1},
          {Stat::ThreePointersAttempted, 1},
          {Stat::ThreePointersPoints, 3}}},
        {ResultAction::ThreePointerMissed, {{Stat::ThreePointersAttempted, 1}}},
        {ResultAction::FreeThrowMade, {{Stat::FreeThrowsMade, 1}, {Stat::FreeThrowsAttempted, 1}}},
        {ResultAction::FreeThrowMissed, {{Stat::FreeThrowsAttempted, 1}}},
    };
    BasketballMatchSimulator simulator(PlainSettings({}));
    for (const CreditCase& c : cases) {
        const PlayerPtr player = MakePlayer(kCenter, 50, 1);
        // Credited twice on purpose: the second call must add to the record of the first. A made
        // three then reads 2 made, 2 attempted and 6 points, while the season still counts one
        // match.
        simulator.AssignActionToPlayer(kMatchID, c.action, *player);
        simulator.AssignActionToPlayer(kMatchID, c.action, *player);
        const PlayerMatchStats* record = RecordOf(*player, kMatchID);
        ASSERT_NE(record, nullptr) << static_cast<int>(c.action);
        std::array<int, kStatCount> expected{};
        for (const auto& [stat, amount] : c.credited) {
            expected[static_cast<size_t>(stat)] = 2 * amount;
        }
        // Walks all the counters, not just the listed ones, so a result that also raised some
        // other statistic would be caught.
        for (int i = 0; i < kStatCount; ++i) {
            EXPECT_EQ(record->GetTotal(static_cast<Stat>(i)), expected[static_cast<size_t>(i)])
                << "result " << static_cast<int>(c.action) << ", " << kStatKeys[i];
        }
        EXPECT_EQ(player->GetLatestSeason()->GetMatchCount(), 1);
    }
}

TEST(SimulatorStatsTest, APassIsAnAssistOneTimeInFourAndADribbleCountsForNothing) {
    engine::Random::Seed(31);
    SimulatorScene scene;
    BasketballMatchSimulator simulator(PlainSettings({}));
    const PlayerPtr dribbler = MakePlayer(kPointGuard, 50, 1);
    simulator.AssignActionToPlayer(kMatchID, ResultAction::Dribble, *dribbler);
    // A dribble must not even open a record for the match, which is stricter than a record full of
    // zeros.
    EXPECT_EQ(RecordOf(*dribbler, kMatchID), nullptr);

    const PlayerPtr passer = MakePlayer(kPointGuard, 50, 1);
    for (int i = 0; i < 8000; ++i) {
        simulator.AssignActionToPlayer(kMatchID, ResultAction::Pass, *passer);
    }
    ASSERT_NE(RecordOf(*passer, kMatchID), nullptr);
    const PlayerMatchStats& record = *RecordOf(*passer, kMatchID);
    // A quarter of 8000 passes is 2000. The standard deviation is about 39, so 150 is close to
    // four of them.
    EXPECT_NEAR(record.GetTotal(Stat::Assists), 2000, 150);
    // The sum over several counters is 0 only if passing touched none of them, as none of these
    // counters goes below 0.
    EXPECT_EQ(record.GetTotal({Stat::Minutes, Stat::Steals, Stat::TwoPointersAttempted}), 0);
}

TEST(SimulatorStatsTest, ADraftProspectIsCreditedNothing) {
    SimulatorScene scene;
    BasketballMatchSimulator simulator(PlainSettings({}));
    const Position* center =
        scene.play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition(kCenter);
    auto prospect = std::make_shared<Player>(kDraftProspect, "Draft", "Prospect", *center, 50);
    simulator.AssignActionToPlayer(kMatchID, ResultAction::TwoPointerMade, *prospect);
    simulator.AssignMinutesToPlayer(kMatchID, *prospect, 2);
    // Both a made shot and minutes were credited, yet no season was opened for him, so neither
    // call left any trace.
    EXPECT_EQ(prospect->GetLatestSeason(), nullptr);
}

// ---- Lineups and minutes ----------------------------------------------------------------------

TEST(SimulatorMinutesTest, EveryRedrawCreditsTwoMinutesToThePlayersOnCourt) {
    SimulatorScene scene;
    // Three players a position: the best of each is on court (ratings 70, 50, 30).
    PlayerList roster;
    for (std::string_view position : kLineupPositions) {
        for (int rating : {70, 50, 30}) {
            roster.push_back(MakePlayer(position, rating, 1));
        }
    }
    TeamPtr team = scene.AddTeam(1, roster);
    BasketballMatchSimulator simulator(PlainSettings({}));
    // The last argument is the minutes credited to each player on court. Two redraws of 2 give the
    // best of each position 4.
    simulator.SetLineupAndMinutes(*team, kMatchID, 2);
    simulator.SetLineupAndMinutes(*team, kMatchID, 2);
    for (const PlayerPtr& player : roster) {
        if (player->GetRating() == 70) {
            EXPECT_EQ(StatOf(*player, kMatchID, Stat::Minutes), 4);
        } else {
            // A player who never stepped on court has no record of the match.
            EXPECT_EQ(RecordOf(*player, kMatchID), nullptr);
        }
    }
}

// The simulator redraws lineups on its own copy of the roster; each redraw must pick exactly
// whom the team's own lineup rules pick from the same draws, and take as many draws.
TEST(SimulatorMinutesTest, ARedrawPicksAsTheTeamsOwnLineupRules) {
    struct Case {
        const char* name;
        // Players of each position in kLineupPositions order, with their ratings.
        std::vector<std::vector<int>> ratings;
        // Selects the rule under test: a computer team goes by ratings, the user's team by planned
        // minutes.
        bool usersTeam;
    };
    const Case cases[] = {
        {"one a position", {{60}, {55}, {70}, {50}, {65}}, false},
        {"three a position",
         {{70, 50, 30}, {62, 64, 60}, {40, 41, 42}, {55, 55, 55}, {80, 20, 50}},
         false},
        {"uneven and not a whole number of lanes",
         {{70, 69, 68, 67}, {50, 52, 51}, {60, 61}, {40, 45, 44}, {75}},
         false},
        {"no center", {{60, 58}, {55}, {70, 71}, {50}, {}}, false},
        {"the user's team by minutes",
         {{70, 50, 30}, {62, 64}, {40, 41, 42}, {55}, {80, 20}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorScene scene;
        PlayerList roster;
        int minutes = 10;
        for (size_t position = 0; position < c.ratings.size(); ++position) {
            for (int rating : c.ratings[position]) {
                roster.push_back(MakePlayer(kLineupPositions[position], rating, 1, minutes));
                // Gives the players varied planned minutes: 10, 17, 24, 31, 38, 45, then 45 % 40 +
                // 7 = 12 and so on. The result stays between 7 and 46, so nobody has zero minutes.
                minutes = minutes % 40 + 7;
            }
        }
        TeamPtr team = scene.AddTeam(1, roster);
        // The user's team is set twice, once for the team's own GenerateLineup and once in the
        // simulator's conditions, so that both pick by the same rule. The value -1 matches neither
        // team.
        scene.gameManager->SetSelectedTeamID(c.usersTeam ? 1 : -1);
        BasketballMatchSimulator simulator(PlainSettings({}));
        simulator.SetConditions({.userTeamID = c.usersTeam ? 1 : -1});
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random::Seed(seed);
            team->GenerateLineup();
            // Has to be a copy, because the simulator's redraw replaces the lineup held by the
            // team.
            const std::vector<std::string> expected = team->GetLineup();
            // The next number of the stream marks how far the team's own rules have advanced it.
            // If the redraw took one draw more or fewer from the same seed, the number compared
            // below would differ even when the lineups agree.
            const uint32_t next = engine::Random::NextUInt32();
            engine::Random::Seed(seed);
            simulator.SetLineupAndMinutes(*team, kMatchID, 2);
            ASSERT_EQ(team->GetLineup(), expected) << "seed " << seed;
            ASSERT_EQ(engine::Random::NextUInt32(), next) << "seed " << seed;
        }
    }
}

TEST(SimulatorMinutesTest, AMissingPositionGoesToTheBestPlayerOffCourtCreditedOnce) {
    // No center: the best player left after the other four slots fills it. With four players
    // the slot stays empty rather than anyone playing twice.
    struct Case {
        const char* name;
        std::vector<int> forwardRatings;
        int standIn;  // roster entry in the center slot, -1 for empty
        int minutes;
    };
    const std::vector<Case> cases = {
        {"a spare forward", {80, 40, 50}, 5, 10},
        {"nobody spare", {60}, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorScene scene;
        // The order of entries matters, since standIn is an index. In the first case 0 to 2 are
        // the guards and the small forward, 3 to 5 the power forwards rated 80, 40 and 50, and 6
        // the spare guard rated 30. The 80 holds his own slot, so entry 5 is the best player left.
        PlayerList roster;
        for (std::string_view position : {kPointGuard, kShootingGuard, kSmallForward}) {
            roster.push_back(MakePlayer(position, 70, 1));
        }
        for (int rating : c.forwardRatings) {
            roster.push_back(MakePlayer(kPowerForward, rating, 1));
        }
        roster.push_back(MakePlayer(kPointGuard, 30, 1));
        // The case with one forward drops the spare guard again, leaving four players for five
        // slots. They earn 4 * 2 = 8 minutes, against 10 for a full five.
        if (c.forwardRatings.size() == 1) {
            roster.pop_back();
        }
        TeamPtr team = scene.AddTeam(1, roster);
        BasketballMatchSimulator simulator(PlainSettings({}));
        simulator.SetLineupAndMinutes(*team, kMatchID, 2);
        const std::vector<std::string> lineup = team->GetLineup();
        EXPECT_EQ(lineup[4],
                  c.standIn < 0 ? "" : roster[static_cast<size_t>(c.standIn)]->GetPlayerID());
        int total = 0;
        for (const PlayerPtr& player : roster) {
            const int minutes = StatOf(*player, kMatchID, Stat::Minutes);
            // One redraw gives at most 2 minutes, so a player placed in two slots and credited for
            // both would show up here.
            EXPECT_LE(minutes, 2) << player->GetPlayerID();
            total += minutes;
        }
        EXPECT_EQ(total, c.minutes);
    }
}

TEST(SimulatorMinutesTest, TheUsersTeamFillsAPositionItLacks) {
    SimulatorScene scene;
    // The user's roster has two centres' worth of minutes but no point guard.
    PlayerList roster = {MakePlayer(kShootingGuard, 60, 1, 48),
                         MakePlayer(kSmallForward, 55, 1, 48), MakePlayer(kPowerForward, 45, 1, 48),
                         MakePlayer(kCenter, 65, 1, 24), MakePlayer(kCenter, 70, 1, 24)};
    TeamPtr team = scene.AddTeam(1, roster);
    scene.gameManager->SetSelectedTeamID(1);
    BasketballMatchSimulator simulator(PlainSettings({}));
    simulator.SetConditions({.userTeamID = 1});
    // Either center may be drawn for the center slot, with equal planned minutes, so the checks
    // accept both outcomes and the redraw is repeated to meet each of them without a seed.
    for (int i = 0; i < 20; ++i) {
        simulator.SetLineupAndMinutes(*team, kMatchID, 2);
        const std::vector<std::string> lineup = team->GetLineup();
        ASSERT_EQ(lineup.size(), 5u);
        // Point guard slot (fourth): the center who was not drawn for the center slot.
        const std::string& standIn = lineup[3];
        EXPECT_TRUE(standIn == roster[3]->GetPlayerID() || standIn == roster[4]->GetPlayerID());
        EXPECT_NE(standIn, lineup[4]);
        // A set drops duplicates, so a size of 5 means that five different players fill the slots.
        EXPECT_EQ(std::set<std::string>(lineup.begin(), lineup.end()).size(), 5u);
    }
    // Every redraw credited ten minutes, two to each player.
    for (const PlayerPtr& player : roster) {
        EXPECT_EQ(StatOf(*player, kMatchID, Stat::Minutes), 20 * 2);
    }
}

}  // namespace
}  // namespace cw
