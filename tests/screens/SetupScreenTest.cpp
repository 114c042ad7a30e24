/*
 * Drives the set-up screen through its own controls and through the selection object, then
 * compares the widgets with the game and league behind them. The fixture presses slot 0 first, so
 * each of its tests begins on the set-up screen with no team chosen. From there a test picks a
 * team directly, at random or on the team overview, and checks the summary, the rules choice or
 * what the start control builds. The salary text is tested apart, without the fixture, as it needs
 * only a payroll and a cap.
 */
#include <algorithm>

#include "SeasonScreenFixture.h"
#include "core/ConfigManager.h"
#include "model/Player.h"
#include "season/Match.h"
#include "ui/SetupModel.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/SetupScreen.h"
#include "ui/screens/TeamOverviewScreen.h"

namespace cw::testing {
namespace {

class SetupScreenTest : public SeasonScreenFixture {
protected:
    // The base set-up runs first, then the slot press that opens the screen. If the fatal check
    // fails here, GoogleTest skips the test body, so no test works on a set-up screen that never
    // opened.
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        PressSlot(0);
        ASSERT_TRUE(IsTop(CanvasKey::Setup));
    }
    // Not Setup(): GoogleTest keeps a virtual of that name to catch a misspelt SetUp.
    screens::SetupScreen* SetupView() const {
        // The cast is unchecked: the key and the type must stand for the same screen.
        return static_cast<screens::SetupScreen*>(Screen(CanvasKey::Setup));
    }
};

TEST_F(SetupScreenTest, NothingIsChosenAtFirstAndTheStartControlIsOff) {
    EXPECT_FALSE(SetupView()->TeamPanel()->isVisible());
    EXPECT_TRUE(SetupView()->NoTeamPanel()->isVisible());
    EXPECT_FALSE(SetupView()->StartGameButton()->isEnabled());
    EXPECT_TRUE(SetupView()->RandomTeamButton()->isEnabled());
}

TEST_F(SetupScreenTest, ChosenTeamShowsItsSummary) {
    Context().Selection().SelectTeam(0);
    Step();
    const TeamPtr team = League().GetTeam(0);
    EXPECT_EQ(Game().GetTeamID(), 0);
    EXPECT_TRUE(SetupView()->TeamPanel()->isVisible());
    EXPECT_FALSE(SetupView()->NoTeamPanel()->isVisible());
    EXPECT_TRUE(SetupView()->StartGameButton()->isEnabled());
    EXPECT_EQ(SetupView()->RatingLabel()->Markup(),
              "Average team rating  <color=\"white\">" +
                  std::to_string(team->GetAverageTeamRating()) + " OVR");
    EXPECT_EQ(SetupView()->SalaryLabel()->Markup(),
              SetupModel::SalaryText(team->GetTotalSalaryAmount(),
                                     Context().Configuration().GetCurrentConfig().SalaryCap));
    // The first team of the league file holds the first pick of round one and the last of
    // round two.
    EXPECT_EQ(SetupView()->DraftPickOneLabel()->Markup(), "Round 1  <color=\"white\">Pick 1");
    EXPECT_EQ(SetupView()->DraftPickTwoLabel()->Markup(), "Round 2  <color=\"white\">Pick 30");

    // The expected order is worked out from the squad itself, not read from the screen. Rows are
    // compared by index, so the squad needs at least as many players as there are rows.
    std::vector<int> ratings;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        ratings.push_back(player->CalculateRatingForPosition());
    }
    // An ascending sort over reverse iterators leaves the vector descending: 70, 85, 78 becomes
    // 85, 78, 70.
    std::sort(ratings.rbegin(), ratings.rend());
    const auto& rows = SetupView()->BestPlayerRows();
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_TRUE(rows[k]->isVisible()) << k;
        EXPECT_EQ(rows[k]->GetPlayer()->GetRating(), ratings[k]) << k;
        EXPECT_FALSE(rows[k]->HasLink());
    }
    Screenshot("setup");
}

TEST_F(SetupScreenTest, TheRulesChoiceHasTwoLinesAndStartsWithRealistic) {
    Context().Selection().SelectTeam(3);
    Step();
    const auto& buttons = SetupView()->RulesButtons();
    const auto& lines = SetupView()->RulesLines();
    // Fatal, because both lists are indexed below.
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(buttons[0]->text().toStdString(), "Realistic");
    EXPECT_EQ(buttons[1]->text().toStdString(), "Classic");
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());
    for (const QLabel* line : lines) {
        EXPECT_TRUE(line->isVisible());
        EXPECT_FALSE(line->text().isEmpty());
    }
    Screenshot("rules_choice");
    // Switching to Classic and back makes the Realistic result at the end depend on the last press
    // and not just on the default.
    Click("rulesButtonClassic");
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked());
    Click("rulesButtonRealistic");
    Click("startGameButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetRules().Kind(), RuleSetKind::Realistic);
    // The main menu says which rules the league plays under.
    const QLabel* season = Menu()->findChild<QLabel*>("mainMenuSeasonText");
    // findChild gives null when no child has that name, so this is checked before the text is
    // read.
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->text().endsWith(QStringLiteral("Realistic rules")))
        << season->text().toStdString();
}

