/*
 * Follows one post on the staff screen from vacant to filled: the post is chosen, a hire is tried
 * with too few gems, then tried again with enough. The presses go to the screen's own controls, so
 * the gem count, the navigation and the tile's overlays are checked together. The order of steps
 * matters, because the same candidate is pressed twice and the gem count is set anew in between.
 */
#include "OffSeasonScreenFixture.h"
#include "offseason/StaffSystem.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "offseason/StaffScreenModel.h"
#include "offseason/screens/StaffScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ConfirmDialog.h"

namespace cw::testing {
namespace {

using screens::StaffScreen;

class StaffScreenTest : public OffSeasonScreenFixture {
protected:
    StaffScreen* View() const { return ScreenAs<StaffScreen>(CanvasKey::Staff); }
    // isVisibleTo asks whether a row is hidden within the staff screen, so the count does not
    // depend on the screen itself being shown at that moment.
    int VisibleCandidates() const {
        int shown = 0;
        for (const auto* row : View()->CandidateRows()) {
            shown += row->isVisibleTo(View()) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(StaffScreenTest, AVacantPostListsCandidatesAndAHireFillsIt) {
    StartNewGame(0, kUserTeamID);
    SelectTab(screens::MainMenuTab::Play);
    Click("staffButton");
    ASSERT_TRUE(IsTop(CanvasKey::Staff));
    StaffScreen* view = View();
    for (const auto* tile : view->PostTiles()) {
        EXPECT_TRUE(tile->NotHiredOverlay()->isVisibleTo(view));
        EXPECT_FALSE(tile->HiredOverlay()->isVisibleTo(view));
        EXPECT_TRUE(tile->isEnabled());
    }
    EXPECT_EQ(VisibleCandidates(), 0);
    EXPECT_EQ(view->ListTitle()->text(), "Choose a vacant post to see its candidates");

    Press(view->PostTiles()[StaffSystem::kNegotiator]);
    ASSERT_TRUE(IsTop(CanvasKey::Staff));
    EXPECT_EQ(view->ListTitle()->text(), "Candidates for Negotiator");
    ASSERT_EQ(VisibleCandidates(), 10);
    EXPECT_EQ(view->CandidateRows()[9]->HireButton()->Markup(),
              "Hire for <color=\"White\">7 <sprite name=\"Gem\">");
    for (int row = 0; row < VisibleCandidates(); ++row) {
        // Each label is compared with the price in the model's row of the same index, so labels
        // and model must keep one order.
        const screens::RichLabel* salary = view->CandidateRows()[static_cast<size_t>(row)]->SalaryText();
        EXPECT_TRUE(salary->isVisibleTo(view)) << row;
        EXPECT_EQ(salary->Markup(),
                  StaffScreenModel::SalaryText(view->Model().CandidateRows()[static_cast<size_t>(row)].price));
    }
    ScreenshotBothSizes("staff");

    // One gem short of the price of 7, which sends the press to the store instead of hiring.
    SetGems(6);
    Press(view->CandidateRows()[9]->HireButton());
    // The store opens over the staff screen; back returns to it.
    ASSERT_TRUE(IsTop(CanvasKey::Store));
    Context().Navigator().PressBackButton();
    Step();
    EXPECT_TRUE(IsTop(CanvasKey::Staff));
    EXPECT_EQ(screens::ConfirmDialog::Shown(view), nullptr) << "the message went with the store";
    SetGems(7);
    // Kept before the hire, since a filled post lists no candidates; the tile must later show this
    // same text.
    const QString boost = view->CandidateRows()[9]->StaffBoostText()->text();
    EXPECT_TRUE(boost.contains(QChar('\n'))) << "the candidate's name, then his boost";
    Press(view->CandidateRows()[9]->HireButton());
    // The hire leaves the user on the staff screen, with the post filled.
    EXPECT_TRUE(IsTop(CanvasKey::Staff));
    // The whole price is taken: 7 - 7 = 0.
    EXPECT_EQ(Game().GetGems(), 0);
    const auto* negotiator = view->PostTiles()[StaffSystem::kNegotiator];
    EXPECT_TRUE(negotiator->HiredOverlay()->isVisibleTo(view));
    EXPECT_FALSE(negotiator->NotHiredOverlay()->isVisibleTo(view));
    EXPECT_FALSE(negotiator->isEnabled());
    EXPECT_EQ(negotiator->BoostText()->text(), boost);
    EXPECT_EQ(VisibleCandidates(), 0) << "a filled post lists no candidates";
    Shot("staff_filled");
}

}  // namespace
}  // namespace cw::testing
