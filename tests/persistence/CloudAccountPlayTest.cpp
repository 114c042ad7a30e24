#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Preferences.h"
#include "persistence/CloudJson.h"
#include "persistence/CloudSaveManager.h"
#include "services/DataDirectory.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"
#include "services/SqliteCloudKeyValueStore.h"

namespace cw {
namespace {

// Runs of the whole start-up scene on one device with the embedded services: the anonymous
// sign-in keeps its player id in the data directory and the account lives in the SQLite store
// beside it, so each run signs in as the same player and finds what the last one stored.
class CloudAccountPlayTest : public ::testing::Test {
protected:
    CloudAccountPlayTest() { std::filesystem::remove_all(folder); }
    ~CloudAccountPlayTest() override {
        game.reset();
        engine::Preferences::SetFile("");
        DataDirectory::Clear();
    }

    void StartRun() {
        game.reset();
        GameSceneOptions options;
        options.transition = TransitionSettings::Instant();
        options.dataDirectory = folder.string();
        // The behaviour under test is the league as first designed.
        options.rules = RuleSetKind::Classic;
        game = BuildGameScene(std::move(options));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->StepUntil(
            [this] {
                return game->Context().CloudSaves().GetAccountState() ==
                       CloudSaveManager::AccountState::Loaded;
            },
            60));
        game->StepUntil([] { return false; }, 5);
    }
    // What the store holds for the signed-in player, read through a store of its own.
    std::optional<CloudSaveData> StoredRecord() {
        SqliteCloudKeyValueStore reader(
            game->Scene(), [this] { return game->ServiceHub().SignIn().GetPlayerId(); });
        auto call = reader.Load({CloudSaveManager::kPlayerDataKey});
        game->Scene().Tick(GameScene::kHeadlessFrameSeconds);
        if (!call.IsDone() || !call.GetResult()->Succeeded() ||
            call.GetResult()->Value()->empty()) {
            return std::nullopt;
        }
        return ReadCloudSaveData(call.GetResult()->Value()->begin()->second, "stored").record;
    }

    // One folder per test, as the tests of a run may go in parallel.
    const std::filesystem::path folder =
        std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "cloud-account-play" /
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<GameScene> game;
};

TEST_F(CloudAccountPlayTest, AccountOutlivesTheRunAndTheWelcomeGiftComesOnce) {
    StartRun();
    EXPECT_EQ(game->Game().GetGems(), 0);
    ASSERT_TRUE(StoredRecord().has_value());
    EXPECT_EQ(StoredRecord()->GemAmount, 0);

    StartRun();
    EXPECT_EQ(game->Game().GetGems(), CloudSaveManager::kWelcomeGems);
    game->Game().AddToGems(7);
    game->Game().SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    game->StepUntil([] { return false; }, 3);
    EXPECT_EQ(StoredRecord(), CloudSaveData(0.2f, 17, {}));

    StartRun();
    EXPECT_EQ(game->Game().GetGems(), 17);
    EXPECT_EQ(game->Game().GetSalaryCapIncrease(), 0.2f);
}

TEST_F(CloudAccountPlayTest, StartUpLoadsTheFirstHouseAdvert) {
    StartRun();
    auto* house = dynamic_cast<EmbeddedAdvertisingService*>(game->ServiceHub().Advertising());
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->IsInitialized());
    EXPECT_TRUE(house->IsLoaded(game->Context().RewardedAds().GetAdUnitId()));
}

}  // namespace
}  // namespace cw
