/*
 * Checks a team's roster screen: the sortable players table, the injury note, the list of draft
 * picks and the ways into the screen. The tests work out the expected order from the team's own
 * players or picks and compare it with what the rows show. They then press a row, header or
 * control and check which screen or event follows. OpenFor shows the roster of a chosen team
 * directly, while the tests for the user's team go through the menu.
 */
#include <algorithm>

#include "TeamScreensFixture.h"
#include "offseason/DraftPick.h"
#include "ui/screens/DraftPickItem.h"
#include <QHeaderView>

#include "model/Contract.h"
#include "model/Extensions.h"
#include "ui/screens/StoryWidgets.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/TeamScreen.h"

namespace cw::testing {
namespace {

class TeamScreenTest : public TeamScreensFixture {
protected:
    screens::TeamScreen* Roster() const { return ScreenAs<screens::TeamScreen>(CanvasKey::Team); }

    // The team travels with the navigation call as its detail, so this works for the user's team
    // and for others alike.
    void OpenFor(const TeamPtr& team) {
        Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Team, team);
        Step();
        ASSERT_TRUE(IsTop(CanvasKey::Team));
    }
};

TEST_F(TeamScreenTest, ThePlayersTableShowsEveryColumnSortsOnAHeaderPressAndOpensAPlayer) {
    SelectTab(screens::MainMenuTab::Team);
    Click("teamManagementButton");
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_TRUE(Context().Navigator().IsBackButtonShown());
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), kUserTeamID);
    EXPECT_EQ(Roster()->TeamNameText()->text().toStdString(), UserTeam()->GetTeamName());

    // Opened by position, as the roster has always been listed.
    PlayerList sorted = UserTeam()->GetPlayersFromTeam();
    // A stable sort keeps players of the same position in roster order, and the table is expected
    // to break ties in the same way.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlayerPtr& a, const PlayerPtr& b) {
        return a->GetPosition() < b->GetPosition();
    });
    screens::StoryTableView* table = Roster()->PlayerTable();
    ASSERT_EQ(table->rowCount(), static_cast<int>(sorted.size()));
    EXPECT_EQ(Roster()->ShownPlayers(), sorted);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) {
        headers << table->horizontalHeaderItem(c)->text();
    }
    // Joining the headers checks their names, their number and their order in one comparison; the
    // nine cells of a row below match them.
    EXPECT_EQ(headers.join(' '), "Player Pos OVR Age Salary Yrs PPG RPG APG");
    const std::vector<std::string> first = table->RowTexts(0);
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], sorted[0]->GetFullName());
    EXPECT_EQ(first[1], Extensions::PositionInitials(sorted[0]->GetPosition()));
    EXPECT_EQ(first[2], std::to_string(sorted[0]->CalculateRatingForPosition()));
    EXPECT_EQ(first[3], std::to_string(sorted[0]->GetAge()));
    EXPECT_EQ(first[4],
              Extensions::ConvertToMonetaryString(sorted[0]->GetContract().GetYearlySalary()));
    EXPECT_EQ(first[5], std::to_string(sorted[0]->GetContract().GetYearsOnContract()));
    Screenshot("roster_table");
    window->resize(1920, 1080);
    Step();
    Screenshot("roster_table_1080");
    window->resize(1280, 720);
    Step();

    // A header press sorts through the model: the best-rated first.
    QHeaderView* header = table->horizontalHeader();
    // The press lands in the middle of the rating column, in the viewport's own coordinates. A
    // section that starts at 200 and is 60 wide is pressed at 230.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(RosterModel::kRating) +
                                 header->sectionSize(RosterModel::kRating) / 2,
                             header->height() / 2));
    Step();
    const PlayerList byRating = Roster()->ShownPlayers();
    ASSERT_EQ(byRating.size(), sorted.size());
    // The comparison is strict, so players with equal ratings may stand in either order.
    EXPECT_TRUE(std::is_sorted(byRating.begin(), byRating.end(),
                               [](const PlayerPtr& a, const PlayerPtr& b) {
                                   return a->CalculateRatingForPosition() >
                                          b->CalculateRatingForPosition();
                               }));
    // The drawn text is checked too, since a sorted list behind an unsorted table would pass the
    // check above.
    EXPECT_EQ(table->RowTexts(0)[0], byRating[0]->GetFullName());

    // Every row is readable: nothing is cut below the font's height.
    EXPECT_GE(table->rowHeight(0), table->fontMetrics().height());

    // The second row's name cell is pressed at its centre, again in viewport coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
}

