#include <algorithm>

#include "SeasonScreenFixture.h"
#include "core/GameManager.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/PlayoffBracketScreen.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

// The bracket and the play tab once the regular season is over. The season is played through
// the play tab; the tests then look at the playoffs from different teams' seats by making
// another team the user's, as an advance would refresh the menu for it.
class PlayoffScreensTest : public SeasonScreenFixture {
protected:
    void SetUp() override {
        SeasonScreenFixture::SetUp();
        StartNewGame(0, 0);
        SelectTab(screens::MainMenuTab::Play);
        ASSERT_TRUE(
            AdvanceUntil([this] { return Game().GetSeasonStage() == SeasonStage::Playoffs; }, 90));
        ASSERT_TRUE(IsTop(CanvasKey::Playoffs));
        Click("backButton");
    }

    screens::PlayoffBracketScreen* Bracket() const {
        return static_cast<screens::PlayoffBracketScreen*>(Screen(CanvasKey::Playoffs));
    }
    PlayoffRound& Round(int r) const { return *Context().Playoffs().GetRound(r); }

    void MakeUser(int teamID) {
        Game().SetSelectedTeamID(teamID);
        Context().Navigator().RefreshMainMenu(Game().GetSeasonStage(), Game().GetCurrentWeek());
    }
    // The bracket's text for a team: its name and its seed.
    std::string Title(int teamID) const {
        return screens::MatchupItem::TeamTitle(*Context().League().GetTeam(teamID),
                                               teamID == Game().GetTeamID());
    }
    void ExpectBoxShows(const screens::MatchupItem& box, const PlayoffMatchup& series) {
        EXPECT_EQ(box.HomeTeamName()->Markup(), Title(series.GetHomeTeamID()));
        EXPECT_EQ(box.AwayTeamName()->Markup(), Title(series.GetAwayTeamID()));
        EXPECT_TRUE(box.HomeTeamLogo()->isVisibleTo(Bracket()));
        EXPECT_EQ(box.HomeTeamWins()->text(), QString::number(series.GetSeriesScore().first));
        EXPECT_EQ(box.AwayTeamWins()->text(), QString::number(series.GetSeriesScore().second));
    }
    static void ExpectEmpty(const screens::MatchupItem& box) {
        EXPECT_EQ(box.HomeTeamName()->Markup(), "TBD");
        EXPECT_EQ(box.AwayTeamName()->Markup(), "TBD");
        EXPECT_TRUE(box.HomeTeamLogo()->isHidden());
        EXPECT_TRUE(box.AwayTeamWins()->text().isEmpty());
    }
    // The first series of the current round that is open, or decided, as asked.
    PlayoffMatchupPtr SeriesOfCurrentRound(bool decided) const {
        for (const PlayoffMatchupPtr& series :
             Round(Context().Playoffs().GetPlayoffRound()).GetMatchups()) {
            if (series->GetMatchupStatus() == decided) {
                return series;
            }
        }
        return nullptr;
    }
};

TEST_F(PlayoffScreensTest, BracketSeedsTheFirstRoundAndLeavesTheLaterRoundsOpen) {
    const TeamList& seeds = Context().Playoffs().GetQualifiedTeams();
    const int pairings[8][2] = {{1, 16}, {8, 9},  {3, 14}, {6, 11},
                                {5, 12}, {4, 13}, {7, 10}, {2, 15}};
    for (size_t slot = 0; slot < 8; ++slot) {
        const screens::MatchupItem& box = *Bracket()->RoundBoxes(0)[slot];
        const int home = pairings[slot][0];
        const int away = pairings[slot][1];
        // The user's team is starred in gold wherever it stands in the bracket.
        const auto title = [this, &seeds](int seed) {
            const Team& team = *seeds[static_cast<size_t>(seed - 1)];
            const std::string tail = " <size=75%><color=#FF9900>(" + std::to_string(seed) + ")";
            return team.GetTeamID() == Context().Game().GetTeamID()
                       ? "<b><color=#FFD84D>\u2605 " + team.GetTeamName() + "</b>" + tail
                       : team.GetTeamName() + tail;
        };
        EXPECT_EQ(box.HomeTeamName()->Markup(), title(home));
        EXPECT_EQ(box.AwayTeamName()->Markup(), title(away));
        EXPECT_EQ(box.HomeTeamWins()->text(), "0");
    }
    for (int r = 1; r < 4; ++r) {
        for (const screens::MatchupItem* box : Bracket()->RoundBoxes(r)) {
            ExpectEmpty(*box);
        }
    }
}

