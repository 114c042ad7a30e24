#pragma once

// The economy's screen models are tested on the real start-up scene (headless, instant doors,
// a recording analytics service and a settable clock) with a game started for team 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "economy/ItemDatabase.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "persistence/CloudSaveManager.h"
#include "services/DataDirectory.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"

namespace cw::testing {

// 2026-03-02 12:00:00 UTC, a day without a daylight-saving change near it.
inline constexpr int64_t kSomeMorning = 1772452800;
inline constexpr int64_t kHour = 3600;

class EconomySceneTest : public ::testing::Test {
protected:
    // The embedded sign-in and cloud store need a device folder: a fresh one per test.
    EconomySceneTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder = std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "economy" /
                     (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        DataDirectory::Set(dataFolder.string());
    }
    ~EconomySceneTest() override {
        play.reset();
        DataDirectory::Clear();
    }

    void SetUp() override {
        engine::Random::Seed(99);
        play = std::make_unique<PlayScene>(PlayConfig(4, 1));
        play->ReadLeague(16);
        play->StartGame(0);
        Cloud().SetClock(clock);
        // The sign-in of the start-up has loaded the (new) account by now.
        ASSERT_TRUE(play->Scene().StepUntil(
            [this] { return Cloud().GetAccountState() == CloudSaveManager::AccountState::Loaded; },
            600));
        play->Analytics().Clear();
    }

    GameContext& Context() { return play->Scene().Context(); }
    CloudSaveManager& Cloud() { return Context().CloudSaves(); }
    GameManager& Wallet() { return Context().Game(); }
    const GameItem& Item(int id) { return *Context().Items().GetGameItemByID(id); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            play->Scene().Scene().Tick(GameScene::kHeadlessFrameSeconds);
        }
    }
    CanvasKey TopKey() {
        const ui::Canvas* top = Context().Navigator().GetTopCanvas();
        return top != nullptr && top->GetKey() ? *top->GetKey() : CanvasKey::Startup;
    }
    // The first catalogue item of a kind.
    int FirstItemOf(ItemType type) {
        for (const GameItem& item : Context().Items().GetGameItems()) {
            if (item.GetItemType() == type) {
                return item.GetItemID();
            }
        }
        ADD_FAILURE() << "no item of the kind in the catalogue";
        return 0;
    }

    std::filesystem::path dataFolder;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kSomeMorning);
    std::unique_ptr<PlayScene> play;
};

}  // namespace cw::testing
