// The off-season's expiring contracts on the play tab: under the Realistic rules each player on
// his last year with what he asks and the two controls; under the Classic rules what the
// extension decided.

#include <string>

#include "OffSeasonScreenFixture.h"
#include "economy/ChecklistView.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "offseason/ResignModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "offseason/screens/ResignView.h"

namespace cw::testing {
namespace {

class ResignScreenTest : public OffSeasonScreenFixture {
protected:
    screens::ResignView* View() const { return PlayTab()->Resign(); }
    // Counts the rows that are not hidden inside the view. isVisibleTo() looks no further up than
    // the view, so the count does not depend on whether the screens around it are showing.
    int ShownRows() const {
        int shown = 0;
        for (const auto* row : View()->Rows()) {
            shown += row->isVisibleTo(View()) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ResignScreenTest, TheUserLetsAPlayerGoOrOpensTheTalksFromTheList) {
    StartInTheOffSeason("rulesButtonRealistic");
    screens::ResignView* view = View();
    ASSERT_TRUE(view->isVisible());
    // This is a reference into the model, so it follows the list as players leave it.
    const std::vector<ResignRow>& rows = view->Model().Rows();
    ASSERT_FALSE(rows.empty()) << "a first season always ends some contracts";
    EXPECT_EQ(ShownRows(), static_cast<int>(rows.size()));
    EXPECT_EQ(view->Rows()[0]->NameText()->text().toStdString(), rows[0].name);
    EXPECT_EQ(view->Rows()[0]->Value(1)->text().toStdString(), rows[0].decisionText);
    EXPECT_TRUE(view->ResignButtons()[0]->isVisible());
    EXPECT_TRUE(view->LetGoButtons()[0]->isVisible());
    // While expiring contracts are still waiting for a decision, the way to the next season stays
    // shut.
    EXPECT_FALSE(Context().Checklist().IsNextSeasonButtonEnabled());
    ScreenshotBothSizes("resign");

    // The size and the id are copied before the press, because the press changes the list that
    // rows refers to. With 4 contracts before, 3 must be left.
    const size_t before = rows.size();
    const std::string goneID = rows[0].player->GetPlayerID();
    Press(view->LetGoButtons()[0]);
    EXPECT_EQ(view->Model().Rows().size(), before - 1);
    EXPECT_EQ(ShownRows(), static_cast<int>(before - 1));
    for (const PlayerPtr& player : UserTeam()->GetPlayersFromTeam()) {
        EXPECT_NE(player->GetPlayerID(), goneID);
    }
    // If only one contract was ending, the list is now empty and there is nobody to negotiate
    // with. Otherwise the first row now belongs to the next player, and his button opens the
    // talks.
    if (!view->Model().Rows().empty()) {
        Press(view->ResignButtons()[0]);
        EXPECT_TRUE(IsTop(CanvasKey::ContractNegotiations));
    }
}

TEST_F(ResignScreenTest, UnderClassicRulesTheListShowsTheExtensionsOutcome) {
    StartInTheOffSeason();
    screens::ResignView* view = View();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->Caption()->text().toStdString(), ResignModel::kOutcomeCaption);
    // Row i of the model owns button i of both lists. The decisions are already made here, so
    // neither control may be offered.
    for (size_t i = 0; i < view->Model().Rows().size(); ++i) {
        EXPECT_FALSE(view->ResignButtons()[i]->isVisibleTo(view));
        EXPECT_FALSE(view->LetGoButtons()[i]->isVisibleTo(view));
    }
    EXPECT_EQ(ShownRows(), static_cast<int>(view->Model().Rows().size()));
}

}  // namespace
}  // namespace cw::testing