TEST_F(PlayoffScreensTest, PlayTabFollowsTheUsersSeriesUntilTheOffSeason) {
    // In an open series: the series panel with the simulate controls.
    const PlayoffMatchupPtr topSeed = Round(0).GetMatchups()[0];
    MakeUser(topSeed->GetHomeTeamID());
    const screens::PlayTabView* play = PlayTab();
    EXPECT_TRUE(play->PlayoffsPanel()->isVisible());
    EXPECT_TRUE(play->SimButtons()->isVisible());
    EXPECT_FALSE(play->SkipButtons()->isVisible());
    EXPECT_EQ(play->PlayoffsPanel()->LeadText()->text(), "Series is tied at 0-0");
    ASSERT_EQ(play->PlayoffsPanel()->GameItems().size(), 7u);
    for (const screens::PlayoffGameItem* game : play->PlayoffsPanel()->GameItems()) {
        EXPECT_TRUE(game->LogoImage()->isHidden());
    }

    PressAdvance();
    MakeUser(topSeed->GetHomeTeamID());
    const auto [home, away] = topSeed->GetSeriesScore();
    ASSERT_EQ(home + away, 1);
    const TeamPtr gameOneWinner =
        League().GetTeam(home == 1 ? topSeed->GetHomeTeamID() : topSeed->GetAwayTeamID());
    EXPECT_EQ(play->PlayoffsPanel()->LeadText()->text().toStdString(),
              gameOneWinner->GetTeamName() + " leads series 1-0");
    const screens::PlayoffGameItem* first = play->PlayoffsPanel()->GameItems()[0];
    EXPECT_FALSE(first->LogoImage()->isHidden());
    EXPECT_EQ(first->LogoImage()->AssetPath(), gameOneWinner->GetTeamLogo());
    EXPECT_TRUE(play->PlayoffsPanel()->GameItems()[1]->LogoImage()->isHidden());
    ExpectBoxShows(*Bracket()->RoundBoxes(0)[0], *topSeed);

    // A series won while others are open: the waiting panel with the skip control.
    while (SeriesOfCurrentRound(true) == nullptr) {
        PressAdvance();
    }
    ASSERT_NE(SeriesOfCurrentRound(false), nullptr);
    MakeUser(SeriesOfCurrentRound(true)->GetSeriesWinner());
    EXPECT_TRUE(play->WaitingPanel()->isVisible());
    EXPECT_TRUE(play->SkipButtons()->isVisible());
    EXPECT_FALSE(play->SimButtons()->isVisible());

    // Waiting plays the rest of the round: the next round's series are in the bracket at once.
    PressAdvance();
    ASSERT_EQ(Context().Playoffs().GetPlayoffRound(), 1);
    for (size_t slot = 0; slot < 4; ++slot) {
        ExpectBoxShows(*Bracket()->RoundBoxes(1)[slot], *Round(1).GetMatchups()[slot]);
    }
    ExpectEmpty(*Bracket()->RoundBoxes(2)[0]);

    // A team that is out: the no-game panel, and one skip plays the playoffs to their end.
    const TeamList standings = League().GetTeams();
    MakeUser(standings.back()->GetTeamID());
    EXPECT_TRUE(play->NoGamePanel()->isVisible());
    EXPECT_TRUE(play->SkipButtons()->isVisible());
    PressAdvance();
    ASSERT_EQ(Game().GetSeasonStage(), SeasonStage::OffSeason);
    EXPECT_TRUE(play->FreeAgencyPanel()->isVisible());
    for (const QWidget* hidden : std::initializer_list<const QWidget*>{
             play->RegularSeasonPanel(), play->PlayoffsPanel(), play->NoGamePanel(),
             play->WaitingPanel(), play->SimButtons(), play->SkipButtons()}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(play->SaveButton()->isVisible());
    // The whole bracket is drawn, the final included.
    ExpectBoxShows(*Bracket()->RoundBoxes(3)[0], *Round(3).GetMatchups()[0]);
}

}  // namespace
}  // namespace cw::testing
