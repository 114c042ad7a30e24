/*
 * Drives the models behind the draft screen and the prospect screen the way their buttons do, and
 * checks the texts, rows and enabled flags they offer for display. `model` and `prospect` share
 * one game context, so a pick made through the prospect model shows in the commentary of the draft
 * model. The fixture's tests call PlayToOffSeason first, because the draft order is taken when the
 * off-season starts. Presses that simulate up to the user's pick or to the end are followed by
 * WaitUntilIdle before anything is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "model/Player.h"
#include "model/PlayerHeight.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftPlayerModel.h"
#include "offseason/DraftScreenModel.h"
#include "offseason/DraftSystem.h"
#include "offseason/OffSeasonModelFixture.h"
#include "ui/Notification.h"
#include "ui/SkillBarState.h"

namespace cw {
namespace {

using testing::OffSeasonModelFixture;

class DraftScreenModelTest : public OffSeasonModelFixture {
protected:
    // The base fixture is complete before these members are built, so Context() can be used here.
    // The prospect model gets no store, which the test with too few gems depends on.
    DraftScreenModelTest() : model(Context()), prospect(Context(), WithoutStore()) {}

    // A row can be in the list and yet not shown, so the flags are counted instead of taking the
    // size.
    int ShownOrderRows() const {
        int shown = 0;
        for (const DraftOrderRow& row : model.OrderRows()) {
            shown += row.shown ? 1 : 0;
        }
        return shown;
    }
    DraftSystem& Draft() { return Context().Draft(); }

    DraftScreenModel model;
    DraftPlayerModel prospect;
};

TEST(DraftOrderRowTest, TwoDigitPicksAreSetSmallerAndTighter) {
    struct Case {
        int pick;
        const char* text;
        int fontSize;
        int spacing;
    };
    // 9 and 10 stand on either side of the change: one digit keeps size 280 with no extra spacing,
    // two digits drop to 220 and -10.
    for (const Case& c : {Case{7, "#7", 280, 0}, Case{9, "#9", 280, 0}, Case{10, "#10", 220, -10},
                          Case{12, "#12", 220, -10}}) {
        const DraftOrderRow row =
            DraftScreenModel::MakeOrderRow(DraftOrderItemWrapper(2, c.pick, 4, "Team 4"));
        EXPECT_TRUE(row.shown);
        EXPECT_EQ(row.pickText, c.text);
        EXPECT_EQ(row.teamName, "Team 4");
        EXPECT_EQ(row.fontSize, c.fontSize) << c.pick;
        EXPECT_EQ(row.characterSpacing, c.spacing) << c.pick;
    }
}

TEST_F(DraftScreenModelTest, BeforeTheDraftTheOrderAndTheWholeClassAreShown) {
    PlayToOffSeason();
    // The class was made with the game, before this model existed.
    EXPECT_TRUE(model.ProspectRows().empty());
    model.Show();
    const DraftOrder& order = Draft().GetTeamPicks();
    ASSERT_EQ(order.size(), 60u);
    EXPECT_EQ(ShownOrderRows(), DraftScreenModel::kOrderRows);
    EXPECT_EQ(model.OrderRows()[0].pickText, "#1");
    EXPECT_EQ(model.OrderRows()[0].teamName, order[0].GetTeamName());
    EXPECT_EQ(model.Commentary(), DraftScreenModel::kTextBeforeDraft);
    EXPECT_EQ(model.RoundText(), "Round 1");
    EXPECT_FALSE(model.IsCloseEnabled());
    EXPECT_TRUE(model.AreSimulateControlsEnabled());
    const DraftClassPtr& draftClass = Draft().GetUpcomingDraftClass();
    ASSERT_EQ(model.ProspectRows().size(), draftClass->GetPlayers().size());
    // Unscouted prospects show neither rating nor potential.
    EXPECT_EQ(model.ProspectRows()[0].ratingText, "?");
    EXPECT_EQ(model.ProspectRows()[0].potentialText, "?");
    EXPECT_EQ(model.ProspectRows()[0].player, draftClass->GetPlayers()[0]);
}

TEST_F(DraftScreenModelTest, EachPickFillsTheCommentaryAndMovesTheOrderAndTheRound) {
    PlayToOffSeason();
    // Copied before the press, because the pick takes the front entry off the order.
    const std::string firstTeam = Draft().GetTeamPicks().front().GetTeamName();
    // The check runs inside the announcement, where the picked player is at hand, and needs the
    // model to have taken in the same event before this handler.
    const engine::Subscription watch = DraftSystem::OnPlayerPicked.Subscribe(
        [&](const PlayerPtr& player, const TeamPtr&, int pick) {
            // Picks are counted from zero here, while the text counts from one: pick 0 reads #1.
            // The handler stays subscribed through the later picks, which `firstTeam` does not
            // fit, hence the condition.
            if (pick == 0) {
                EXPECT_EQ(model.Commentary(), "With the #1 pick, " + firstTeam + " select " +
                                                  player->GetPosition() + " " +
                                                  player->GetFullName() + " (" +
                                                  std::to_string(player->GetRating()) + " OVR).");
            }
        });
    model.PressSimNextPick();
    // The order lost its first entry; the rows show the picks still to come.
    EXPECT_EQ(model.OrderRows()[0].pickText, "#2");
    EXPECT_EQ(ShownOrderRows(), DraftScreenModel::kOrderRows);
    EXPECT_FALSE(model.IsCloseEnabled());

    // 1 + 28 = 29 picks are made, so overall pick 30, the last of the first round, is on the
    // clock. One more brings up overall pick 31, which heads the rows as #1 because the numbers
    // start again in the second round.
    Draft().SimulateDraft(28);
    EXPECT_EQ(model.RoundText(), "Round 1") << "after overall pick 29";
    Draft().SimulateDraft(1);
    EXPECT_EQ(model.RoundText(), "Round 2") << "after overall pick 30";
    EXPECT_EQ(model.OrderRows()[0].pickText, "#1");
    EXPECT_EQ(model.ProspectRows().size(), Draft().GetUpcomingDraftClass()->GetPlayers().size());
}

TEST_F(DraftScreenModelTest, SimulatingToTheUsersPickStopsWithHimOnTheClock) {
    PlayToOffSeason();
    model.PressSimUntilMyPick();
    // The press starts work that has to run out before the draft's state can be checked.
    play.WaitUntilIdle();
    ASSERT_TRUE(Draft().UserNowPicking());
    EXPECT_NE(model.ClockText().find("You are on the clock"), std::string::npos);

    model.Show();
    // Taken before the pick, which removes him from the class and so from the rows.
    const PlayerPtr chosen = model.ProspectRows()[3].player;
    model.PressProspect(3);
    EXPECT_EQ(TopScreen(), CanvasKey::Draft_Player);
    prospect.SetDetails(chosen);
    ASSERT_TRUE(prospect.IsDraftEnabled());
    prospect.PressDraft();
    EXPECT_EQ(chosen->GetTeamID(), kUserTeamID);
    EXPECT_EQ(TopScreen(), CanvasKey::Draft);
    EXPECT_NE(model.Commentary().find(chosen->GetFullName()), std::string::npos);
    EXPECT_NE(model.Commentary().find(UserTeam()->GetTeamName()), std::string::npos);
    EXPECT_FALSE(prospect.IsDraftEnabled()) << "another team is on the clock";
}

// Pick by pick through the whole draft: whoever is on the clock heads the order rows, which are
// never empty while a pick is left.
TEST_F(DraftScreenModelTest, TheOrderShowsWhoIsOnTheClockToTheLastPick) {
    PlayToOffSeason();
    model.Show();
    while (!Draft().GetTeamPicks().empty()) {
        const DraftOrder& picks = Draft().GetTeamPicks();
        ASSERT_GT(ShownOrderRows(), 0) << picks.size() << " picks left";
        // With more picks left than rows, the rows are full; near the end one row is shown for
        // each pick left, down to a single one.
        EXPECT_EQ(ShownOrderRows(),
                  std::min<int>(DraftScreenModel::kOrderRows, static_cast<int>(picks.size())));
        EXPECT_EQ(model.OrderRows()[0].teamName, picks.front().GetTeamName());
        EXPECT_EQ(model.OrderRows()[0].pickText, fmt::format("#{}", picks.front().GetPickNumber()));
        model.PressSimNextPick();
    }
    // The last pick empties the order but leaves the draft open; this press finds nothing to pick
    // and ends it.
    model.PressSimNextPick();
    EXPECT_EQ(Draft().GetUpcomingDraftClass(), nullptr) << "the draft has ended";
    EXPECT_TRUE(model.IsCloseEnabled());
}

// After the user's last pick, simulating to his pick finishes the draft in one press.
TEST_F(DraftScreenModelTest, SimulatingToTheUsersPickWithoutOneFinishesTheDraft) {
    PlayToOffSeason();
    // A press stops at a pick of the user, which is then made so that the next press can go on, or
    // it runs to the end. The bound of four keeps a draft that never finishes from looping
    // forever.
    for (int press = 0; press < 4 && !Draft().GetTeamPicks().empty(); ++press) {
        model.PressSimUntilMyPick();
        play.WaitUntilIdle();
        if (Draft().UserNowPicking()) {
            Draft().PickPlayer(Draft().GetUpcomingDraftClass()->GetPlayers().front());
        }
    }
    EXPECT_TRUE(Draft().GetTeamPicks().empty());
    EXPECT_EQ(Draft().GetUpcomingDraftClass(), nullptr);
    EXPECT_TRUE(model.IsCloseEnabled());
}

TEST_F(DraftScreenModelTest, AfterTheDraftTheCloseControlLeadsToTheMainMenu) {
    PlayToOffSeason();
    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::Draft);
    model.PressClose();
    EXPECT_EQ(TopScreen(), CanvasKey::Draft) << "the close control works only after the draft";
    // One press makes every pick, the last one too, and ends the draft.
    const int picksBefore = static_cast<int>(Draft().GetTeamPicks().size());
    int picksMade = 0;
    const engine::Subscription count = DraftSystem::OnPlayerPicked.Subscribe(
        [&](const PlayerPtr&, const TeamPtr&, int) { ++picksMade; });
    // One call of DraftSystem::SimEntireDraft stops a pick short on a full order; this press has
    // to make that pick too and end the draft.
    model.PressSimEntireDraft();
    play.WaitUntilIdle();
    EXPECT_EQ(picksMade, picksBefore);
    EXPECT_TRUE(Draft().GetTeamPicks().empty());
    EXPECT_EQ(Draft().GetUpcomingDraftClass(), nullptr);
    EXPECT_EQ(model.Commentary(), DraftScreenModel::kTextAfterDraft);
    EXPECT_TRUE(model.RoundText().empty());
    EXPECT_TRUE(model.IsCloseEnabled());
    EXPECT_FALSE(model.AreSimulateControlsEnabled());
    EXPECT_TRUE(model.ClockText().empty());
    model.PressClose();
    EXPECT_EQ(TopScreen(), CanvasKey::MainMenu);
}

TEST_F(DraftScreenModelTest, TheProspectShowsRangesUntilFullyScouted) {
    PlayToOffSeason();
    const PlayerPtr player = Draft().GetUpcomingDraftClass()->GetPlayers()[5];
    SetGems(100);
    prospect.SetDetails(player);
    EXPECT_EQ(prospect.ScoutingText(), "0%");
    EXPECT_EQ(prospect.RatingText(), "?");
    EXPECT_TRUE(prospect.IsScoutEnabled());
    EXPECT_EQ(prospect.ScoutLabel(), "Scout player <color=\"white\">\n2 <sprite name=\"Gem\">");
    EXPECT_EQ(prospect.SkillBars()[0].title, "Overall");
    EXPECT_TRUE(prospect.SkillBars()[0].isRange);
    const std::string height = prospect.HeightTextShown();
    EXPECT_EQ(height, HeightText(*player)) << "the height he will have on a roster";

    // Each press adds 20%: two give 40%, which still leaves a range, and the three further below
    // reach 100%.
    prospect.PressScout();
    prospect.PressScout();
    EXPECT_EQ(prospect.ScoutingText(), "40%");
    EXPECT_NE(prospect.RatingText().find(" - "), std::string::npos);
    for (const ProspectSkillBar& bar : prospect.SkillBars()) {
        // The range has to contain the true value; bars that are not shown are passed over.
        if (bar.shown) {
            EXPECT_TRUE(bar.isRange);
            EXPECT_LE(bar.low, bar.value);
            EXPECT_GE(bar.high, bar.value);
        }
    }
    EXPECT_EQ(prospect.HeightTextShown(), height) << "the same prospect keeps his height";

    for (int step = 0; step < 3; ++step) {
        prospect.PressScout();
    }
    EXPECT_EQ(prospect.ScoutingText(), "100%");
    EXPECT_EQ(prospect.RatingText(), std::to_string(player->GetRating()));
    EXPECT_FALSE(prospect.IsScoutEnabled());
    EXPECT_EQ(prospect.SkillBars()[0].value, player->GetRating());
    EXPECT_FALSE(prospect.SkillBars()[0].isRange);
    // Bar 0 is the overall rating; bar 1 belongs to the skill at index 1 of the player's list.
    EXPECT_EQ(prospect.SkillBars()[1].title,
              SkillBarState::SkillTitle(player->GetSkills()[1].GetSkill()));
    // Five presses at 2 gems each take 10 of the 100, so 90 remain.
    EXPECT_EQ(play.Game().GetGems(), 100 - 5 * DraftPlayerActions::GetScoutCost(play.Context()));
}

TEST_F(DraftScreenModelTest, ScoutingWithTooFewGemsSaysSoWhileThereIsNoStore) {
    PlayToOffSeason();
    const PlayerPtr player = Draft().GetUpcomingDraftClass()->GetPlayers()[0];
    // One gem is short of the cost of 2. The refused press must leave both the scouting and the
    // gems as they were.
    SetGems(1);
    prospect.SetDetails(player);
    prospect.PressScout();
    EXPECT_EQ(prospect.ScoutingText(), "0%");
    EXPECT_EQ(play.Game().GetGems(), 1);
    EXPECT_EQ(Context().Notifications().GetText(),
              "Not enough gems to scout this prospect: it costs 2, you have 1");
}

}  // namespace
}  // namespace cw
