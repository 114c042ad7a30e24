/*
 * Drives the main menu through its tabs and controls and compares what it shows with the league's
 * own data. The fixture starts a game with a fixed team; tests that need results then advance some
 * weeks from the Play tab before they look at standings or leaders. Expected texts are worked out
 * from the league at that moment, so they do not depend on how the matches went. The sliding of
 * the tab strip is followed step by step, since the tabs are switched off while it moves.
 */
#include "SeasonScreenFixture.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "season/Match.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/StandingsRow.h"
#include "ui/screens/StandingsScreen.h"
#include "ui/screens/StatObject.h"

namespace cw::testing {
namespace {

using screens::MainMenuTab;

// Starts each test on the main menu of a new game in slot 0, and gives short ways to the tabs and
// pages.
class MainMenuScreenTest : public SeasonScreenFixture {
protected:
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        StartNewGame(0, kUserTeamID);
    }
    screens::TabMenu* Tabs() const { return Menu()->Tabs(); }
    // The tab's enum value is used as its index, so the items must be in the order of MainMenuTab.
    screens::TabMenuItem* Tab(MainMenuTab tab) const {
        return Tabs()->GetTabMenuItems()[static_cast<size_t>(tab)];
    }
    // The strip moves left to bring a page into view, so its position is the page's x with the
    // sign turned: a page at x 1280 is in view at -1280. The page must exist.
    int PagePosition(MainMenuTab tab) const { return -Menu()->Page(tab)->x(); }
    // Makes the team at a standings place the user's, and refreshes the menu as an advance does.
    void MakeUserTeamAtPlace(size_t place) {
        // The place counts from 0 and indexes the list in standings order, so 0 is the leader. It
        // has to be less than the number of teams.
        const TeamList teams = League().GetTeams();
        Game().SetSelectedTeamID(teams[place]->GetTeamID());
        Context().Navigator().RefreshMainMenu(Game().GetSeasonStage(), Game().GetCurrentWeek());
    }

