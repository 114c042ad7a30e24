/*
 * Checks that the team overview shows exactly the teams it is given and that a tile acts according
 * to the moment: before a game it picks the user's team and returns to the set-up, in a game it
 * opens that team's roster. The lists are sorted by ID, so a row's index is also the ID of the
 * team it shows.
 */
#include "TeamScreensFixture.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/TeamOverviewScreen.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

// No game is running after this fixture's set-up; a test that needs one starts it.
class TeamOverviewScreenTest : public SeasonScreenFixture {
protected:
    screens::TeamOverviewScreen* Overview() const {
        return static_cast<screens::TeamOverviewScreen*>(Screen(CanvasKey::TeamOverview));
    }

    // The screen may have more rows than there are teams: with four teams, rows 0 to 3 must show
    // them in order and the others must be hidden.
    void ExpectRowsShow(const TeamList& teams) const {
        const auto& rows = Overview()->TeamRows();
        ASSERT_GE(rows.size(), teams.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i]->isVisible(), i < teams.size()) << i;
            if (i < teams.size()) {
                EXPECT_EQ(rows[i]->GetTeam(), teams[i]);
                EXPECT_EQ(rows[i]->TeamName()->text().toStdString(), teams[i]->GetTeamName());
                EXPECT_EQ(rows[i]->TeamLogo()->AssetPath(), teams[i]->GetTeamLogo());
            }
        }
    }
};

TEST_F(TeamOverviewScreenTest, BeforeAGameATileChoosesTheTeamAndClosesTheOverview) {
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    Click("selectTeamButton");
    ASSERT_TRUE(IsTop(CanvasKey::TeamOverview));
    const TeamList teams = League().GetTeamsSortedByID();
    ExpectRowsShow(teams);
    Screenshot("team_overview");

    QTest::mouseClick(Overview()->TeamRows()[7], Qt::LeftButton);
    Step();
    EXPECT_EQ(Game().GetTeamID(), 7);
    EXPECT_EQ(Context().Selection().GetSelectedTeam(), 7);
    EXPECT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_FALSE(Overview()->isVisible());
}

TEST_F(TeamOverviewScreenTest, InAGameATileOpensTheTeamsRoster) {
    StartNewGame(0, 5);
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview,
                                     League().GetTeamsSortedByID());
    Step();
    QTest::mouseClick(Overview()->TeamRows()[9], Qt::LeftButton);
    Step();
    EXPECT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_EQ(static_cast<screens::TeamScreen*>(Screen(CanvasKey::Team))->GetCurrentShowedTeam(),
              9);
    // The user's choice stays as it was.
    EXPECT_EQ(Game().GetTeamID(), 5);
}

TEST_F(TeamOverviewScreenTest, AShorterListHidesTheRowsBeyondIt) {
    StartNewGame(0, 5);
    const TeamList all = League().GetTeamsSortedByID();
    // All teams are shown first, so the rows beyond the fourth have something to hide.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamOverview, all);
    Step();
    const TeamList four(all.begin(), all.begin() + 4);
    Overview()->SetDetails(four);
    ExpectRowsShow(four);
}

}  // namespace
}  // namespace cw::testing
