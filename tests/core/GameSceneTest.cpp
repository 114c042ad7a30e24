#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffSystem.h"
#include "services/DataDirectory.h"
#include "services/EmbeddedAnalyticsService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"
#include "ui/ColorManager.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"

namespace cw {
namespace {

using testing::PlayScene;
using testing::ScriptedSimulator;

GameSceneOptions Headless() {
    GameSceneOptions options;
    options.transition = TransitionSettings::Instant();
    return options;
    // The behaviour under test is the league as first designed.
    options.rules = RuleSetKind::Classic;
}

TEST(GameScene, BuildsEverySystemAndEndsWithTheFirstFrame) {
    const std::unique_ptr<GameScene> game = BuildGameScene(Headless());
    ASSERT_NE(game, nullptr);
    // Each system the context names is the one the scene holds.
    const engine::Scene& scene = game->Scene();
    EXPECT_EQ(scene.Find<Services>(), &game->ServiceHub());
    EXPECT_EQ(scene.Find<ConfigManager>(), &game->Configuration());
    EXPECT_TRUE(game->Configuration().GetLoadError().empty());
    EXPECT_EQ(scene.Find<LeagueSystem>(), &game->League());
    EXPECT_EQ(scene.Find<GameManager>(), &game->Game());
    EXPECT_EQ(scene.Find<PlayoffSystem>(), &game->Playoffs());
    EXPECT_EQ(scene.Find<Navigation>(), &game->Navigator());
    EXPECT_EQ(scene.Find<TransitionAnimation>(), &game->Transition());
    EXPECT_EQ(scene.Find<Notification>(), &game->Notifications());
    EXPECT_NE(scene.Find<ColorManager>(), nullptr);
    // The catalogue is read in the first frame.
    ASSERT_EQ(scene.Find<ItemDatabase>(), &game->Context().Items());
    EXPECT_TRUE(game->Context().Items().IsInitialized());
    // Without screens every key has a canvas, and the navigator opened the start-up screen.
    Navigation& navigator = game->Navigator();
    ASSERT_NE(navigator.GetTopCanvas(), nullptr);
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Startup));
    EXPECT_EQ(game->Scene().FrameCount(), 1);
    EXPECT_FALSE(game->IsBusy());
}

TEST(GameScene, WithoutTheFirstFrameTheStageListenersAreNotYetMade) {
    GameSceneOptions options = Headless();
    options.runFirstFrame = false;
    const std::unique_ptr<GameScene> game = BuildGameScene(std::move(options));
    ASSERT_NE(game, nullptr);
    // The playoff system, the league's history, its chronicle and the saves' autosave listen
    // from their creation; the game state only from its first frame.
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), 4u);
    game->Scene().Tick(0.0f);
    EXPECT_EQ(LeagueSystem::OnRegularSeasonFinished.ListenerCount(), 5u);
}

TEST(GameScene, ASecondSceneWhileOneLivesIsRefused) {
    const std::unique_ptr<GameScene> first = BuildGameScene(Headless());
    ASSERT_NE(first, nullptr);
    engine::LogCapture log;
    EXPECT_EQ(BuildGameScene(Headless()), nullptr);
    EXPECT_TRUE(log.Contains("The start-up scene could not be built"));
    // The refused scene took nothing from the first one, not even its place as the current
    // scene.
    EXPECT_EQ(engine::Scene::Current(), &first->Scene());
    // The first scene goes on as before: its systems are its own and its next frame runs.
    EXPECT_EQ(first->Scene().Find<GameManager>(), &first->Game());
    EXPECT_EQ(first->Scene().Find<Services>(), &first->ServiceHub());
    first->Scene().Tick(0.0f);
    EXPECT_EQ(first->Navigator().GetTopCanvas(), first->Navigator().GetCanvas(CanvasKey::Startup));
}

TEST(GameScene, ANewSceneCanBeBuiltOnceTheFirstIsGone) {
    BuildGameScene(Headless()).reset();
    // The scene that is gone left nothing behind as the running one.
    EXPECT_EQ(engine::Scene::Current(), nullptr);
    EXPECT_NE(BuildGameScene(Headless()), nullptr);
}

TEST(GameScene, TheDataDirectoryHoldsTheEmbeddedServicesFiles) {
    const std::filesystem::path folder =
        std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "game-scene-data";
    // Removes what an earlier run left, so the file read at the end was written by this one.
    std::filesystem::remove_all(folder);
    {
        // The inner scope ends the scene before its file is read, so the service is no longer
        // there to write to it.
        GameSceneOptions options = Headless();
        options.dataDirectory = folder.string();
        options.config = testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>());
        const std::unique_ptr<GameScene> game = BuildGameScene(std::move(options));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(DataDirectory::Get(), folder.string());
        game->League().ReadTeamsFromText(testing::LeagueText(18), "test league", false);
        game->Game().SetSelectedTeamID(2);
        game->League().StartNewSeason();
        game->Game().StartGame();
    }
    // The folder is process-wide state that was set from this scene's options. It is cleared so
    // that later tests do not inherit it.
    DataDirectory::Clear();
    const auto written =
        engine::ReadWholeFile((folder / EmbeddedAnalyticsService::kFileName).string());
    ASSERT_TRUE(written.has_value());
    EXPECT_THAT(*written, ::testing::HasSubstr("\"team_picked\""));
    EXPECT_THAT(*written, ::testing::HasSubstr("Team 2"));
}

// The end of the regular season reaches its listeners by phase: the bracket (made at creation)
// exists when the game state (first frame) switches to the playoffs and opens their screen.
TEST(GameScene, TheBracketIsSeededBeforeThePlayoffsScreenOpens) {
    PlayScene play(testing::PlayConfig(2, 7, std::make_shared<ScriptedSimulator>()));
    play.ReadLeague(18);
    play.StartGame(0);
    // Two flags, because a bracket flag that stays false could also mean that the playoffs screen
    // was not opened at all.
    bool bracketReadyWhenOpened = false;
    bool opened = false;
    Navigation& navigator = play.Scene().Navigator();
    // The check has to run inside the event, at the moment the screen opens; after the loop both
    // the bracket and the stage would be set whatever their order had been. The flags are captured
    // by reference and declared earlier, so they outlive this subscription.
    const engine::Subscription listener = Navigation::OnNewScreenOpened.Subscribe([&] {
        // The event is raised for other screens too, and these say nothing about the bracket.
        if (navigator.GetTopCanvas() != navigator.GetCanvas(CanvasKey::Playoffs)) {
            return;
        }
        opened = true;
        const auto& firstRound = play.Scene().Playoffs().GetRound(0)->GetMatchups();
        // A matchup that is still a placeholder has no teams seeded into it, so the first pairing
        // shows whether the bracket was ready.
        bracketReadyWhenOpened = !firstRound.front()->IsPlaceholder() &&
                                 play.Game().GetSeasonStage() == SeasonStage::Playoffs;
    });
    // Ends with the first advance that leaves the regular season, or after 100 if none does, in
    // which case the flags stay false and the test fails.
    for (int i = 0; i < 100 && play.Game().GetSeasonStage() == SeasonStage::RegularSeason; ++i) {
        play.Advance();
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(bracketReadyWhenOpened);
}

}  // namespace
}  // namespace cw
