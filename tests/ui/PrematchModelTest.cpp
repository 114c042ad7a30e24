/*
 * Tests the model behind the match preparation screen: which two teams it names, how it splits the
 * user's roster into lineup and bench, and when it lets the game start. The fixture starts a game,
 * generates a lineup and refreshes the model, so a test begins with a playable state. Tests that
 * change the lineup or the selected team call Refresh before reading the model again. Expected
 * values come from the league, the playoffs or the navigator, which the model shares through the
 * scene's context.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "model/Player.h"
#include "model/Team.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/PrematchModel.h"

namespace cw::testing {
namespace {

// The match preparation of a headless game of twenty teams in which the home side always wins.
class PrematchModelTest : public ::testing::Test {
protected:
    // Refresh comes last because the model is to show the generated lineup; the league has to be
    // read before a game can start in it.
    PrematchModelTest() {
        play.ReadLeague(20);
        play.StartGame(0);
        User()->GenerateLineup();
        model.Refresh();
    }

    // Asks the context on each call instead of keeping a pointer, so the answer follows the team
    // selected at that moment.
    TeamPtr User() { return play.Scene().Context().UserTeam(); }
    const ui::Canvas* Top() { return play.Scene().Navigator().GetTopCanvas(); }

    // Declared before the model, whose initializer takes its context from this scene. Members are
    // built in declaration order and destroyed in reverse, so the scene also outlives the model.
    PlayScene play{PlayConfig(4, 3, std::make_shared<ScriptedSimulator>())};
    PrematchModel model{play.Scene().Context()};
};

TEST_F(PrematchModelTest, ALeagueWeekShowsTheNextMatchsTeamsAndTheUsersLineup) {
    EXPECT_FALSE(model.IsPlayoffGame());
    EXPECT_EQ(model.GameTypeText(), "League game");
    const MatchPtr next = play.League().GetNextMatchData();
    const TeamPtr home = play.League().GetTeam(next->GetHomeTeamID());
    EXPECT_EQ(model.Home().name, home->GetTeamName());
    EXPECT_EQ(model.Home().logo, home->GetTeamLogo());
    EXPECT_EQ(model.Home().position, fmt::format("#{}", home->GetSeed()));
    // No week has been advanced yet, so neither side has a win or a loss.
    EXPECT_EQ(model.Home().record, "0 - 0");
    EXPECT_NE(model.Home().bestPlayer.find(" ("), std::string::npos);
    EXPECT_EQ(model.Away().name, play.League().GetTeam(next->GetAwayTeamID())->GetTeamName());

    ASSERT_EQ(model.Lineup().size(), 5u);
    EXPECT_TRUE(std::all_of(model.Lineup().begin(), model.Lineup().end(),
                            [](const PlayerPtr& p) { return p != nullptr; }));
    // Lineup and bench together account for the whole roster, with the five starters missing from
    // the bench.
    EXPECT_EQ(model.Lineup().size() + model.Bench().size(), User()->GetPlayersFromTeam().size());
    EXPECT_TRUE(model.CanGoToGame());
}

TEST_F(PrematchModelTest, AnIncompleteLineupKeepsTheGameClosedUntilItIsFilled) {
    model.PressClear();
    model.Refresh();
    EXPECT_FALSE(model.CanGoToGame());
    // An emptied lineup keeps its five slots, so its size cannot tell full from empty. The bench
    // count does: it now equals the whole roster.
    EXPECT_EQ(model.Lineup().size(), 5u);
    EXPECT_EQ(model.Bench().size(), User()->GetPlayersFromTeam().size());
    // With the lineup incomplete the press is ignored and the menu stays on top; the same press
    // further down opens the match options.
    model.PressGoToGame();
    EXPECT_EQ(Top()->GetKey(), CanvasKey::MainMenu);

    model.PressSelectAutomatically();
    model.Refresh();
    EXPECT_TRUE(model.CanGoToGame());
    model.PressGoToGame();
    EXPECT_EQ(Top()->GetKey(), CanvasKey::MatchOptions);
}

TEST_F(PrematchModelTest, APlayoffGameNamesTheSidesOfTheSeriesNextGame) {
    // The bound of 50 turns a season that never reaches the playoffs into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 50 && play.Game().GetSeasonStage() == SeasonStage::RegularSeason; ++i) {
        play.Advance();
    }
    ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    const PlayoffMatchupPtr series = play.Scene().Playoffs().GetAllPlayoffsMatchups().front();
    play.Game().SetSelectedTeamID(series->GetHomeTeamID());
    play.Advance();
    // Kept before the user is switched to the other team, to compare by pointer once the model has
    // been refreshed.
    const PlayoffMatchupPtr pointedAt = play.Scene().Playoffs().FindNextMatchData();

    // The second game is played at the lower seed's.
    play.Game().SetSelectedTeamID(series->GetAwayTeamID());
    model.Refresh();
    EXPECT_TRUE(model.IsPlayoffGame());
    EXPECT_EQ(model.GameTypeText(), "Playoff Game");
    const MatchPtr game = series->GetNextMatch();
    ASSERT_NE(game, nullptr);
    // Guards the point of the test: in this game the series' away team is at home, so a model that
    // copied the sides from the series instead of the game would show them swapped.
    ASSERT_EQ(game->GetHomeTeamID(), series->GetAwayTeamID());
    EXPECT_EQ(model.Home().name, play.League().GetTeam(game->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(model.Away().name, play.League().GetTeam(game->GetAwayTeamID())->GetTeamName());
    // Reading the series does not point the playoffs at it.
    play.Game().SetSelectedTeamID(play.League().GetTeams().back()->GetTeamID());
    EXPECT_EQ(play.Scene().Playoffs().FindNextMatchData(), pointedAt);
}

// A new season leaves the next-match index at the schedule's first match, whoever plays it:
// the preparation shows the user's own first match all the same, never another team's.
TEST_F(PrematchModelTest, ANewSeasonShowsTheUsersFirstMatchNotTheSchedulesFirst) {
    play.League().StartNewSeason();
    const MatchPtr first = play.League().GetNextMatchData();
    ASSERT_NE(first, nullptr);
    TeamPtr user;
    // Looks for a team that does not play in the schedule's first match. A match involves two
    // teams, so a league of twenty has one.
    for (const TeamPtr& team : play.League().GetTeams()) {
        if (!first->IsMyTeamMatch(team->GetTeamID())) {
            user = team;
            break;
        }
    }
    ASSERT_NE(user, nullptr);
    play.Game().SetSelectedTeamID(user->GetTeamID());
    model.Refresh();
    const MatchPtr mine = play.League().FindNextGame(play.Game().GetSeasonStage(), play.Game().GetCurrentWeek());
    ASSERT_NE(mine, nullptr);
    // Confirms that the lookup follows the newly selected team before its match is used as the
    // expected value.
    ASSERT_TRUE(mine->IsMyTeamMatch(user->GetTeamID()));
    EXPECT_EQ(model.Home().name, play.League().GetTeam(mine->GetHomeTeamID())->GetTeamName());
    EXPECT_EQ(model.Away().name, play.League().GetTeam(mine->GetAwayTeamID())->GetTeamName());
    EXPECT_TRUE(model.Home().name == user->GetTeamName() || model.Away().name == user->GetTeamName());
}

TEST_F(PrematchModelTest, OnlyTheUsersTeamIsDrawn) {
    EXPECT_TRUE(model.IsUserTeam(User()));
    // The game was started with team 0, so team 1 is another team.
    EXPECT_FALSE(model.IsUserTeam(play.League().GetTeam(1)));
    EXPECT_FALSE(model.IsUserTeam(nullptr));
}

TEST_F(PrematchModelTest, ThePreparationOpensBehindTheDoorsOverTheMenu) {
    EXPECT_TRUE(PrematchModel::IsAvailable(play.Scene().Context()));
    PrematchModel::GoToPrematchView(play.Scene().Context());
    // The request only begins the transition: the menu is still on top until the scene has run to
    // idle.
    EXPECT_EQ(Top()->GetKey(), CanvasKey::MainMenu);
    play.WaitUntilIdle();
    EXPECT_EQ(Top()->GetKey(), CanvasKey::Prematch);
    const auto& open = play.Scene().Navigator().GetOpenedCanvasses();
    // The menu stays open underneath, and the list of open canvasses runs from the bottom up, so
    // it comes first.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open.front()->GetKey(), CanvasKey::MainMenu);
}

}  // namespace
}  // namespace cw::testing