TEST_F(SetupScreenTest, MediaExpectationFollowsThePlaceByAverageRating) {
    // The sort works on a local list. It is stable, so teams with equal ratings keep their league
    // order.
    TeamList byRating = League().GetTeams();
    std::stable_sort(byRating.begin(), byRating.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetAverageTeamRating() > b->GetAverageTeamRating();
    });
    // Places count from 0, so 0 is the best team and 29 the thirtieth. Places 5 and 6 are
    // neighbours on either side of a change of text: the sixth team is still a contender, the
    // seventh a playoff team.
    const struct {
        size_t place;
        const char* expectation;
    } cases[] = {{0, "Championship favorite"},
                 {5, "Championship contender"},
                 {6, "Playoff team"},
                 {16, "Mid-tier contender"},
                 {29, "Underdog challenger"}};
    for (const auto& c : cases) {
        // The label is read with no step in between, so it has to be right as soon as the choice
        // is made.
        Context().Selection().SelectTeam(byRating[c.place]->GetTeamID());
        EXPECT_EQ(SetupView()->MediaExpectationLabel()->Markup(),
                  std::string("Media expectation  <color=\"white\">") + c.expectation)
            << c.place;
    }
}

TEST(SetupScreenTextTest, SalaryTextShowsWhatIsLeftUnderTheCap) {
    // The remainder comes from the full amounts, not the rounded ones. In the last case 120250000
    // is shown as 120.2M, yet 120000000 - 120250000 = -250000 gives -250.0K and not -200.0K. A
    // remainder under a million is shown in K, as with the 500000 left in the second case.
    const struct {
        int payroll;
        int cap;
        const char* expected;
    } cases[] = {
        {100000000, 120000000, "Current salary  <color=\"white\">100.0M / 120.0M    (20.0M)"},
        {119500000, 120000000, "Current salary  <color=\"white\">119.5M / 120.0M    (500.0K)"},
        // Over the cap the remainder is negative, in the same units as the amounts.
        {125000000, 120000000, "Current salary  <color=\"white\">125.0M / 120.0M    (-5.0M)"},
        {120250000, 120000000, "Current salary  <color=\"white\">120.2M / 120.0M    (-250.0K)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupModel::SalaryText(c.payroll, c.cap), c.expected) << c.payroll;
    }
}

TEST_F(SetupScreenTest, RandomChoiceNeverRepeatsTheLastChoice) {
    // Before any choice the last choice counts as team 0.
    int previous = 0;
    // Only neighbouring choices are compared: 3, 8, 3 passes, while 3, 3 fails.
    for (int i = 0; i < 40; ++i) {
        Click("randomTeamButton");
        const int chosen = Game().GetTeamID();
        EXPECT_NE(chosen, previous) << i;
        EXPECT_TRUE(SetupView()->TeamPanel()->isVisible());
        EXPECT_EQ(SetupView()->findChild<QLabel*>("setupTeamName")->text().toStdString(),
                  League().GetTeam(chosen)->GetTeamName());
        previous = chosen;
    }
}

TEST_F(SetupScreenTest, StartBuildsTheScheduleAndOpensTheMainMenuOfTheTeam) {
    // With no matches beforehand, those found after the start must come from the start itself.
    ASSERT_TRUE(League().GetMatches().empty());
    Context().Selection().SelectTeam(12);
    Click("rulesButtonClassic");
    Click("startGameButton");
    // Checked before the steps that finish the start: the control goes off with the press, so a
    // second press cannot begin another start meanwhile.
    EXPECT_FALSE(SetupView()->StartGameButton()->isEnabled());
    StepUntilIdle();
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_FALSE(League().GetMatches().empty());
    EXPECT_TRUE(Game().GetTeamPickedStatus());
    EXPECT_EQ(Game().GetTeamID(), 12);
    // The league points at the user's first match.
    const MatchPtr next = League().GetNextMatchData();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetWeek(), 1);
    EXPECT_TRUE(next->IsMyTeamMatch(12));
}

TEST_F(SetupScreenTest, TeamOverviewChoosesForTheSetUpAndCloses) {
    Click("selectTeamButton");
    ASSERT_TRUE(IsTop(CanvasKey::TeamOverview));
    auto* overview = static_cast<screens::TeamOverviewScreen*>(Screen(CanvasKey::TeamOverview));
    // Guards the index below. Row 3 is expected to choose team 3, so the rows must follow the team
    // IDs.
    ASSERT_GT(overview->TeamRows().size(), 3u);
    QTest::mouseClick(overview->TeamRows()[3], Qt::LeftButton);
    Step();
    EXPECT_TRUE(IsTop(CanvasKey::Setup));
    EXPECT_EQ(Game().GetTeamID(), 3);
    EXPECT_EQ(SetupView()->findChild<QLabel*>("setupTeamName")->text().toStdString(),
              League().GetTeam(3)->GetTeamName());
    EXPECT_TRUE(SetupView()->StartGameButton()->isEnabled());
}

}  // namespace
}  // namespace cw::testing
