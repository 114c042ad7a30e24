#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>

#include "SeasonScreenFixture.h"
#include "app/sim/Career.h"
#include "season/LeagueChronicle.h"
#include "ui/screens/LeagueTabView.h"
#include "ui/screens/PlayerScreen.h"
#include "ui/screens/StoryBar.h"
#include "ui/screens/StoryScreens.h"

namespace cw::testing {
namespace {

// Seasons the league plays before the story screens are looked at: enough for a retired MVP
// or a long career to reach the hall of fame.
constexpr int kMostSeasons = 8;

// The league's story screens as a person opens them from the league tab, after a few seasons
// played by the autopilot and the first weeks of the next one.
class StoryScreensTest : public SeasonScreenFixture {
protected:
    void PlaySeasons() {
        StartNewGame(0, 6);
        sim::Career career(window->Game());
        career.Continue(5000);
        const LeagueChronicle& chronicle = window->Game().Context().Chronicle();
        for (int season = 0; season < kMostSeasons; ++season) {
            const sim::SeasonReport report = career.PlaySeason();
            ASSERT_TRUE(report.Passed()) << report.problem;
            if (season >= 2 && HallOfFameHasAMember(chronicle)) {
                break;
            }
        }
        StepUntilIdle();
        Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
        StepUntilIdle();
        SelectTab(screens::MainMenuTab::Play);
        for (int week = 0; week < 3; ++week) {
            PressAdvance();
        }
    }

    static bool HallOfFameHasAMember(const LeagueChronicle& chronicle) {
        for (const RetiredCareer& career : chronicle.GetRetired()) {
            if (LeagueChronicle::QualifiesForHallOfFame(career, chronicle.HonoursOf(career.PlayerID))) {
                return true;
            }
        }
        return false;
    }

    // From the main menu: the league tab, then the story control.
    void OpenFromLeagueTab(const char* button, CanvasKey key) {
        Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
        StepUntilIdle();
        SelectTab(screens::MainMenuTab::League);
        Click(button);
        Step(2);
        ASSERT_TRUE(IsTop(key)) << button;
    }

    // The screen at both window sizes: <name>.png at 1280x720, 1920x1080/<name>.png at the other.
    void ShootBothSizes(const QString& name) {
        Step(2);
        Screenshot(name);
        window->resize(1920, 1080);
        Step(2);
        const QString folder = QStringLiteral(COURTWISE_TEST_OUTPUT_DIR) + "/screens/1920x1080";
        QDir().mkpath(folder);
        EXPECT_TRUE(window->SaveScreenshot(folder + "/" + name + ".png")) << name.toStdString();
        window->resize(1280, 720);
        Step(2);
    }

