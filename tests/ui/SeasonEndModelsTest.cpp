#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"
#include "season/SeasonLines.h"
#include "support/GameSceneFixture.h"
#include "ui/ChampionModel.h"
#include "ui/LeagueLeadersModel.h"
#include "ui/Navigation.h"

namespace cw::testing {
namespace {

constexpr int kUser = 0;
constexpr int kTeams = 16;

// A league of sixteen teams played with the real simulator through a short regular season and
// best-of-three playoffs, so every team plays in the playoffs and every leader has playoff games.
class SeasonEndTest : public ::testing::Test {
protected:
    SeasonEndTest() {
        play.ReadLeague(kTeams);
        play.StartGame(kUser);
    }

    GameContext& Context() { return play.Scene().Context(); }

    void PlayToTheOffSeason() {
        for (int i = 0; i < 60 && play.Game().GetSeasonStage() != SeasonStage::OffSeason; ++i) {
            play.Advance();
        }
        ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    }

    const ui::Canvas* Top() { return play.Scene().Navigator().GetTopCanvas(); }

    PlayScene play{PlayConfig(4, 3)};
};

TEST_F(SeasonEndTest, AfterThePlayoffsTheLeagueTabReadsTheFiguresTheHistoryGave) {
    LeagueLeadersModel leaders(Context());
    leaders.Refresh();
    EXPECT_FALSE(leaders.RegularSeasonOnly());
    PlayToTheOffSeason();
    const std::vector<SeasonHistory>& seasons = Context().History().GetSeasons();
    ASSERT_EQ(seasons.size(), 1u);
    const SeasonHistory& season = seasons.front();

    leaders.Refresh();
    EXPECT_TRUE(leaders.RegularSeasonOnly());
    const struct {
        const char* name;
        const std::vector<LeagueLeadersModel::Row>& rows;
        const HistoryPlayer& award;
        size_t value;
    } cases[] = {
        {"points", leaders.TopScorers(), season.TopScorer, 0},
        {"assists", leaders.TopAssisters(), season.TopPasser, 0},
        {"rebounds", leaders.TopRebounders(), season.TopRebounder, 0},
    };
    const std::unordered_set<int> playoffGames = PlayoffMatchIDs(Context().Playoffs());
    ASSERT_FALSE(playoffGames.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.rows.size(), static_cast<size_t>(LeagueLeadersModel::kLeaderRows));
        ASSERT_TRUE(c.award.IsSet());
        EXPECT_EQ(c.rows[0].player->GetPlayerID(), c.award.PlayerID);
        // To the last bit: both are written with one decimal from the same float.
        EXPECT_EQ(c.rows[0].values[c.value], c.award.Value);
        // Every team reaches the bracket, so the leader has playoff games in his record that
        // the tab leaves out.
        const PlayerSeason* record = c.rows[0].player->GetLatestSeason();
        ASSERT_NE(record, nullptr);
        EXPECT_LT(MeansWithout(*record, playoffGames).games, record->GetMatchCount());
    }
    ASSERT_FALSE(leaders.MVPRace().empty());
    EXPECT_EQ(leaders.MVPRace()[0].player->GetPlayerID(), season.MVP.PlayerID);
}

TEST_F(SeasonEndTest, TheChampionOpensOverTheMenuOnceAfterTheFinalWithItsSeriesAndFinalsMVP) {
    ChampionModel model(Context());
    // The menu opening during the season opens nothing more.
    play.Advance();
    EXPECT_FALSE(model.IsPending());
    ASSERT_NE(Top(), nullptr);
    EXPECT_NE(Top()->GetKey(), CanvasKey::Champion);

    // The week of the final ends on the menu, and the champion opens over it.
    PlayToTheOffSeason();
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->GetKey(), CanvasKey::Champion);
    EXPECT_FALSE(model.IsPending());

    model.Refresh();
    const SeasonHistory& season = Context().History().GetSeasons().back();
    ASSERT_TRUE(model.HasChampion());
    EXPECT_EQ(model.Title(), "Season 1 champions");
    EXPECT_EQ(model.GetChampionID(), season.ChampionID);
    EXPECT_EQ(model.ChampionName(), play.League().GetTeam(season.ChampionID)->GetTeamName());
    EXPECT_EQ(model.SeriesText(), "Beat " + play.League().GetTeam(season.RunnerUpID)->GetTeamName() +
                                      " 2-" + std::to_string(season.RunnerUpWins) + " in the final");
    const PlayoffMatchup& final =
        *Context().Playoffs().GetRound(PlayoffSystem::kRoundCount - 1)->GetMatchups().front();
    size_t played = 0;
    std::unordered_set<int> finalGames;
    for (const MatchPtr& match : final.GetMatches()) {
        if (match->GetMatchStatus()) {
            ++played;
            finalGames.insert(match->GetMatchID());
        }
    }
    ASSERT_EQ(model.GameTexts().size(), played);
    EXPECT_EQ(model.GameTexts()[0].rfind("Game 1: ", 0), 0u);

    // The finals MVP is the champion's player with the best weighted line over the final.
    ASSERT_TRUE(model.IsFinalsMVP());
    EXPECT_EQ(model.MVPHeading(), "Finals MVP");
    const PlayerPtr mvp = model.MVP().player;
    ASSERT_NE(mvp, nullptr);
    EXPECT_EQ(mvp->GetTeamID(), season.ChampionID);
    const auto scoreOf = [&](const Player& p) {
        const PerGameLine line = MeansOver(*p.GetLatestSeason(), finalGames);
        return LeagueSystem::MVPScoreOf(line.points, line.assists, line.rebounds, line.games);
    };
    for (const PlayerPtr& player : play.League().GetTeam(season.ChampionID)->GetPlayersFromTeam()) {
        EXPECT_LE(scoreOf(*player), scoreOf(*mvp)) << player->GetFullName();
    }
    EXPECT_EQ(model.MVP().games, static_cast<int>(played));
    EXPECT_NE(model.MVPFigures().find(" games"), std::string::npos);
    EXPECT_EQ(model.IsUserChampion(), season.ChampionID == kUser);
    if (season.ChampionID != kUser) {
        EXPECT_EQ(model.UserText().rfind("Your season: ", 0), 0u);
    }

    // Continue closes it; the menu opening again does not bring it back.
    model.PressContinue();
    EXPECT_EQ(Top()->GetKey(), CanvasKey::MainMenu);
    play.Scene().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
    EXPECT_EQ(Top()->GetKey(), CanvasKey::MainMenu);
}

TEST_F(SeasonEndTest, BeforeAnyFinalTheChampionScreenSaysThereIsNone) {
    ChampionModel model(Context());
    model.Refresh();
    EXPECT_FALSE(model.HasChampion());
    EXPECT_EQ(model.Title(), "No champion yet");
    EXPECT_TRUE(model.GameTexts().empty());
    EXPECT_FALSE(model.IsFinalsMVP());
    model.PressMVP();
    EXPECT_NE(Top()->GetKey(), CanvasKey::Player);
}

}  // namespace
}  // namespace cw::testing
