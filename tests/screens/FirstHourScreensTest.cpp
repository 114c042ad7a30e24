/*
 * Drives the game window by clicks and single steps and compares what its labels show with the
 * game's own model. A new game on the Play tab is the common starting point of the tests. Those
 * that simulate ahead follow one pattern: start the run, step until enough weeks are played, then
 * click stop and step until idle before reading the outcome. What is checked between start and
 * stop is the state behind the closed doors, and what is checked afterwards is the state once they
 * have opened.
 */
#include <QLabel>
#include <QProgressBar>

#include "SeasonScreenFixture.h"
#include "model/TeamSeason.h"
#include "season/Match.h"
#include "ui/PlannedMinutes.h"
#include "ui/SimulateAhead.h"
#include "ui/screens/BenchItem.h"
#include "ui/screens/MatchResultScreen.h"
#include "ui/screens/PermanentLayers.h"
#include "ui/screens/PrematchScreen.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StandingsScreen.h"

namespace cw::testing {
namespace {

using screens::MainMenuTab;

// What a new player meets in his first hour: the minutes warning, the run of weeks, the bench
// of the match preparation, the header's record and the standings after some weeks.
class FirstHourScreensTest : public SeasonScreenFixture {
protected:
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        StartNewGame(0, kUserTeamID);
        SelectTab(MainMenuTab::Play);
    }

    // Asked of the window at each call and not kept in a member, so the tests always see the
    // object the window has now.
    SimulateAhead& Ahead() const { return window->Game().Context().Ahead(); }
    screens::SimulateAheadLayer* Progress() const { return window->SimulateAheadProgress(); }

