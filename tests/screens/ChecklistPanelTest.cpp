/*
 * Drives the play tab's checklist through a whole off-season and checks that the next-season
 * button stays off while a requirement is missing. The test breaks one requirement at a time:
 * first the draft is still to run, then the roster is too small, then the payroll is too high, and
 * it repairs each before going on. After a change to the team it calls ShowPlayTab, so that the
 * panel is filled again before its ticks are read. The end saves, reopens and loads the game, then
 * starts the season and finds the draft tick cleared.
 */
#include "OffSeasonScreenFixture.h"
#include "economy/ChecklistView.h"
#include "economy/screens/ChecklistPanel.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

using screens::ChecklistPanel;

class ChecklistPanelTest : public OffSeasonScreenFixture {
protected:
    ChecklistPanel* Panel() const { return PlayTab()->Checklist(); }
    // A line counts as ticked when its checkmark label has text; an unticked line keeps the label
    // but leaves it empty.
    bool Ticked(int item) const {
        return !Panel()->Items()[static_cast<size_t>(item)]->Checkmark()->text().isEmpty();
    }
    // The play tab again, as the user sees it after any change.
    void ShowPlayTab() {
        Menu()->SetDetails(UserTeam());
        Step();
    }
    void RunTheDraft() {
        Press(Panel()->Items()[ChecklistView::kDraftItem]->Button());
        // Four presses bound the loop, so a draft that never ends fails the assertion below
        // instead of hanging. That assertion leaves this helper alone, which is why the test
        // checks the draft tick again after the call.
        for (int press = 0; press < 4 && Draft().GetUpcomingDraftClass() != nullptr; ++press) {
            Click("simEntireDraftButton");
            StepUntilIdle();
        }
        ASSERT_EQ(Draft().GetUpcomingDraftClass(), nullptr);
        Click("closeDraftButton");
        StepUntilIdle();
        SelectTab(screens::MainMenuTab::Play);
    }
};

TEST_F(ChecklistPanelTest, EachMissingTickKeepsTheNextSeasonShut) {
    StartInTheOffSeason();
    ChecklistPanel* panel = Panel();
    ASSERT_TRUE(panel->isVisible());
    // Room for the expiring-contracts line, which the designed rules never show.
    ASSERT_EQ(panel->Items().size(), static_cast<size_t>(ChecklistView::kMostItemsShown));
    EXPECT_FALSE(panel->Items()[ChecklistView::kContractsItem]->isVisibleTo(panel));

    // The draft to run.
    EXPECT_FALSE(Ticked(ChecklistView::kDraftItem));
    // The detail part after the colour tag is empty here, while the roster line further down fills
    // it with "Currently 14".
    EXPECT_EQ(panel->Items()[0]->ChecklistText()->Markup(),
              "Complete the draft\n<size=50%><color=#FF9900>");
    EXPECT_TRUE(panel->Items()[0]->Button()->isEnabled());
    EXPECT_EQ(panel->Items()[0]->Button()->text(), "Start draft");
    EXPECT_FALSE(panel->Items()[1]->Button()->isVisible());
    EXPECT_FALSE(panel->NextSeasonButton()->isEnabled());
    Shot("checklist");
    RunTheDraft();
    ASSERT_TRUE(Ticked(ChecklistView::kDraftItem));
    EXPECT_FALSE(panel->Items()[0]->Button()->isEnabled()) << "a ticked line's control is off";

    const TeamPtr team = UserTeam();
    // Too few players.
    PlayerList removed;
    // Stops at 14, one below the minimum of 15. Each player is stored in `removed` before he
    // leaves the team, so the same players can be put back.
    while (team->GetPlayersFromTeam().size() > 14) {
        removed.push_back(team->GetPlayersFromTeam().back());
        team->RemovePlayer(removed.back());
    }
    ShowPlayTab();
    EXPECT_FALSE(Ticked(ChecklistView::kRosterItem));
    EXPECT_EQ(panel->Items()[1]->ChecklistText()->Markup(),
              "Minimum of 15 players in team\n<size=50%><color=#FF9900>Currently 14");
    EXPECT_FALSE(panel->NextSeasonButton()->isEnabled());
    for (const PlayerPtr& player : removed) {
        team->AddPlayer(player);
    }

    // A payroll over the cap.
    const PlayerPtr star = team->GetPlayersFromTeam().front();
    // A copy, not a reference, so the old terms outlive the SetContract below and can be restored.
    const Contract contract = star->GetContract();
    // One salary as large as the whole cap leaves no room for the teammates' pay, so the payroll
    // goes over it whatever they earn.
    star->SetContract(Contract::WithTerms(
        static_cast<int>(Context().Contracts().GetSalaryCapInForce()), 2));
    ShowPlayTab();
    EXPECT_TRUE(Ticked(ChecklistView::kRosterItem));
    EXPECT_FALSE(Ticked(ChecklistView::kPayrollItem));
    EXPECT_FALSE(panel->NextSeasonButton()->isEnabled());
    Shot("checklist_payroll");
    star->SetContract(contract);
    ShowPlayTab();
    EXPECT_TRUE(Ticked(ChecklistView::kPayrollItem));
    ASSERT_TRUE(panel->NextSeasonButton()->isEnabled());

    // Ticks are saved and loaded with the game.
    Click("saveButton");
    Reopen();
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    SelectTab(screens::MainMenuTab::Play);
    EXPECT_TRUE(Ticked(ChecklistView::kDraftItem));
    // Panel() looks the panel up again; the `panel` pointer dates from before Reopen.
    EXPECT_TRUE(Panel()->NextSeasonButton()->isEnabled());

    Click("nextSeasonButton");
    StepUntilIdle();
    EXPECT_EQ(Game().GetSeasonStage(), SeasonStage::RegularSeason);
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_FALSE(Context().Checklist().GetChecklist()[ChecklistView::kDraftItem]);
}

}  // namespace
}  // namespace cw::testing
