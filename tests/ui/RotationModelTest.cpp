/*
 * Tests the planning of playing time: the model that shows a team's players with the minutes still
 * to hand out, and the rule that decides whether a plan is complete. Minutes are stored on the
 * players themselves, so tests set them there and the model derives what is left from a team total
 * of 240. The fixture clears the minutes first, which gives the tests a known start. Two events
 * are told apart: one for redrawing the rows, the other for the remaining minutes alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "support/GameSceneFixture.h"
#include "ui/PlannedMinutes.h"
#include "ui/RotationModel.h"

namespace cw::testing {
namespace {

// The rotation of the user's team in a headless game.
class RotationModelTest : public ::testing::Test {
protected:
    RotationModelTest() {
        play.ReadLeague(6);
        play.StartGame(0);
        team = play.Scene().Context().UserTeam();
        // Clears whatever plan the started game may hold, so the remaining minutes start at the
        // full 240.
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            player->SetMinutes(0);
        }
    }

    PlayScene play{PlayConfig(4, 1, std::make_shared<ScriptedSimulator>())};
    RotationModel model{play.Scene().Context()};
    TeamPtr team;
};

TEST_F(RotationModelTest, TheRosterIsShownInPositionOrderWithTheTeamsMinutesLeft) {
    int changes = 0;
    auto subscription = model.OnChanged.Subscribe([&changes] { ++changes; });
    model.SetTeam(team);
    // Setting the team notifies exactly once. The subscription has to exist before the call for it
    // to be counted.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(model.Players().size(), team->GetPlayersFromTeam().size());
    // Compares neighbours; equal positions are allowed because several players share one.
    for (size_t k = 1; k < model.Players().size(); ++k) {
        EXPECT_LE(model.Players()[k - 1]->GetPosition(), model.Players()[k]->GetPosition());
    }
    // Five positions of 48 minutes each.
    EXPECT_EQ(model.MinutesRemaining(), 240);
    EXPECT_EQ(model.MinutesRemainingText(), "240 minutes remaining");
}

TEST_F(RotationModelTest, AMovedBarUpdatesTheTeamsAndThePositionsMinutesLeft) {
    model.SetTeam(team);
    const PlayerPtr player = model.Players().front();
    // Changes the player directly, which the model learns of only through the MinutesChanged call
    // below.
    player->SetMinutes(30);
    int rowsRedrawn = 0;
    int remainingRedrawn = 0;
    // Subscribed after SetTeam, so its own notification does not count as a redraw.
    auto rows = model.OnChanged.Subscribe([&rowsRedrawn] { ++rowsRedrawn; });
    auto remaining = model.OnMinutesRemainingChanged.Subscribe([&] { ++remainingRedrawn; });
    // Returns what is left for the player's position: 48 - 30 = 18, as his teammates there are
    // still at zero.
    EXPECT_EQ(model.MinutesChanged(player->GetPosition()), kMinutesPerPosition - 30);
    EXPECT_EQ(model.MinutesRemaining(), 210);
    EXPECT_EQ(model.MinutesRemainingText(), "210 minutes remaining");
    // A bar being dragged must not have its row drawn again under it.
    EXPECT_EQ(rowsRedrawn, 0);
    EXPECT_EQ(remainingRedrawn, 1);
}

TEST_F(RotationModelTest, AutomaticAssignmentHandsOutTheMinutesAsTheLineupRuleDoes) {
    model.SetTeam(team);
    model.PressAutoAssign();
    int spent = 0;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        spent += player->GetMinutes();
    }
    EXPECT_GT(spent, 0);
    // What remains stops at zero, so a plan that spends more than 240 would not show a negative
    // number.
    EXPECT_EQ(model.MinutesRemaining(), std::max(0, 240 - spent));
}

// A position left with one fit player: under the realistic rules the automatic minutes plan him
// as a starter and leave the rest to a stand-in, and the plan counts as complete; under the
// classic rules the position's 48 are his and anything less warns.
TEST_F(RotationModelTest, AThinPositionsPlanIsCompleteWhenAStandInPlaysTheRest) {
    bool first = true;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        if (player->GetPosition() == kCenter) {
            // The first center found stays fit and the others miss five matches, which leaves one
            // man for the position.
            player->SetInjuredMatches(first ? 0 : 5);
            first = false;
        }
    }
    // Proves that the roster had a center at all; without one the checks below would say nothing
    // about a thin position.
    ASSERT_FALSE(first);
    StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(), MatchPolicy::Realistic);
    int centerMinutes = 0;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        // Sums over the injured centers too, so minutes given to one of them would count towards
        // the range.
        centerMinutes += player->GetPosition() == kCenter ? player->GetMinutes() : 0;
    }
    EXPECT_GE(centerMinutes, 30);
    EXPECT_LE(centerMinutes, 36);
    // The same minutes are judged under both policies, so only the rule makes the difference.
    EXPECT_FALSE(PlannedMinutes::Of(*team, MatchPolicy::Realistic).incomplete);
    EXPECT_TRUE(PlannedMinutes::Of(*team, MatchPolicy::Classic).incomplete);
    // Nobody planned at all still warns under either rules.
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        player->SetMinutes(0);
    }
    EXPECT_TRUE(PlannedMinutes::Of(*team, MatchPolicy::Realistic).incomplete);
    StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(), MatchPolicy::Classic);
    EXPECT_FALSE(PlannedMinutes::Of(*team, MatchPolicy::Classic).incomplete);
}

TEST_F(RotationModelTest, NoTeamShowsNothingAndPressesDoNothing) {
    // Pressed before a team has been set: the model has to ignore it.
    model.PressAutoAssign();
    EXPECT_FALSE(model.HasTeam());
    EXPECT_TRUE(model.Players().empty());
    model.SetTeam(nullptr);
    EXPECT_FALSE(model.HasTeam());
}

TEST_F(RotationModelTest, ATeamWithoutPlayersHasAllItsMinutesLeft) {
    // Differs from having no team: the team is set, but with nobody to plan, so the full totals
    // remain for the team and for a position.
    const auto empty = std::make_shared<Team>(99, "Empty", 60, PlayerList{});
    model.SetTeam(empty);
    EXPECT_TRUE(model.Players().empty());
    EXPECT_EQ(model.MinutesRemainingText(), "240 minutes remaining");
    EXPECT_EQ(model.PositionMinutesRemaining("C"), kMinutesPerPosition);
}

}  // namespace
}  // namespace cw::testing
