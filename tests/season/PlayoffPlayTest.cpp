/*
 * Plays a full playoff bracket on a real scene and checks the result series by series. The fixture
 * loads twenty clubs, puts the game in the playoffs stage and runs one frame; the test then raises
 * the end of the regular season, which fills the bracket. A routine started on the scene plays the
 * rounds while the test ticks frames, and the finished rounds are read back from the playoff
 * system. Seeding the bracket has to come before the routine, which plays whatever series the
 * rounds hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

// The whole bracket with the shipped configuration and the shipped simulator, as a user out of
// the playoffs sees it: every series must still be a proper best of seven.
class PlayoffPlayTest : public ::testing::Test {
protected:
    static GameSceneOptions ShippedConfiguration() {
        // Without a configuration of its own the scene loads the shipped one.
        GameSceneOptions options = testing::PlayScene::Options(Config());
        options.config.reset();
        options.runFirstFrame = false;
        return options;
    }

    PlayoffPlayTest()
        : play(ShippedConfiguration()),
          scene(play.Scene().Scene()),
          game(&play.Game()),
          league(&play.League()),
          playoffs(&play.Context().Playoffs()) {
        testing::RestartRandom();
        std::string text;
        for (int i = 0; i < 20; ++i) {
            text += "Club " + std::to_string(i) + "," + std::to_string(80 - i) + "\n";
        }
        EXPECT_TRUE(league->ReadTeamsFromText(text, "playoff league", false).Ok());
        game->SetLoadData(SeasonStage::Playoffs, 0, 0, 19);
        // The options switched the first frame off, so it runs here, once the clubs and the loaded
        // stage are in place.
        scene.Tick(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Declared first because the reference and pointers below are initialised from it.
    testing::PlayScene play;
    engine::Scene& scene;
    GameManager* game = nullptr;
    LeagueSystem* league = nullptr;
    PlayoffSystem* playoffs = nullptr;
};

TEST_F(PlayoffPlayTest, TheShippedSimulatorPlaysEverySeriesToAProperWinner) {
    ASSERT_NE(play.Context().Configuration().GetCurrentConfig().MatchSimulator, nullptr);
    ASSERT_EQ(play.Context().Configuration().GetCurrentConfig().BestOfAmountInPlayoffs, 7);
    // Seeded after the setup, so that numbers drawn there cannot shift the games played below.
    engine::Random::Seed(2024);
    int finished = 0;
    engine::Subscription listening = PlayoffSystem::OnPlayoffsFinished.Subscribe(
        [&](const TeamList&, SeasonStage) { ++finished; });
    LeagueSystem::OnRegularSeasonFinished.Raise(league->GetTeams(), SeasonStage::Playoffs);
    ASSERT_FALSE(playoffs->IsTeamInPlayoffs());

    const engine::RoutineId routine = scene.StartRoutine(playoffs->SimulateEntirePlayoffs());
    // The limit of ten frames turns a routine that never ends into a failed assertion instead of a
    // hang.
    for (int frame = 0; frame < 10 && scene.IsRunning(routine); ++frame) {
        scene.Tick(kFrame);
    }

    ASSERT_FALSE(scene.IsRunning(routine));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(game->GetSeasonStage(), SeasonStage::OffSeason);
    // Lives outside the round loop, so a match ID repeated in a later round is caught too.
    std::set<int> matchIDs;
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        std::set<int> winners;
        for (const PlayoffMatchupPtr& series : playoffs->GetRound(round)->GetMatchups()) {
            const auto [home, away] = series->GetSeriesScore();
            ASSERT_TRUE(series->GetMatchupStatus());
            // A 4–2 series passes; 4–4 and 5–1 do not.
            EXPECT_EQ(std::max(home, away), 4);
            EXPECT_LT(std::min(home, away), 4);
            EXPECT_EQ(series->GetSeriesWinner(),
                      home == 4 ? series->GetHomeTeamID() : series->GetAwayTeamID());
            EXPECT_LE(series->GetMatches().size(), 7u);
            int played = 0;
            for (const MatchPtr& match : series->GetMatches()) {
                EXPECT_TRUE(matchIDs.insert(match->GetMatchID()).second) << match->GetMatchID();
                if (match->GetMatchStatus()) {
                    ++played;
                    EXPECT_NE(match->GetScore().first, match->GetScore().second);
                }
            }
            // Matches without a result may stay in the list, so they are left out of the count: a
            // 4–2 series needs exactly six played.
            EXPECT_EQ(played, home + away);
            winners.insert(series->GetSeriesWinner());
        }
        // Every winner goes on to the next round.
        if (round + 1 < PlayoffSystem::kRoundCount) {
            std::set<int> nextTeams;
            for (const PlayoffMatchupPtr& series : playoffs->GetRound(round + 1)->GetMatchups()) {
                nextTeams.insert(series->GetHomeTeamID());
                nextTeams.insert(series->GetAwayTeamID());
            }
            // Comparing sets checks who advanced, not the pairings or who is at home.
            EXPECT_EQ(nextTeams, winners) << round;
        }
    }
    // The playoffs never touch the regular-season records.
    for (const TeamPtr& team : league->GetTeams()) {
        EXPECT_EQ(team->GetCurrentSeasonStats().GetRecord(), std::make_pair(0, 0));
    }
}

}  // namespace
}  // namespace cw