    template <class T>
    T* Top(CanvasKey key) const {
        return static_cast<T*>(Screen(key));
    }
};

TEST_F(StoryScreensTest, EveryStoryScreenOpensFromTheLeagueTabAndShowsTheLeague) {
    PlaySeasons();
    if (HasFatalFailure()) {
        return;
    }
    // The news feed on the league tab: five entries, the first opens its player or team.
    SelectTab(screens::MainMenuTab::League);
    const auto& feed = LeagueTab()->Story()->FeedLines();
    ASSERT_EQ(feed.size(), NewsModel::kFeedLength);
    for (QLabel* line : feed) {
        EXPECT_TRUE(line->isEnabled());
        EXPECT_FALSE(line->toolTip().isEmpty());
    }
    ShootBothSizes("league_story_bar");

    OpenFromLeagueTab("storyScheduleButton", CanvasKey::Schedule);
    auto* schedule = Top<screens::ScheduleScreen>(CanvasKey::Schedule);
    ASSERT_GT(schedule->UserTable()->rowCount(), 0);
    EXPECT_GT(schedule->WeekTable()->rowCount(), 0);
    ShootBothSizes("schedule");

    // A past season's match opens its box score.
    auto* seasons = Find<QComboBox>("scheduleSeasonChoice");
    ASSERT_GE(seasons->count(), 2);
    seasons->setCurrentIndex(1);
    Step();
    ASSERT_GT(schedule->UserTable()->rowCount(), 0);
    const StoryRow first = schedule->UserTable()->Shown().rows.front();
    ASSERT_GE(first.matchID, 0);
    QTest::mouseClick(schedule->UserTable()->viewport(), Qt::LeftButton, {},
                      schedule->UserTable()->visualItemRect(schedule->UserTable()->item(0, 1)).center());
    Step(2);
    ASSERT_TRUE(IsTop(CanvasKey::BoxScore));
    auto* box = Top<screens::BoxScoreScreen>(CanvasKey::BoxScore);
    ASSERT_TRUE(box->Model().Found());
    EXPECT_EQ(box->Model().Match().matchID, first.matchID);
    EXPECT_GT(box->HomeTable()->rowCount(), 1);
    EXPECT_GT(box->AwayTable()->rowCount(), 1);
    ShootBothSizes("box_score_past");

    OpenFromLeagueTab("storyStatsButton", CanvasKey::StatTables);
    auto* stats = Top<screens::StatTablesScreen>(CanvasKey::StatTables);
    ASSERT_GT(stats->Table()->rowCount(), 0);
    // A header press sorts by that column.
    QTest::mouseClick(stats->Table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(stats->Table()->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    Step();
    EXPECT_EQ(stats->Model().Table().sortColumn, 3);
    // Every choice shows its whole entry ("Season 6 (now)", the longest team) inside the
    // screen, at both window sizes: the row wraps rather than cut or push a choice out.
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        window->resize(size);
        Step(2);
        for (QComboBox* box : stats->findChildren<QComboBox*>()) {
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
            const QRect onScreen(box->mapTo(stats, QPoint(0, 0)), box->size());
            EXPECT_TRUE(stats->rect().contains(onScreen)) << box->objectName().toStdString();
        }
    }
    window->resize(1280, 720);
    Step(2);
    ShootBothSizes("stats_table");
    stats->ShowChoice()->setCurrentIndex(screens::StatTablesScreen::Leaders);
    Step();
    ASSERT_FALSE(stats->LeaderTables().empty());
    EXPECT_EQ(stats->LeaderTables().front()->rowCount(), StatTableModel::kLeaderCount);
    ShootBothSizes("stats_leaders");

    OpenFromLeagueTab("storyTeamHistoryButton", CanvasKey::TeamHistory);
    auto* team = Top<screens::TeamHistoryScreen>(CanvasKey::TeamHistory);
    EXPECT_GE(team->SeasonsTable()->rowCount(), 3);
    EXPECT_GE(team->WinsChart()->GetSeries().front().points.size(), 3u);
    ShootBothSizes("team_history");

    OpenFromLeagueTab("storyRecordsButton", CanvasKey::Records);
    EXPECT_GE(Top<screens::RecordsScreen>(CanvasKey::Records)->Table()->rowCount(), 4);
    ShootBothSizes("records");

    OpenFromLeagueTab("storyHallOfFameButton", CanvasKey::HallOfFame);
    EXPECT_GE(Top<screens::HallOfFameScreen>(CanvasKey::HallOfFame)->Table()->rowCount(), 1);
    ShootBothSizes("hall_of_fame");

    OpenFromLeagueTab("storyNewsButton", CanvasKey::News);
    EXPECT_GT(Top<screens::NewsScreen>(CanvasKey::News)->Table()->rowCount(), 5);
    ShootBothSizes("news");

    // The comparison from a player's screen.
    Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player,
                                     League().GetAllPlayers().front());
    Step(2);
    Click("compareButton");
    Step(2);
    ASSERT_TRUE(IsTop(CanvasKey::Compare));
    auto* compare = Top<screens::CompareScreen>(CanvasKey::Compare);
    EXPECT_NE(compare->Model().Second(), nullptr);
    EXPECT_GT(compare->SkillsTable()->rowCount(), 5);
    EXPECT_GT(compare->FiguresTable()->rowCount(), 10);
    ShootBothSizes("compare");
}

}  // namespace
}  // namespace cw::testing
