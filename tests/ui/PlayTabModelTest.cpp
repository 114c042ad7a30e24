/*
 * Plays a headless twenty-team game and checks what the play tab's model reports in each stage of
 * the season: the panel, the controls, the texts and the screens its presses open. The fixture
 * owns the game and a model built on its context. A test changes the game, refreshes the model and
 * then reads it. Presses that play matches or open the preparation finish later, so those tests
 * wait until the scene is idle before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/PlannedMinutes.h"
#include "ui/PlayTabModel.h"
#include "ui/PrematchModel.h"

namespace cw::testing {
namespace {

using Panel = PlayTabModel::Panel;
using Controls = PlayTabModel::Controls;

constexpr int kTeams = 20;
constexpr int kGamesPerTeam = 4;
// Two wins settle a best of three, so the playoff test sees 1-0 as a lead and the second win as
// the end of the series. It is also the number of winner boxes expected.
constexpr int kBestOf = 3;

// The play tab of a headless game of twenty teams. The scripted simulator lets the home side
// win, except that `favourite` wins every game it plays: its series ends before the others.
class PlayTabModelTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the model exists before there is a league.
    // The league is read first, the game then starts with team 0, and the refresh lets the model
    // pick up both.
    PlayTabModelTest() {
        play.ReadLeague(kTeams);
        play.StartGame(0);
        model.Refresh();
    }

    // The pair is home points, then away points. Only an away favourite needs its own case,
    // 90-100; a favourite at home already wins by the 100-90 of any other match.
    static std::pair<int, int> Result(const Match& match, int favourite) {
        if (match.GetAwayTeamID() == favourite) {
            return {90, 100};
        }
        return {100, 90};
    }

    // Stops after 50 advances, so a season that never ends fails on the stage check instead of
    // looping for ever. It returns void because a fatal gtest assertion needs that.
    void PlayToThePlayoffs() {
        for (int i = 0; i < 50 && play.Game().GetSeasonStage() == SeasonStage::RegularSeason; ++i) {
            play.Advance();
        }
        ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    }
    // Call this after PlayToThePlayoffs: front() needs a list with at least one series.
    PlayoffMatchupPtr TopSeedSeries() {
        return play.Scene().Playoffs().GetAllPlayoffsMatchups().front();
    }
    // With the team that is already selected this is a plain refresh, which the playoff test uses
    // after each game.
    void MakeUser(int teamID) {
        play.Game().SetSelectedTeamID(teamID);
        model.Refresh();
    }

    // Read through the captured `this` at each simulated match, so a test can set it in the middle
    // of a game and it counts from the next match on. At -1 the home side wins.
    int favourite = -1;
    PlayScene play{PlayConfig(kGamesPerTeam, kBestOf,
                              std::make_shared<ScriptedSimulator>([this](const Match& match) {
                                  return Result(match, favourite);
                              }))};
    // Declared after `play`, since it is built from that scene's context and must be destroyed
    // before it.
    PlayTabModel model{play.Scene().Context()};
};

TEST_F(PlayTabModelTest, ARegularSeasonWeekShowsTheUsersNextMatchWithoutMovingTheSeason) {
    EXPECT_EQ(model.ShownPanel(), Panel::RegularSeason);
    EXPECT_EQ(model.ShownControls(), Controls::Simulate);
    // The expected texts come from the league's own next match, so the test does not depend on who
    // meets whom in the schedule.
    const MatchPtr next = play.League().GetNextMatchData();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(model.WeekText(), "Week " + std::to_string(next->GetWeek()));
    EXPECT_EQ(model.Home().name, play.League().GetTeam(next->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(model.Away().logo, play.League().GetTeam(next->GetAwayTeamID())->GetTeamLogo());
    EXPECT_TRUE(model.CanPrepareMatch());

    // Drawing again changes nothing in the league.
    const int index = play.League().GetNextMatchIndex();
    model.Refresh();
    model.Refresh();
    EXPECT_EQ(play.League().GetNextMatchIndex(), index);
}

TEST_F(PlayTabModelTest, EveryRefreshIsAnnounced) {
    int changes = 0;
    // Subscribed after the constructor's refresh, so that one is not counted.
    auto subscription = model.OnChanged.Subscribe([&changes] { ++changes; });
    model.Refresh();
    EXPECT_EQ(changes, 1);
}

TEST_F(PlayTabModelTest, AWeekWithoutAGameOffersOnlyTheSkip) {
    // After the last league week the user's team has nothing left to play.
    play.Game().SetLoadData(SeasonStage::RegularSeason, 0, 1000, 0);
    model.Refresh();
    EXPECT_EQ(model.ShownPanel(), Panel::NoGame);
    EXPECT_EQ(model.ShownControls(), Controls::Skip);
    EXPECT_TRUE(model.WeekText().empty());
}

TEST_F(PlayTabModelTest, TheOffSeasonShowsTheFreeAgencyPanelWithoutControls) {
    play.Game().SetLoadData(SeasonStage::OffSeason, 0, 0, 0);
    model.Refresh();
    EXPECT_EQ(model.ShownPanel(), Panel::FreeAgency);
    EXPECT_EQ(model.ShownControls(), Controls::None);
}

TEST_F(PlayTabModelTest, ThePlayoffsFollowTheUsersSeriesThroughItsStates) {
    PlayToThePlayoffs();
    const PlayoffMatchupPtr series = TopSeedSeries();
    // Set once the pairings are known and before the first playoff game. The regular season was
    // therefore decided by home wins alone.
    favourite = series->GetHomeTeamID();

    // An open series: its teams, the score in words and one empty box per game.
    MakeUser(series->GetHomeTeamID());
    EXPECT_EQ(model.ShownPanel(), Panel::Playoffs);
    EXPECT_EQ(model.ShownControls(), Controls::Simulate);
    EXPECT_EQ(model.SeriesText(), "Series is tied at 0-0");
    EXPECT_EQ(model.Home().name, play.League().GetTeam(series->GetHomeTeamID())->GetTeamName());
    // The boxes are there before a game is played: three empty strings, not an empty list.
    EXPECT_EQ(model.GameWinnerLogos(), std::vector<std::string>(kBestOf));

    // The first game: the winner's logo in the first box.
    model.PressAdvance();
    // The press only starts the game; reading the series earlier could still find it at 0-0.
    play.WaitUntilIdle();
    MakeUser(series->GetHomeTeamID());
    const std::string winnerLogo = play.League().GetTeam(favourite)->GetTeamLogo();
    EXPECT_EQ(model.GameWinnerLogos()[0], winnerLogo);
    EXPECT_TRUE(model.GameWinnerLogos()[1].empty());
    EXPECT_EQ(model.SeriesText(),
              play.League().GetTeam(favourite)->GetTeamName() + " leads series 1-0");

    // Won while the other series still play: the waiting panel with the skip.
    model.PressAdvance();
    play.WaitUntilIdle();
    MakeUser(series->GetHomeTeamID());
    // Two wins from two games must have settled the series. Without this check a wrong panel below
    // could not be told from an unfinished series.
    ASSERT_EQ(series->GetSeriesWinner(), favourite);
    EXPECT_EQ(model.ShownPanel(), Panel::Waiting);
    EXPECT_EQ(model.ShownControls(), Controls::Skip);

    // A team that did not qualify: the no-game panel with the skip.
    MakeUser(play.League().GetTeams().back()->GetTeamID());
    EXPECT_EQ(model.ShownPanel(), Panel::NoGame);
    EXPECT_EQ(model.ShownControls(), Controls::Skip);
}

// A plan one minute short at any one of the five positions warns, on the play tab and in the
// match preparation, in the regular season and in the playoffs alike.
TEST_F(PlayTabModelTest, APlanShortAtAnyOnePositionWarnsInEveryStageThatShowsIt) {
    PrematchModel prematch(play.Scene().Context());
    const auto refresh = [&] {
        model.Refresh();
        prematch.Refresh();
    };
    // Checks the user's team of the moment, so it can run again after the user changes. The full
    // plan must be silent first; otherwise a warning that is always on would pass the position
    // checks.
    const auto checkEveryPosition = [&](const std::string& stage, Panel panel) {
        const TeamPtr team = play.Scene().Context().UserTeam();
        ASSERT_NE(team, nullptr);
        PlannedMinutes::AutoAssign(*team, play.Scene().Context().Rules().Matches().Policy());
        refresh();
        ASSERT_EQ(model.ShownPanel(), panel) << stage;
        EXPECT_FALSE(model.MinutesWarningShown()) << stage;
        EXPECT_FALSE(prematch.MinutesWarningShown()) << stage;
        for (const std::string_view position : kLineupPositions) {
            SCOPED_TRACE(stage + ", " + std::string(position));
            PlayerPtr planned;
            for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
                // Keeps the first match only, and asks for minutes above 0 so that taking one off
                // cannot make them negative.
                if (!planned && player->GetPosition() == position && player->GetMinutes() > 0) {
                    planned = player;
                }
            }
            ASSERT_NE(planned, nullptr);
            planned->SetMinutes(planned->GetMinutes() - 1);
            refresh();
            // Five positions of 48 minutes make 240, and the text gives the total, so it reads 239
            // whichever position is short.
            const std::string warning =
                "Planned minutes: 239 of 240. Each position shares 48 minutes; players without "
                "minutes stay on the bench.";
            EXPECT_EQ(model.MinutesWarningText(), warning);
            EXPECT_EQ(prematch.MinutesWarningText(), warning);
            // Gives the minute back, or the next position would start from 239 and read 238.
            planned->SetMinutes(planned->GetMinutes() + 1);
            refresh();
            EXPECT_FALSE(model.MinutesWarningShown());
            EXPECT_FALSE(prematch.MinutesWarningShown());
        }
    };
    // Moves on, ten times at most, only while the tab shows something other than a regular season
    // match.
    for (int i = 0; i < 10 && model.ShownPanel() != Panel::RegularSeason; ++i) {
        play.Advance();
        model.Refresh();
    }
    checkEveryPosition("regular season", Panel::RegularSeason);
    PlayToThePlayoffs();
    // The user takes over a team that has a series, since the playoffs panel is what the next
    // check demands.
    MakeUser(TopSeedSeries()->GetHomeTeamID());
    checkEveryPosition("playoffs", Panel::Playoffs);
}

TEST_F(PlayTabModelTest, ReadingThePlayoffsLeavesTheNextMatchupAlone) {
    PlayToThePlayoffs();
    // For a team that is out, the playoffs answer with the matchup they point at.
    const int outTeam = play.League().GetTeams().back()->GetTeamID();
    play.Game().SetSelectedTeamID(outTeam);
    const PlayoffMatchupPtr pointedAt = play.Scene().Playoffs().FindNextMatchData();
    PlayoffMatchupPtr other;
    for (const PlayoffMatchupPtr& series : play.Scene().Playoffs().GetAllPlayoffsMatchups()) {
        // Any real series will do except the one pointed at, because drawing that one could not
        // show a change.
        if (series != pointedAt && !series->IsPlaceholder()) {
            other = series;
            break;
        }
    }
    ASSERT_NE(other, nullptr);

    // Drawing another team's series does not point the playoffs at it.
    MakeUser(other->GetHomeTeamID());
    // Proves that the model did draw the other series; if it had not, the last check would pass
    // without testing anything.
    ASSERT_EQ(model.ShownPanel(), Panel::Playoffs);
    // Back to the first team without a refresh, so the playoffs are asked the same question as
    // before.
    play.Game().SetSelectedTeamID(outTeam);
    EXPECT_EQ(play.Scene().Playoffs().FindNextMatchData(), pointedAt);
}

TEST_F(PlayTabModelTest, ThePreparationControlOpensThePreparationBehindTheDoors) {
    model.PressPrepareMatch();
    play.WaitUntilIdle();
    const ui::Canvas* top = play.Scene().Navigator().GetTopCanvas();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetKey(), CanvasKey::Prematch);
}

TEST_F(PlayTabModelTest, TheStaffControlOpensThePostsOverTheMenuInAnyStage) {
    ASSERT_TRUE(model.CanOpenStaff());
    model.PressStaff();
    // No wait is needed here: the staff screen is on top as soon as the press returns.
    const ui::Canvas* top = play.Scene().Navigator().GetTopCanvas();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetKey(), CanvasKey::Staff);
    EXPECT_EQ(play.Game().GetSeasonStage(), SeasonStage::RegularSeason);
}

TEST_F(PlayTabModelTest, TheSimulateControlPlaysTheWeek) {
    const int week = play.Game().GetCurrentWeek();
    model.PressAdvance();
    play.WaitUntilIdle();
    EXPECT_EQ(play.Game().GetCurrentWeek(), week + 1);
}

TEST(PlayoffSeriesTextTest, SeriesScoreInWords) {
    // The higher score comes first whoever is at home, so 1-3 reads "Muskrats leads series 3-1".
    // Reaching `winsNeeded` turns "leads" into "won": 1-0 is already a win when one game is
    // enough.
    const struct {
        int home;
        int away;
        int winsNeeded;
        const char* expected;
    } cases[] = {
        {0, 0, 4, "Series is tied at 0-0"},     {2, 2, 4, "Series is tied at 2-2"},
        {4, 1, 4, "Harriers won series 4-1"},   {3, 1, 4, "Harriers leads series 3-1"},
        {1, 3, 4, "Muskrats leads series 3-1"}, {2, 4, 4, "Muskrats won series 4-2"},
        {1, 0, 1, "Harriers won series 1-0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayTabModel::SeriesText("Harriers", "Muskrats", c.home, c.away, c.winsNeeded),
                  c.expected);
    }
}

}  // namespace
}  // namespace cw::testing