    static constexpr int kUserTeamID = 5;
};

TEST_F(MainMenuScreenTest, OpensOnItsFirstPageWithATabForEveryPageThatExists) {
    EXPECT_FALSE(Context().Navigator().IsBackButtonShown());
    EXPECT_EQ(Menu()->findChild<QLabel*>("mainMenuTeamName")->text().toStdString(),
              League().GetTeam(kUserTeamID)->GetTeamName());
    EXPECT_EQ(Menu()->findChild<screens::PictureBox*>("mainMenuTeamLogo")->AssetPath(),
              League().GetTeam(kUserTeamID)->GetTeamLogo());
    ASSERT_EQ(Tabs()->GetTabMenuItems().size(), 5u);
    // Pages can be absent, so the test finds the first tab that has one instead of expecting tab
    // 0. Each tab must be enabled exactly when its page exists.
    int firstPage = -1;
    for (int i = 0; i < 5; ++i) {
        const auto tab = static_cast<MainMenuTab>(i);
        const bool hasPage = Menu()->Page(tab) != nullptr;
        EXPECT_EQ(Tab(tab)->isEnabled(), hasPage) << i;
        if (hasPage && firstPage < 0) {
            firstPage = i;
        }
    }
    // If no page was found, the index is still -1 and must not be used as a tab below.
    ASSERT_GE(firstPage, 0);
    EXPECT_EQ(Tabs()->GetSelectedTab(), firstPage);
    EXPECT_TRUE(Tab(static_cast<MainMenuTab>(firstPage))->isChecked());
    EXPECT_EQ(Tabs()->GetContentPosition(), 0);
    Screenshot("main_menu_team");
}

TEST_F(MainMenuScreenTest, ChoosingATabSlidesTheStripToItsPageWithTheTabsOff) {
    Click("tabLeague");
    EXPECT_TRUE(Tabs()->IsScrolling());
    // While the strip slides, all tabs are off, so a second choice cannot start in the middle of
    // the first.
    for (const screens::TabMenuItem* item : Tabs()->GetTabMenuItems()) {
        EXPECT_FALSE(item->isEnabled());
    }
    const int target = PagePosition(MainMenuTab::League);
    // The strip must still be on its way here; a jump straight to the page would pass the checks
    // after the slide but fail this one.
    EXPECT_NE(Tabs()->GetContentPosition(), target);
    Step(14);  // 0.2 seconds at 60 frames a second, and one more
    EXPECT_FALSE(Tabs()->IsScrolling());
    EXPECT_EQ(Tabs()->GetContentPosition(), target);
    // After the slide, only the tabs that have a page are switched on again, and only the chosen
    // one is checked.
    for (int i = 0; i < 5; ++i) {
        const auto tab = static_cast<MainMenuTab>(i);
        EXPECT_EQ(Tab(tab)->isEnabled(), Menu()->Page(tab) != nullptr) << i;
        EXPECT_EQ(Tab(tab)->isChecked(), tab == MainMenuTab::League) << i;
    }
}

TEST_F(MainMenuScreenTest, ThePageStaysInViewAcrossAdvancesAndResizes) {
    SelectTab(MainMenuTab::Play);
    PressAdvance();
    ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_EQ(Tabs()->GetSelectedTab(), static_cast<int>(MainMenuTab::Play));
    EXPECT_EQ(Tabs()->GetContentPosition(), PagePosition(MainMenuTab::Play));
    // Resizing moves the pages within the strip, so the old position would show the wrong part.
    // The expected position is read again from the page after the step.
    window->resize(960, 540);
    Step();
    EXPECT_EQ(Tabs()->GetContentPosition(), PagePosition(MainMenuTab::Play));
    EXPECT_EQ(Menu()->Page(MainMenuTab::Play)->width(), Menu()->Page(MainMenuTab::League)->width());
}

// The expected start is the place less 2, which puts the user in the middle row, held between 0
// and the number of teams less 5. Place 9 of 30 starts at 7; place 28 of 30 would start at 26 but
// is held at 25; place 2 of 4 starts at 0, as the league is shorter than the preview.
TEST(LeagueTabPreviewTest, FiveRowsAroundTheUserWithinTheLeague) {
    const struct {
        int place;
        int teams;
        int start;
    } cases[] = {{0, 30, 0},   {2, 30, 0},   {3, 30, 1}, {9, 30, 7}, {27, 30, 25},
                 {28, 30, 25}, {29, 30, 25}, {9, 10, 5}, {2, 4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(screens::LeagueTabView::PreviewStart(c.place, c.teams), c.start)
            << c.place << " of " << c.teams;
    }
}

TEST_F(MainMenuScreenTest, LeaguePreviewShowsTheFiveTeamsAroundTheUser) {
    SelectTab(MainMenuTab::Play);
    for (int week = 0; week < 3; ++week) {
        PressAdvance();
    }
    // The place counts from 0 and the first shown from 1, as on the screen. Place 9 starts the
    // preview at index 7, shown as 8, and place 29 is held at index 25, shown as 26.
    const struct {
        size_t place;
        int firstShown;
    } cases[] = {{0, 1}, {9, 8}, {29, 26}};
    for (const auto& c : cases) {
        MakeUserTeamAtPlace(c.place);
        const TeamList teams = League().GetTeams();
        const int leaderWins = teams.front()->GetCurrentSeasonStats().GetWins();
        const auto& rows = LeagueTab()->PreviewRows();
        // The size is asserted first because the rows are then matched by index with the teams.
        ASSERT_EQ(rows.size(), 5u);
        for (size_t k = 0; k < rows.size(); ++k) {
            const int place = c.firstShown + static_cast<int>(k);
            const TeamPtr& team = teams[static_cast<size_t>(place - 1)];
            EXPECT_EQ(rows[k]->PlaceText()->text(), QString::number(place)) << c.place;
            EXPECT_EQ(rows[k]->GetTeam(), team) << c.place;
            EXPECT_EQ(rows[k]->GamesBackText()->text(),
                      QString::number(leaderWins - team->GetCurrentSeasonStats().GetWins()));
            // Turns the shown place back to an index to tell which row is the user's; that row
            // alone must end with the star.
            const bool isUser = static_cast<size_t>(place - 1) == c.place;
            EXPECT_EQ(rows[k]->TeamNameText()->Markup().ends_with("<sprite name=\"star\">"),
                      isUser);
        }
    }
}

TEST_F(MainMenuScreenTest, LeadersShowTheirPerGameAveragesAndLinkToThePlayers) {
    SelectTab(MainMenuTab::Play);
    for (int week = 0; week < 3; ++week) {
        PressAdvance();
    }
    SelectTab(MainMenuTab::League);
    // The title joins the player's name and the coloured team name, and is compared as markup,
    // before it is drawn.
    const auto title = [this](const PlayerPtr& p) {
        return p->GetFullName() + " - <color=#FF9900>" +
               League().GetTeam(p->GetTeamID())->GetTeamName();
    };
    const auto value = [](const screens::StatObject* row, size_t i) {
        return row->NumberTexts()[i]->text();
    };
    // Points are not one stored figure here; the scorers are ranked by the sum of free throws and
    // the points from two- and three-pointers.
    const PlayerList scorers = League().GetTopListOfStat(
        {"freeThrowsMade", "twoPointersPoints", "threePointersPoints"}, 3);
    const PlayerList assisters = League().GetTopListOfStat("assists", 3);
    const PlayerList rebounders = League().GetTopListOfStat("rebounds", 3);
    const PlayerList mvps = League().GetMVPList(3);
    // Per-game figures: always one decimal, "8.0" too.
    for (size_t k = 0; k < 3; ++k) {
        const screens::StatObject* scorer = LeagueTab()->TopScorerRows()[k];
        EXPECT_EQ(scorer->TitleText()->Markup(), title(scorers[k]));
        EXPECT_EQ(value(scorer, 0), screens::StatObject::FormatValue(
                                        scorers[k]->GetLatestSeason()->GetAveragePoints(), true));
        EXPECT_EQ(scorer->GetPlayer(), scorers[k]);
        EXPECT_TRUE(scorer->IsLinkActive());
        EXPECT_EQ(value(LeagueTab()->TopAssisterRows()[k], 0),
                  screens::StatObject::FormatValue(
                      assisters[k]->GetLatestSeason()->GetAverageOfStat("assists"), true));
        EXPECT_EQ(value(LeagueTab()->TopRebounderRows()[k], 0),
                  screens::StatObject::FormatValue(
                      rebounders[k]->GetLatestSeason()->GetAverageOfStat("rebounds"), true));
        const screens::StatObject* mvp = LeagueTab()->MvpRaceRows()[k];
        EXPECT_EQ(mvp->TitleText()->Markup(), title(mvps[k]));
        // The number texts are read by index below, so their count has to be certain first.
        ASSERT_EQ(mvp->NumberTexts().size(), 3u);
        EXPECT_EQ(value(mvp, 0),
                  screens::StatObject::FormatValue(mvps[k]->GetLatestSeason()->GetAveragePoints(), true));
        EXPECT_EQ(value(mvp, 2), screens::StatObject::FormatValue(
                                     mvps[k]->GetLatestSeason()->GetAverageOfStat("rebounds"), true));
    }
    Screenshot("main_menu_league");
    // The playoffs are not on before the regular season ends; the statistics centre only with
    // the player search.
    EXPECT_FALSE(LeagueTab()->PlayoffsButton()->isEnabled());
    EXPECT_EQ(LeagueTab()->StatsCenterButton()->isEnabled(),
              Screen(CanvasKey::PlayerSearch) != nullptr);
}

TEST_F(MainMenuScreenTest, StandingsControlOpensTheWholeTableOverTheMenu) {
    SelectTab(MainMenuTab::Play);
    PressAdvance();
    PressAdvance();
    SelectTab(MainMenuTab::League);
    Click("standingsButton");
    ASSERT_TRUE(IsTop(CanvasKey::Standings));
    EXPECT_TRUE(Context().Navigator().IsBackButtonShown());
    const TeamList teams = League().GetTeams();
    const int leaderWins = teams.front()->GetCurrentSeasonStats().GetWins();
    const auto& rows = static_cast<screens::StandingsScreen*>(Screen(CanvasKey::Standings))->Rows();
    // The table has a fixed 32 rows, whatever the size of the league. The first ones take the
    // teams in order and the rest must be hidden, so a league of 30 teams leaves two hidden.
    ASSERT_EQ(rows.size(), 32u);
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k >= teams.size()) {
            // Visibility is asked relative to the screen, so the answer rests on the row and the
            // parents between them, not on whether the window is shown.
            EXPECT_FALSE(rows[k]->isVisibleTo(Screen(CanvasKey::Standings))) << k;
            continue;
        }
        EXPECT_TRUE(rows[k]->isVisibleTo(Screen(CanvasKey::Standings))) << k;
        EXPECT_EQ(rows[k]->PlaceText()->text(), QString::number(k + 1));
        EXPECT_EQ(rows[k]->GetTeam(), teams[k]);
        EXPECT_EQ(rows[k]->WinsText()->text(),
                  QString::number(teams[k]->GetCurrentSeasonStats().GetWins()));
        // Games back is the leader's wins less the team's own, so the first row shows 0.
        EXPECT_EQ(rows[k]->GamesBackText()->text(),
                  QString::number(leaderWins - teams[k]->GetCurrentSeasonStats().GetWins()));
    }
    Screenshot("standings_week_two");
    Click("backButton");
    EXPECT_TRUE(IsTop(CanvasKey::MainMenu));
    EXPECT_FALSE(Context().Navigator().IsBackButtonShown());
}