    static constexpr int kUserTeamID = 5;
};

TEST_F(FirstHourScreensTest, MinutesWarningOnThePlayTabAndThePreparationUntilAssigned) {
    const auto* play = PlayTab();
    ASSERT_TRUE(play->MinutesWarning()->isVisible());
    // The total of 240 is the one PlannedMinutes must report as planned once the minutes have been
    // assigned.
    EXPECT_TRUE(play->MinutesWarningText()->text().startsWith("Planned minutes: 0 of 240"));
    EXPECT_EQ(play->AutoAssignButton()->text(), "Assign minutes automatically");
    Screenshot("minutes_warning");

    Click("prepareMatchButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::Prematch));
    auto* prematch = static_cast<screens::PrematchScreen*>(Screen(CanvasKey::Prematch));
    ASSERT_TRUE(prematch->MinutesWarning()->isVisible());
    // Every player of the roster is on the bench or in a slot, however long the roster.
    const TeamPtr team = window->Game().Context().UserTeam();
    size_t benchShown = 0;
    // isVisibleTo asks whether a row would show within the preparation, so rows that exist but are
    // hidden do not count.
    for (const screens::BenchItem* row : prematch->BenchRows()) {
        benchShown += row->isVisibleTo(prematch) ? 1 : 0;
    }
    size_t inLineup = 0;
    // An empty id is a slot without a player. With a roster of 15 and 5 filled slots the bench has
    // to show 10 rows.
    for (const std::string& id : team->GetLineup()) {
        inLineup += id.empty() ? 0 : 1;
    }
    EXPECT_EQ(benchShown + inLineup, team->GetPlayersFromTeam().size());
    Screenshot("minutes_warning_prematch");
    QTest::mouseClick(prematch->AutoAssignButton(), Qt::LeftButton);
    Step();
    EXPECT_FALSE(prematch->MinutesWarning()->isVisible());
    EXPECT_EQ(PlannedMinutes::Of(*team).planned, 240);
    Click("backButton");
    // The tab's pointer was taken before the preparation opened and is still good here, as the
    // preparation lies over the menu and does not replace it.
    EXPECT_FALSE(play->MinutesWarning()->isVisible());
}

TEST_F(FirstHourScreensTest, SimulateAheadShowsItsProgressOverTheDoorsAndStops) {
    const auto* play = PlayTab();
    ASSERT_TRUE(play->SimulateAheadButton()->isVisible());
    EXPECT_EQ(play->SimulateAheadButton()->text(), "Simulate to the playoffs");
    Click("simulateAheadButton");
    // The bound on the steps turns a run that never gets to week 3 into a failed check below
    // instead of an endless loop. The exact "Week 3" and the bar's value 3 also need a step to
    // play no more than one week, because the loop looks at the count only between steps.
    for (int i = 0; i < 5000 && Ahead().WeeksPlayed() < 3; ++i) {
        Step();
    }
    ASSERT_TRUE(Ahead().IsRunning());
    ASSERT_TRUE(Progress()->isVisible());
    EXPECT_EQ(Progress()->Title()->text(), "Simulate to the playoffs");
    EXPECT_TRUE(Progress()->ProgressText()->text().startsWith("Week 3 of"));
    EXPECT_EQ(Progress()->Bar()->value(), 3);
    // A disabled button keeps the user from starting a second run over the first.
    EXPECT_FALSE(play->SimulateAheadButton()->isEnabled());
    Screenshot("sim_ahead");
    Click("simulateAheadStop");
    StepUntilIdle(20000);
    EXPECT_FALSE(Ahead().IsRunning());
    EXPECT_FALSE(Progress()->isVisible());
    // The reason tells a run that the user stopped from one that ended by itself. The week bound
    // leaves some room past the three weeks seen above, so that a week already under way may
    // finish.
    EXPECT_EQ(Ahead().LastStop(), SimulateAhead::StopReason::Asked);
    EXPECT_LE(Game().GetCurrentWeek(), 5);
}

TEST_F(FirstHourScreensTest, TheMatchResultUnderHeldDoorsIsFilledOnceAsTheyOpen) {
    // The screen is fetched before the run, so the same widget is read while the doors are closed
    // and after they have opened.
    auto* result = static_cast<screens::MatchResultScreen*>(Screen(CanvasKey::MatchResult));
    const auto label = [result](const char* name) {
        return result->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
    };
    Click("simulateAheadButton");
    for (int i = 0; i < 5000 && Ahead().WeeksPlayed() < 4; ++i) {
        Step();
    }
    ASSERT_TRUE(Ahead().IsRunning());
    // The user has played behind the doors, and the screen nobody sees has not been filled.
    ASSERT_NE(result->PendingMatch(), nullptr);
    EXPECT_EQ(label("homeTeamName"), "");
    EXPECT_TRUE(result->BoxRows(result->HomeBoxRoot()).empty());

    Click("simulateAheadStop");
    StepUntilIdle(20000);
    MatchPtr last;
    // Looks for the user's latest played match without counting on the order of the list. With
    // played matches in weeks 1 to 4, each later week replaces the one held, and matches without a
    // status are passed over.
    for (const MatchPtr& match : League().GetMatches()) {
        if (match->IsMyTeamMatch(kUserTeamID) && match->GetMatchStatus() &&
            (last == nullptr || match->GetWeek() > last->GetWeek())) {
            last = match;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(result->PendingMatch(), nullptr);
    EXPECT_EQ(label("homeTeamName"), League().GetTeam(last->GetHomeTeamID())->GetTeamName());
    // The second half of the score belongs to the away team.
    EXPECT_EQ(label("awayTeamScore"), std::to_string(last->GetScore().second));
    EXPECT_FALSE(result->BoxRows(result->AwayBoxRoot()).empty());
}

TEST_F(FirstHourScreensTest, HeaderRecordAndStandingsWithRealGamesBehindAfterSomeWeeks) {
    Click("simulateAheadButton");
    for (int i = 0; i < 50000 && Ahead().WeeksPlayed() < 8; ++i) {
        Step();
    }
    Click("simulateAheadStop");
    StepUntilIdle(20000);
    ReturnToMenuFromResult();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    const TeamPtr team = window->Game().Context().UserTeam();
    const auto [wins, losses] = team->GetCurrentSeasonStats().GetRecord();
    // The expected text is put together from the model. In week 9 with five wins and three losses
    // it would end with "Week 9  ·  5-3  ·  Classic rules".
    EXPECT_EQ(Find<QLabel>("mainMenuSeasonText")->text(),
              QStringLiteral("Season 1  ·  Week %1  ·  %2-%3  ·  Classic rules")
                  .arg(Game().GetCurrentWeek())
                  .arg(wins)
                  .arg(losses));

    SelectTab(MainMenuTab::League);
    Click("standingsButton");
    ASSERT_TRUE(IsTop(CanvasKey::Standings));
    const TeamList teams = League().GetTeams();
    const TeamSeason& leader = teams.front()->GetCurrentSeasonStats();
    const auto& rows = static_cast<screens::StandingsScreen*>(Screen(CanvasKey::Standings))->Rows();
    // Row k is compared with team k, so the screen and the league have to agree on the order, with
    // the leader in front. At k = 0 the leader is measured against itself.
    for (size_t k = 0; k < teams.size(); ++k) {
        const TeamSeason& season = teams[k]->GetCurrentSeasonStats();
        EXPECT_EQ(rows[k]->GamesBackText()->text().toStdString(),
                  TeamSeason::GamesBehindText(season.HalfGamesBehind(leader)))
            << k;
    }
    Screenshot("standings");
}

}  // namespace
}  // namespace cw::testing
