/*
 * Walks one long path through the screens: a slot, the choice of team, the lineup, every week of
 * the season, the bracket, the save and the load. The helpers each begin and end on a known
 * screen, so their order in the test matters. Texts taken after saving are kept as plain strings
 * and compared after the window is opened again, since widgets of the old window can no longer be
 * read by then.
 */
#include "SeasonScreenFixture.h"
#include "persistence/screens/SaveGameButton.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/Notification.h"
#include "ui/screens/PickTeamItem.h"
#include "ui/screens/PlayoffBracketScreen.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StandingsScreen.h"
#include "ui/screens/StartupScreen.h"
#include "ui/screens/TeamOverviewScreen.h"

namespace cw::testing {
namespace {

using screens::MainMenuTab;

// A whole regular season played through the screens alone, saved at the start of the playoffs
// and loaded again in a new window.
class GameThroughScreensTest : public SeasonScreenFixture {
protected:
    static constexpr int kUserTeamID = 8;
    // A season of 82 weeks ends on the 83rd advance; a few more leave room for a fault.
    static constexpr int kMaxAdvances = 90;

    // The standings as the standings screen shows them, one "place name wins losses" per row.
    std::vector<std::string> ReadStandings() {
        // Works from the main menu and returns to it, leaving the League tab selected. The check
        // of the top screen is an EXPECT because ASSERT can only be used in functions that return
        // nothing.
        SelectTab(MainMenuTab::League);
        Click("standingsButton");
        EXPECT_TRUE(IsTop(CanvasKey::Standings));
        std::vector<std::string> rows;
        for (const screens::TeamItem* row :
             static_cast<screens::StandingsScreen*>(Screen(CanvasKey::Standings))->Rows()) {
            // Hidden rows are left out, so the 30 rows expected later are rows a user would see.
            if (row->isVisibleTo(Screen(CanvasKey::Standings))) {
                // A team in first place with 60 wins and 22 losses gives "1 Name 60 22", with the
                // name in its raw markup.
                rows.push_back((row->PlaceText()->text() + " " +
                                QString::fromStdString(row->TeamNameText()->Markup()) + " " +
                                row->WinsText()->text() + " " + row->LossesText()->text())
                                   .toStdString());
            }
        }
        Click("backButton");
        return rows;
    }

    std::string SeasonText() const {
        // The label is looked up at each call, which lets the same helper serve the window before
        // and after the reopening.
        return Menu()->findChild<QLabel*>("mainMenuSeasonText")->text().toStdString();
    }

    void PickTeamFromTheOverview(int teamID) {
        Click("selectTeamButton");
        ASSERT_TRUE(IsTop(CanvasKey::TeamOverview));
        auto* overview = static_cast<screens::TeamOverviewScreen*>(Screen(CanvasKey::TeamOverview));
        // The team's ID serves as the row's index, which holds only while the overview lists the
        // teams in the order of their IDs.
        QTest::mouseClick(overview->TeamRows()[static_cast<size_t>(teamID)], Qt::LeftButton);
        Step();
        ASSERT_TRUE(IsTop(CanvasKey::Setup));
    }

    void SetTheLineupAutomatically() {
        Click("prepareMatchButton");
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::Prematch));
        Click("selectAutomaticallyButton");
        // One empty id would mean a slot that the automatic choice left open.
        for (const std::string& id : League().GetTeam(kUserTeamID)->GetLineup()) {
            EXPECT_FALSE(id.empty());
        }
        Click("backButton");
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    }
};

