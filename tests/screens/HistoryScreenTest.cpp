#include <QLabel>
#include <QPushButton>

#include "SeasonScreenFixture.h"
#include "app/sim/Autopilot.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "season/LeagueHistory.h"
#include "ui/Notification.h"
#include "ui/screens/HistoryScreen.h"
#include "ui/screens/PermanentLayers.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/StoryWidgets.h"
#include "ui/screens/Style.h"

namespace cw::testing {
namespace {

constexpr int kSeasons = 3;

// Three whole seasons played by the autopilot in the window, then the league tab's history and
// a player's career as a person opens them.
class HistoryScreenTest : public SeasonScreenFixture {
protected:
    void PlaySeasons() {
        StartNewGame(0, 6);
        window->Game().Game().AddToGems(2000);
        sim::Autopilot pilot(window->Game());
        for (int season = 0; season < kSeasons; ++season) {
            ASSERT_TRUE(pilot.PlayToOffSeason()) << pilot.GetProblem();
            ASSERT_TRUE(pilot.PrepareNextSeason()) << pilot.GetProblem();
            ASSERT_TRUE(pilot.StartNextSeason()) << pilot.GetProblem();
        }
        StepUntilIdle();
        ASSERT_EQ(Context().History().GetSeasons().size(), static_cast<size_t>(kSeasons));
    }

    screens::HistoryScreen* History() const {
        return static_cast<screens::HistoryScreen*>(Screen(CanvasKey::History));
    }
};

TEST_F(HistoryScreenTest, TheLeagueTabOpensTheSeasonsNewestFirstAndAWinnerOpensHisCareer) {
    PlaySeasons();
    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    StepUntilIdle();
    SelectTab(screens::MainMenuTab::League);
    Click("historyButton");
    ASSERT_TRUE(IsTop(CanvasKey::History));
    EXPECT_FALSE(History()->EmptyText()->isVisible());
    ASSERT_EQ(History()->CardCount(), kSeasons);
    EXPECT_EQ(History()->Model().Cards().front().title, "Season 3");
    EXPECT_EQ(History()->Model().Cards().back().title, "Season 1");
    Screenshot("history");

    // The newest season's MVP, if he is still in the league, opens on his career tab.
    QLabel* mvp = nullptr;
    for (QLabel* button : History()->AwardLinks()) {
        if (button->isEnabled()) {
            mvp = button;
            break;
        }
    }
    ASSERT_NE(mvp, nullptr);
    QTest::mouseClick(mvp, Qt::LeftButton);
    Step();
    ASSERT_TRUE(IsTop(CanvasKey::Player));
    auto* player = static_cast<screens::PlayerScreen*>(Screen(CanvasKey::Player));
    Click("careerTabTitle");
    EXPECT_EQ(player->CurrentTab(), screens::PlayerScreen::Tab::Career);
    EXPECT_NE(player->CareerView()->AwardsText()->text().toStdString(),
              PlayerCareerModel::kNoAwardsText);
    const auto rows = player->CareerView()->RowTexts();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().size(), static_cast<size_t>(screens::PlayerCareerView::kColumns));
    EXPECT_GE(player->CareerView()->Chart()->Ratings().size(), 2u);
    // The seasons are written in the game's table, in the text size every table has.
    const screens::StoryTableView* table = player->CareerView()->Table();
    EXPECT_EQ(table->font().pixelSize(), screens::BasePixelsForHeight(window->height()));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Team"));
    // The points chart has one point per season he played, at that season's points per match.
    std::vector<std::pair<int, double>> expected;
    for (const PlayerSeason& season : player->Model().GetPlayer()->GetSeasonStats()) {
        if (season.GetMatchCount() > 0) {
            expected.emplace_back(season.GetSeason() + 1, season.GetAveragePoints());
        }
    }
    const auto& series = player->CareerView()->PointsChart()->GetSeries();
    ASSERT_EQ(series.size(), 1u);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(series.front().points, expected);
    Screenshot("player_career");
    window->resize(1920, 1080);
    Step(2);
    EXPECT_EQ(table->font().pixelSize(), screens::BasePixelsForHeight(1080));
    Screenshot("player_career_1080");
}

TEST_F(HistoryScreenTest, BeforeTheFirstSeasonEndsTheHistorySaysSo) {
    StartNewGame(0, 6);
    SelectTab(screens::MainMenuTab::League);
    Click("historyButton");
    ASSERT_TRUE(IsTop(CanvasKey::History));
    EXPECT_TRUE(History()->EmptyText()->isVisible());
    EXPECT_EQ(History()->CardCount(), 0);
}

// A banner never moves a screen: the menu under it and a screen opened while it is shown both
// fill the window, and the banner lies where it covers neither's controls.
TEST_F(HistoryScreenTest, AScreenOpenedUnderTheBannerFillsTheWindow) {
    StartNewGame(0, 6);
    window->Game().Notifications().ShowNotification("A banner over the menu",
                                                    NotificationType::Success, 5.0f);
    Step(30);
    EXPECT_EQ(Screen(CanvasKey::MainMenu)->geometry(), window->rect());
    SelectTab(screens::MainMenuTab::League);
    Click("historyButton");
    ASSERT_TRUE(IsTop(CanvasKey::History));
    Step(2);
    EXPECT_EQ(History()->geometry(), window->rect());
    const QLabel* banner = window->Banner()->Label();
    ASSERT_TRUE(banner->isVisible());
    const QRect covered(banner->mapTo(window.get(), QPoint(0, 0)), banner->size());
    for (const QAbstractButton* control : History()->findChildren<QAbstractButton*>()) {
        if (control->isVisibleTo(window.get())) {
            EXPECT_FALSE(covered.intersects(
                QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size())))
                << control->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace cw::testing