// An injured player's row says for how many matches he is out, and so does his own screen;
// the fit players' rows say nothing of it.
TEST_F(TeamScreenTest, AnInjuredPlayerShowsTheMatchesHeIsOut) {
    const PlayerPtr hurt = UserTeam()->GetPlayersFromTeam().front();
    // The injury is set before the screen opens, so the rows are filled with it.
    hurt->SetInjuredMatches(5);
    SelectTab(screens::MainMenuTab::Team);
    Click("teamManagementButton");
    ASSERT_TRUE(IsTop(CanvasKey::Team));
    int marked = 0;
    for (const StoryRow& row : Roster()->PlayerTable()->Shown().rows) {
        const bool injured = row.player == hurt;
        const std::string& name = row.cells.front();
        // The comparison works both ways: the hurt player must have the note and a fit player must
        // not.
        EXPECT_EQ(name.find("(Out") != std::string::npos, injured) << name;
        if (injured) {
            EXPECT_EQ(name, hurt->GetFullName() + " (Out 5)");
            ++marked;
        }
    }
    // Without this count the loop would also pass if the hurt player's row were missing.
    EXPECT_EQ(marked, 1);
    Screenshot("injury");
    window->resize(1920, 1080);
    Step(2);
    Screenshot("injury_1080");
    window->resize(1280, 720);
    Step(2);

    // The player's own screen is opened directly over the roster, not through his row.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, hurt);
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    const auto* status = window->findChild<QLabel*>(QStringLiteral("status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), "Injured: out for 5 matches");
}

TEST_F(TeamScreenTest, PicksAreListedByOverallNumberAndOfferedAsTheTeamsAsset) {
    const TeamPtr other = League().GetTeam(12);
    // In a draft of thirty a round, the second round's 7th pick comes after the first round's.
    other->AddDraftPick(std::make_shared<DraftPick>(2, 7));
    other->AddDraftPick(std::make_shared<DraftPick>(1, 7));
    OpenFor(other);
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), 12);

    std::vector<DraftPickPtr> picks = other->GetDraftPicks();
    std::stable_sort(picks.begin(), picks.end(), [](const DraftPickPtr& a, const DraftPickPtr& b) {
        return a->GetTotalPickNumber() < b->GetTotalPickNumber();
    });
    const auto& rows = Roster()->PickRows();
    // Only the visible rows' texts are kept, so a place in this list is a place on the screen.
    std::vector<std::string> shown;
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k]->isVisible(), k < picks.size()) << k;
        if (k < picks.size()) {
            EXPECT_EQ(rows[k]->GetPick(), picks[k]);
            shown.push_back(rows[k]->PickText()->text().toStdString());
        }
    }
    const auto first = std::find(shown.begin(), shown.end(), "Round 1 - Pick 7");
    const auto second = std::find(shown.begin(), shown.end(), "Round 2 - Pick 7");
    ASSERT_NE(first, shown.end());
    ASSERT_NE(second, shown.end());
    // Both iterators point into the same vector, so the smaller one is the row higher up.
    EXPECT_LT(first, second);
    EXPECT_FALSE(Roster()->findChild<QLabel*>("noPicksText")->isVisible());

    std::vector<std::pair<int, TradeablePtr>> offered;
    // The list is declared before the subscription and so outlives it, which keeps the captured
    // reference valid for as long as the subscription exists.
    const engine::Subscription listening = DraftPick::OnAddedToTrade.Subscribe(
        [&offered](int teamID, const TradeablePtr& pick) { offered.emplace_back(teamID, pick); });
    // The second row is pressed, so a control that offered the first pick regardless would be
    // caught. The event must carry the owner's ID, 12, and not the user's.
    QTest::mouseClick(rows[1]->AddToTradeButton(), Qt::LeftButton);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, 12);
    EXPECT_EQ(offered[0].second, picks[1]);
}

TEST_F(TeamScreenTest, ATeamWithoutPicksSaysSo) {
    const TeamPtr other = League().GetTeam(3);
    // The picks a team starts with are removed first, so the list is really empty.
    other->RemoveDraftPicksAndTradeOffers();
    OpenFor(other);
    for (screens::DraftPickItem* row : Roster()->PickRows()) {
        EXPECT_FALSE(row->isVisible());
    }
    EXPECT_TRUE(Roster()->findChild<QLabel*>("noPicksText")->isVisible());
}

TEST_F(TeamScreenTest, AStandingsRowOpensItsTeamsRoster) {
    const TeamPtr other = League().GetTeam(20);
    // The row lives on the stack although it has a parent. It is destroyed at the end of the test,
    // before the menu, and takes itself off the parent's list of children, so it is not deleted
    // twice.
    screens::TeamItem row(Menu());
    row.SetTeamDetails(4, other, TeamSeason());
    QTest::mouseClick(&row, Qt::LeftButton);
    Step();
    EXPECT_TRUE(IsTop(CanvasKey::Team));
    EXPECT_EQ(Roster()->GetCurrentShowedTeam(), 20);
    EXPECT_EQ(Roster()->TeamNameText()->text().toStdString(), other->GetTeamName());
}

}  // namespace
}  // namespace cw::testing