TEST_F(GameThroughScreensTest, FromAnEmptySlotToThePlayoffsAndBackFromTheSave) {
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::Setup));
    PickTeamFromTheOverview(kUserTeamID);
    Click("rulesButtonClassic");
    Click("startGameButton");
    StepUntilIdle();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    SelectTab(MainMenuTab::Play);
    SetTheLineupAutomatically();

    // The regular season, week by week, until the week after the last one has no match left.
    const int lastWeek = League().GetMatches().back()->GetWeek();
    // The last match of the list is taken for the one with the latest week, which needs the list
    // to be in order of weeks. If the week is not reached within the allowed advances, the test
    // ends here.
    ASSERT_TRUE(AdvanceUntil([&] { return Game().GetCurrentWeek() == lastWeek; }, kMaxAdvances));
    // Without a match there is nothing to simulate, so the skip buttons stand in place of the
    // simulation buttons.
    EXPECT_TRUE(PlayTab()->NoGamePanel()->isVisible());
    EXPECT_TRUE(PlayTab()->SkipButtons()->isVisible());
    EXPECT_FALSE(PlayTab()->SimButtons()->isVisible());

    // The next advance ends the season: the bracket opens over the menu.
    Click("skipButton");
    StepUntilIdle();
    ASSERT_EQ(Game().GetSeasonStage(), SeasonStage::Playoffs);
    ASSERT_TRUE(IsTop(CanvasKey::Playoffs));
    const auto* bracket = static_cast<screens::PlayoffBracketScreen*>(Screen(CanvasKey::Playoffs));
    const TeamList& seeds = Context().Playoffs().GetQualifiedTeams();
    ASSERT_EQ(seeds.size(), 16u);
    const screens::MatchupItem* first = bracket->RoundBoxes(0)[0];
    // The first box pairs the best seed with the last: indexes 0 and 15 are shown as places 1 and
    // 16.
    EXPECT_EQ(first->HomeTeamName()->Markup(),
              seeds[0]->GetTeamName() + " <size=75%><color=#FF9900>(1)");
    EXPECT_EQ(first->AwayTeamName()->Markup(),
              seeds[15]->GetTeamName() + " <size=75%><color=#FF9900>(16)");
    EXPECT_EQ(first->HomeTeamWins()->text(), "0");
    // Sixteen teams make rounds of 8, 4, 2 and 1 series, so round index 3 is the final, whose
    // teams are not known yet.
    EXPECT_EQ(bracket->RoundBoxes(3)[0]->HomeTeamName()->Markup(), "TBD");
    // A copy of the text, as the box it comes from does not outlive the window.
    const std::string firstSeries = first->HomeTeamName()->Markup();
    Screenshot("bracket");
    Click("backButton");
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    SelectTab(MainMenuTab::League);
    EXPECT_TRUE(LeagueTab()->PlayoffsButton()->isEnabled());

    SelectTab(MainMenuTab::Play);
    Click("saveButton");
    EXPECT_EQ(Context().Notifications().GetText(), "Game was successfully saved!");
    // Nothing is advanced between the save and these two readings, so they describe the state that
    // was saved.
    const std::string seasonText = SeasonText();
    const std::vector<std::string> standings = ReadStandings();
    ASSERT_EQ(standings.size(), 30u);

    Reopen();
    auto* startup = static_cast<screens::StartupScreen*>(Screen(CanvasKey::Startup));
    // The slot has to name the saved team before anything is loaded from it.
    EXPECT_EQ(startup->LoadButtons()[0]->TeamName()->text().toStdString(),
              League().GetTeam(kUserTeamID)->GetTeamName());
    PressSlot(0);
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Game().GetTeamID(), kUserTeamID);
    EXPECT_EQ(Game().GetSeasonStage(), SeasonStage::Playoffs);
    EXPECT_EQ(SeasonText(), seasonText);
    EXPECT_EQ(ReadStandings(), standings);
    SelectTab(MainMenuTab::League);
    // After loading the menu is on top and not the bracket, so the bracket is opened through the
    // League tab.
    Click("playoffsButton");
    ASSERT_TRUE(IsTop(CanvasKey::Playoffs));
    const auto* loadedBracket =
        static_cast<screens::PlayoffBracketScreen*>(Screen(CanvasKey::Playoffs));
    EXPECT_EQ(loadedBracket->RoundBoxes(0)[0]->HomeTeamName()->Markup(), firstSeries);
}

}  // namespace
}  // namespace cw::testing
