/*
 * Searches for players through the widgets of the search screen, reached from the league tab. The
 * test sets selectors and inputs, presses the search button and then compares the visible rows
 * with the model's results. It ends by opening a player from a row and coming back, to see that
 * the filters are still set.
 */
#include <QComboBox>
#include <QLineEdit>

#include "TeamScreensFixture.h"
#include "ui/Navigation.h"
#include "ui/screens/LeagueTabView.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/PlayerSearchScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

using Filter = PlayerSearchModel::Filter;

class PlayerSearchScreenTest : public TeamScreensFixture {
protected:
    screens::PlayerSearchScreen* Search() const {
        return ScreenAs<screens::PlayerSearchScreen>(CanvasKey::PlayerSearch);
    }
    // The row widgets stay in place between searches and are shown or hidden as needed. Counting
    // the visible ones therefore gives the number of results on screen, where the size of the list
    // would not.
    size_t VisibleRows() const {
        size_t shown = 0;
        for (const auto* row : Search()->ResultRows()) {
            shown += row->isVisible() ? 1 : 0;
        }
        return shown;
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
    for (size_t k = 0; k < results.size(); ++k) {
        // Row k must show result k, so the order on screen is checked along with the texts.
        EXPECT_EQ(Search()->ResultRows()[k]->TitleText()->Markup(), results[k].title);
        EXPECT_TRUE(Search()->ResultRows()[k]->IsLinkActive());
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
    // The input numbered 1 goes with the first stat selector: the selector names the stat and the
    // input gives its minimum.
    Search()->StatInput(1)->setText("8");
    Click("searchButton");
    EXPECT_EQ(VisibleRows(), 0u);
    EXPECT_TRUE(Search()->NoPlayersFoundText()->isVisible());
    Screenshot("player_search_nothing_found");

    // An empty input sets no minimum, so players with no rebounds count again. The position filter
    // is left as it was, which is why the results must all be centers.
    Search()->StatInput(1)->clear();
    Click("searchButton");
    // Stops the test on an empty list. The loop below would otherwise pass without looking at
    // anyone, and there would be no first row to click.
    ASSERT_GT(VisibleRows(), 0u);
    for (const auto& row : Search()->Model().Results()) {
        EXPECT_EQ(row.player->GetPosition(), "Center");
    }
    screens::StatObject* first = Search()->ResultRows().front();
    QTest::mouseClick(first, Qt::LeftButton);
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    // The row still holds its player while the search lies under the player screen, so the two can
    // be compared here.
    EXPECT_EQ(ScreenAs<screens::PlayerScreen>(CanvasKey::Player)->Model().GetPlayer(),
              first->GetPlayer());
    // Back on the search, the filters and the list are as they were left.
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::PlayerSearch));
    EXPECT_EQ(Search()->Selector(Filter::Position)->currentText(), "Center");
}

}  // namespace
}  // namespace cw::testing