TEST_F(MainMenuScreenTest, PlayTabShowsTheNextMatchWithTheSimulateControls) {
    SelectTab(MainMenuTab::Play);
    const auto* play = PlayTab();
    EXPECT_TRUE(play->RegularSeasonPanel()->isVisible());
    EXPECT_TRUE(play->SimButtons()->isVisible());
    // The panels for other stages share this tab, so it is checked that none of them shows beside
    // the regular season's.
    for (const QWidget* hidden : std::initializer_list<const QWidget*>{
             play->PlayoffsPanel(), play->NoGamePanel(), play->WaitingPanel(),
             play->FreeAgencyPanel(), play->SkipButtons()}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(play->SaveButton()->isVisible());
    // The match is kept across the advance, so the same object can be asked afterwards whether it
    // was played.
    const MatchPtr next = League().GetNextMatchData();
    EXPECT_EQ(play->RegularSeasonPanel()->HomeTeamText()->text().toStdString(),
              League().GetTeam(next->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(play->RegularSeasonPanel()->AwayTeamText()->text().toStdString(),
              League().GetTeam(next->GetAwayTeamID())->GetTeamName());
    Screenshot("main_menu_play");

    PressAdvance();
    EXPECT_EQ(Game().GetCurrentWeek(), 1);
    EXPECT_TRUE(next->GetMatchStatus());
    // The league is asked again, since the match held from before is over; the panel must now show
    // the one of week 2.
    const MatchPtr following = League().GetNextMatchData();
    EXPECT_EQ(following->GetWeek(), 2);
    EXPECT_EQ(PlayTab()->RegularSeasonPanel()->HomeTeamText()->text().toStdString(),
              League().GetTeam(following->GetHomeTeamID())->GetTeamName());
}

}  // namespace
}  // namespace cw::testing
