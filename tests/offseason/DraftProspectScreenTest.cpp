/*
 * Checks the draft button of the prospect screen against a working draft system, navigator and
 * recording analytics. The fixture puts the game in the off-season and lays the prospect screen
 * over the draft screen. The tests then simulate picks, press the button and read the outcome from
 * the player, the pick count, the recorded events and the screen on top. The user holds overall
 * pick 12, so he is on the clock once eleven picks are made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftTestSupport.h"

namespace cw {
namespace {

using draft_testing::DraftEvents;
using draft_testing::kUserTeamID;
using draft_testing::ProspectScreenScene;
using ::testing::ElementsAre;

class DraftProspectScreenTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so `events` already hears what the change of
    // stage raises.
    DraftProspectScreenTest() {
        screen.game->ChangeSeasonStage(nullptr, SeasonStage::OffSeason);
        screen.navigation->GoToScreen(Presentation::Replace, CanvasKey::Draft);
        screen.navigation->GoToScreen(Presentation::Overlay, CanvasKey::Draft_Player);
    }

    ProspectScreenScene screen;
    DraftEvents events;
};

TEST_F(DraftProspectScreenTest, DraftButtonIsDisabledWhileAnotherTeamIsOnTheClock) {
    DraftSystem& draft = *screen.draft;
    engine::LogCapture log;
    for (int pick = 0; pick < 11; ++pick) {
        EXPECT_FALSE(DraftPlayerActions::IsDraftButtonEnabled(screen.play.Context())) << pick;
        // The press is made although the button is disabled; had it drafted someone, more than the
        // eleven simulated picks would be recorded.
        DraftPlayerActions::PressDraftButton(screen.play.Context(), screen.Prospect());
        draft.SimulatePick();
    }
    EXPECT_EQ(events.picked.size(), 11u);
    for (const auto& pick : events.picked) {
        EXPECT_NE(pick.teamID, kUserTeamID);
    }
    EXPECT_TRUE(screen.analytics->Events().empty());
    EXPECT_EQ(screen.TopScreen(), CanvasKey::Draft_Player);
    EXPECT_TRUE(DraftPlayerActions::IsDraftButtonEnabled(screen.play.Context()));
}

TEST_F(DraftProspectScreenTest, DraftButtonDraftsTheShownProspectAndReturnsToTheDraft) {
    screen.HireScout(1.2f);
    DraftSystem& draft = *screen.draft;
    draft.SimUntilUserPick();
    const PlayerPtr prospect = screen.Prospect(7);
    prospect->ScoutPlayer();
    // Drops the redraws of the eleven simulated picks, so that the count below belongs to the
    // press.
    events.classes.clear();

    ASSERT_TRUE(DraftPlayerActions::IsDraftButtonEnabled(screen.play.Context()));
    DraftPlayerActions::PressDraftButton(screen.play.Context(), prospect);

    EXPECT_EQ(prospect->GetTeamID(), kUserTeamID);
    // Rookie salaries go by the zero-based pick: overall pick 12 is pick 11.
    EXPECT_EQ(prospect->GetContract().GetYearlySalary(), Contract::RookieSalaryForPick(11));
    EXPECT_THAT(screen.league->GetTeam(kUserTeamID)->GetPlayersFromTeam(),
                ::testing::Contains(prospect));
    EXPECT_EQ(draft.GetCurrentPick(), 12);
    EXPECT_EQ(draft.GetTeamPicks().size(), 48u);
    ASSERT_EQ(events.picked.size(), 12u);
    EXPECT_EQ(events.picked.back().player, prospect);
    EXPECT_EQ(events.picked.back().pick, 11);
    // The pick redraws the class, and so does the draft system's second answer to the button.
    EXPECT_EQ(events.classes.size(), 2u);
    EXPECT_FALSE(draft.GetUpcomingDraftClass()->Contains(prospect));

    ASSERT_THAT(screen.EventNames(), ElementsAre("player_drafted"));
    const AnalyticsParameter& parameter = screen.analytics->Events().back().Parameters.at(0);
    EXPECT_EQ(parameter.Name, "percentage_scouted");
    // One scouting step gives 0.2 without a scout, and the hired one multiplies it by 1.2: 0.2 *
    // 1.2 = 0.24.
    EXPECT_FLOAT_EQ(std::get<float>(parameter.Value), 0.24f);
    // The draft screen is opened in place of the prospect screen, not laid over it.
    EXPECT_EQ(screen.TopScreen(), CanvasKey::Draft);
    EXPECT_EQ(screen.navigation->GetOpenedCanvasses().size(), 1u);
    // Overall pick 13 is now on the clock, and the user's next one is 49.
    EXPECT_FALSE(DraftPlayerActions::IsDraftButtonEnabled(screen.play.Context()));
}

TEST_F(DraftProspectScreenTest, DraftButtonWithAProspectAlreadyTakenChangesNothing) {
    DraftSystem& draft = *screen.draft;
    // Eleven picks put the user on the clock, so the press is refused because of the prospect and
    // not because of the turn.
    draft.SimulateDraft(11);
    const PlayerPtr taken = events.picked.front().player;
    engine::LogCapture log;
    DraftPlayerActions::PressDraftButton(screen.play.Context(), taken);
    EXPECT_EQ(taken->GetTeamID(), events.picked.front().teamID);
    EXPECT_EQ(draft.GetCurrentPick(), 11);
    EXPECT_TRUE(draft.UserNowPicking());
    EXPECT_TRUE(log.Contains("No player found with id " + taken->GetPlayerID()));
    EXPECT_TRUE(screen.analytics->Events().empty());
    EXPECT_EQ(screen.TopScreen(), CanvasKey::Draft_Player);
}

}  // namespace
}  // namespace cw
