/*
 * Plays a game into its off-season and checks, through the checklist's screen model, what must be
 * ticked before the next season can start. The tests simulate the draft, edit the roster or a
 * contract, then read back the item texts, ticks and buttons. Edits made straight on the team or a
 * contract are followed by Refresh() before the model is read. A press of the next-season control
 * is followed by WaitUntilIdle() before the stage is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/ChecklistModel.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftSystem.h"
#include "offseason/OffSeasonModelFixture.h"

namespace cw {
namespace {

using testing::OffSeasonModelFixture;

class ChecklistModelTest : public OffSeasonModelFixture {
protected:
    ChecklistModelTest() : model(Context()) {}

    bool Ticked(int item) const {
        return model.Items()[static_cast<size_t>(item)].IsCheckmarkShown();
    }
    // Simulates until no upcoming draft class is left, then lets the follow-up work settle, so the
    // tick can be read straight afterwards.
    void EndDraft() {
        while (Context().Draft().GetUpcomingDraftClass() != nullptr) {
            Context().Draft().SimEntireDraft();
        }
        play.WaitUntilIdle();
    }

    ChecklistModel model;
};

TEST_F(ChecklistModelTest, TheDraftItemLeadsToTheDraftAndGatesTheNextSeason) {
    PlayToOffSeason();
    ASSERT_EQ(model.Items().size(), 3u);
    const ChecklistItem& draft = model.Items()[ChecklistView::kDraftItem];
    EXPECT_EQ(draft.GetText().substr(0, 18), "Complete the draft");
    ASSERT_EQ(draft.GetButtons().size(), 1u);
    EXPECT_TRUE(draft.GetButtons()[0].enabled);
    EXPECT_EQ(draft.GetButtons()[0].label, "Start draft");
    EXPECT_FALSE(Ticked(ChecklistView::kDraftItem));
    EXPECT_FALSE(model.IsNextSeasonEnabled());
    // A press on the shut control must change nothing. Waiting first keeps the stage check from
    // passing just because a transition is still running.
    model.PressNextSeason();
    play.WaitUntilIdle();
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);

    model.PressItemButton(ChecklistView::kDraftItem, 0);
    EXPECT_EQ(TopScreen(), CanvasKey::Draft);
}

// Each of the three items missing keeps the next season shut; with all three it opens.
TEST_F(ChecklistModelTest, EachMissingTickKeepsTheNextSeasonShut) {
    PlayToOffSeason();
    EndDraft();
    ASSERT_TRUE(Ticked(ChecklistView::kDraftItem));
    const TeamPtr team = UserTeam();
    // Size before the cut below, used only in a later failure message.
    const int players = static_cast<int>(team->GetPlayersFromTeam().size());

    // Too few players.
    while (static_cast<int>(team->GetPlayersFromTeam().size()) > 14) {
        team->RemovePlayer(team->GetPlayersFromTeam().back());
    }
    model.Refresh();
    EXPECT_FALSE(Ticked(ChecklistView::kRosterItem));
    EXPECT_EQ(model.Items()[ChecklistView::kRosterItem].GetText(),
              "Minimum of 15 players in team\n<size=50%><color=#FF9900>Currently 14");
    EXPECT_FALSE(model.IsNextSeasonEnabled());
    while (static_cast<int>(team->GetPlayersFromTeam().size()) < 15) {
        const PlayerPtr player = testing::MakePlayer("Center", 60, kUserTeamID);
        // The fillers earn 0, so reaching 15 players leaves the payroll as it was.
        player->SetContract(Contract::WithTerms(0, 3));
        team->AddPlayer(player);
    }
    model.Refresh();
    EXPECT_TRUE(Ticked(ChecklistView::kRosterItem));

    // A payroll over the cap.
    const PlayerPtr star = team->GetPlayersFromTeam().front();
    const int salary = star->GetContract().GetYearlySalary();
    // A payroll equal to the cap still ticks, so it is the teammates' salaries on top of this one
    // that push the team over.
    star->SetContract(Contract::WithTerms(
        static_cast<int>(Context().Contracts().GetSalaryCapInForce()), 3));
    model.Refresh();
    EXPECT_FALSE(Ticked(ChecklistView::kPayrollItem));
    EXPECT_FALSE(model.IsNextSeasonEnabled());
    star->SetContract(Contract::WithTerms(salary, 3));
    model.Refresh();
    EXPECT_TRUE(Ticked(ChecklistView::kPayrollItem));
    ASSERT_TRUE(model.IsNextSeasonEnabled()) << players << " players";

    model.PressNextSeason();
    play.WaitUntilIdle();
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_EQ(TopScreen(), CanvasKey::MainMenu);
    EXPECT_FALSE(Ticked(ChecklistView::kDraftItem)) << "the next draft is still to come";
    EXPECT_FALSE(model.IsNextSeasonEnabled());
}

}  // namespace
}  // namespace cw
