/*
 * Drives the player search with real key presses and mouse clicks, and compares what the table
 * shows with the results held by the screen's own model. Both tests come in from the League tab
 * through the stats center button. From there one filters and opens a player, and the other
 * searches by name, sorts by a header and picks two players to compare. Row k of the table stands
 * for entry k of the model's results, so the tests can choose a row by its number and name the
 * player they expect from the model.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include "TeamScreensFixture.h"
#include "ui/Navigation.h"
#include "ui/screens/LeagueTabView.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/PlayerSearchScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StatObject.h"
#include "ui/screens/StoryScreens.h"
#include "ui/screens/StoryWidgets.h"

namespace cw::testing {
namespace {

using Filter = PlayerSearchModel::Filter;

class PlayerSearchScreenTest : public TeamScreensFixture {
protected:
    screens::PlayerSearchScreen* Search() const {
        return ScreenAs<screens::PlayerSearchScreen>(CanvasKey::PlayerSearch);
    }
    // A hidden table counts as 0 rows even if it still holds some, so the number is what a person
    // would see on the screen.
    size_t VisibleRows() const {
        const screens::StoryTableView* table = Search()->ResultTable();
        return table->isVisible() ? static_cast<size_t>(table->rowCount()) : 0;
    }
    void ClickRow(int row) {
        screens::StoryTableView* table = Search()->ResultTable();
        // Item views take their mouse input on the viewport, and visualItemRect() answers in
        // viewport coordinates, so the click has to be sent there. The row must exist, since its
        // first cell gives the place to click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, 0)).center());
        Step();
    }
    void ClickHeader(int column) {
        QHeaderView* header = Search()->ResultTable()->horizontalHeader();
        // The press lands in the middle of the section, away from the edges where a header starts
        // a resize. A section that begins at 100 and is 60 wide is pressed at x = 130;
        // sectionViewportPosition() already takes scrolling into account.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) +
                                     header->sectionSize(column) / 2,
                                 header->height() / 2));
        Step();
    }
};

TEST_F(PlayerSearchScreenTest, TheStatsCenterOpensTheSearchOfTheTwentyBestAndARowOpensHisPlayer) {
    SelectTab(screens::MainMenuTab::League);
    Click("statsCenterButton");
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    EXPECT_EQ(Search()->Selector(Filter::OverallMaximum)->currentText(), "99");
    EXPECT_EQ(VisibleRows(), PlayerSearchModel::kResultRows);
    EXPECT_FALSE(Search()->NoPlayersFoundText()->isVisible());
    const auto& results = Search()->Model().Results();
    // The table is checked against the model in the same order, so a row that shows the right
    // player in the wrong place fails as well.
    for (size_t k = 0; k < results.size(); ++k) {
        const std::vector<std::string> cells = Search()->ResultTable()->RowTexts(static_cast<int>(k));
        ASSERT_EQ(cells.size(), static_cast<size_t>(PlayerSearchModel::kColumnCount));
        EXPECT_EQ(cells[PlayerSearchModel::kName], results[k].player->GetFullName());
        EXPECT_EQ(cells[PlayerSearchModel::kTeam],
                  League().GetTeam(results[k].player->GetTeamID())->GetTeamName());
        EXPECT_EQ(cells[PlayerSearchModel::kRating],
                  std::to_string(results[k].player->CalculateRatingForPosition()));
    }
    Screenshot("player_search");
    window->resize(1920, 1080);
    Step();
    Screenshot("player_search_1080");
    window->resize(1280, 720);
    Step();

    // Filtering through the widgets: the centers with at least 8 rebounds a game this season
    // (none yet, as nobody has played).
    Search()->Selector(Filter::Position)->setCurrentText("Center");
    Search()->Selector(Filter::Stat1)->setCurrentText("rebounds");
    Search()->StatInput(1)->setText("8");
    Click("searchButton");
    EXPECT_EQ(VisibleRows(), 0u);
    EXPECT_TRUE(Search()->NoPlayersFoundText()->isVisible());
    Screenshot("player_search_nothing_found");

    // Only the number goes; Center and rebounds stay selected. The new list must therefore have
    // players in it again, and centers alone.
    Search()->StatInput(1)->clear();
    Click("searchButton");
    ASSERT_GT(VisibleRows(), 0u);
    for (const auto& row : Search()->Model().Results()) {
        EXPECT_EQ(row.player->GetPosition(), "Center");
    }
    // Taken before the click, so the player page is compared with the row that was pressed and not
    // with what the model holds later.
    const PlayerPtr first = Search()->Model().Results().front().player;
    ClickRow(0);
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    EXPECT_EQ(ScreenAs<screens::PlayerScreen>(CanvasKey::Player)->Model().GetPlayer(), first);
    // Back on the search, the filters and the list are as they were left.
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    EXPECT_EQ(Search()->Selector(Filter::Position)->currentText(), "Center");
}

TEST_F(PlayerSearchScreenTest, ANameSearchAHeaderSortAndTwoPicksOpenTheComparison) {
    SelectTab(screens::MainMenuTab::League);
    Click("statsCenterButton");
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));

    // The name search, as typed, whatever its case.
    const PlayerPtr wanted = UserTeam()->GetPlayersFromTeam().front();
    // The last word of the full name is the search text: "John Smith" gives "Smith", typed as
    // "smith". The Return key starts the search here, where the other searches press the button.
    const QString lastName = QString::fromStdString(wanted->GetFullName()).section(' ', -1);
    QTest::keyClicks(Search()->NameInput(), lastName.toLower());
    QTest::keyClick(Search()->NameInput(), Qt::Key_Return);
    Step();
    ASSERT_GT(VisibleRows(), 0u);
    // Other players may share the name, so the test asks that each result contains it and that the
    // wanted player is among them, not that he is the only one.
    bool listed = false;
    for (const auto& row : Search()->Model().Results()) {
        EXPECT_TRUE(QString::fromStdString(row.player->GetFullName()).contains(lastName, Qt::CaseInsensitive));
        listed = listed || row.player == wanted;
    }
    EXPECT_TRUE(listed);
    Search()->NameInput()->clear();
    Click("searchButton");
    ASSERT_EQ(VisibleRows(), PlayerSearchModel::kResultRows);

    // Sorted by age from a header press: the oldest first.
    ClickHeader(PlayerSearchModel::kAge);
    EXPECT_EQ(Search()->Model().SortColumn(), PlayerSearchModel::kAge);
    const auto& byAge = Search()->Model().Results();
    // Neighbours are compared, starting from the second entry. Equal ages are allowed: 38, 36, 36
    // passes, while 35 followed by 37 fails.
    for (size_t k = 1; k < byAge.size(); ++k) {
        EXPECT_GE(byAge[k - 1].player->GetAge(), byAge[k].player->GetAge());
    }
    Screenshot("player_search_sorted");

    // Two picks after the compare control open them side by side.
    ASSERT_TRUE(Search()->CompareButton()->isEnabled());
    Click("compareTwoButton");
    EXPECT_EQ(Search()->ComparePrompt()->text(), "Pick the first player to compare");
    // Both players are read before the first click, from the list as it is now sorted by age, and
    // serve as the expected pair once the comparison is open.
    const PlayerPtr one = Search()->Model().Results()[0].player;
    const PlayerPtr two = Search()->Model().Results()[1].player;
    ClickRow(0);
    // While picking, a click on a row must not open the player page as it does otherwise; the
    // search stays on top and only the prompt changes.
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    EXPECT_EQ(Search()->ComparePrompt()->text().toStdString(),
              "Pick a player to compare with " + one->GetFullName());
    ClickRow(1);
    ASSERT_TRUE(IsTop(CanvasKey::Compare));
    const auto* compare = ScreenAs<screens::CompareScreen>(CanvasKey::Compare);
    // The order of the picks is kept: the row clicked first is the first side of the comparison.
    EXPECT_EQ(compare->Model().First(), one);
    EXPECT_EQ(compare->Model().Second(), two);
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    EXPECT_TRUE(Search()->ComparePrompt()->text().isEmpty());
    // Out of the picking, a row opens its player again.
    ClickRow(0);
    EXPECT_TRUE(IsTop(CanvasKey::Player));
}

}  // namespace
}  // namespace cw::testing
