/*
 * Takes the embedded house advert through its life: initialise, load, show, count down, then
 * finish or be broken off, with the gem reward and the next load that follow. Requests to
 * initialise, load and show are answered when the scene ticks, so the tests make a call, let
 * Seconds step frames and then look at the state. HouseAdvertTest turns the advert manager's
 * reward event into gems in the wallet, while RecordingListener takes the callbacks directly where
 * their order and error names matter. Build or StartUp has to come first in a test, because they
 * set the pointers the rest relies on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kUnit = "Rewarded_Android";
// Half a second is exact in binary floating point, so adding up frames brings no rounding drift.
constexpr float kFrameSeconds = 0.5f;

// Records the house advert's callbacks in order.
class RecordingListener final : public AdsInitializationListener,
                                public AdsLoadListener,
                                public AdsShowListener {
public:
    void OnInitializationComplete() override { calls.push_back("initialized"); }
    void OnInitializationFailed(AdsInitializationError error, const std::string&) override {
        calls.push_back("init failed " + std::string(AdsInitializationErrorName(error)));
    }
    void OnAdLoaded(const std::string& unit) override { calls.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, AdsLoadError error,
                          const std::string&) override {
        calls.push_back("load failed " + unit + " " + std::string(AdsLoadErrorName(error)));
    }
    void OnShowFailure(const std::string& unit, AdsShowError error, const std::string&) override {
        calls.push_back("show failed " + unit + " " + std::string(AdsShowErrorName(error)));
    }
    void OnShowStart(const std::string& unit) override { calls.push_back("started " + unit); }
    void OnShowClick(const std::string& unit) override { calls.push_back("clicked " + unit); }
    void OnShowComplete(const std::string& unit, AdsShowCompletionState state) override {
        // Indexed by the enum's numeric value, so the order has to match AdsShowCompletionState: 2
        // reads "unknown". A new state needs a new entry here.
        static constexpr const char* kStates[] = {"skipped", "completed", "unknown"};
        calls.push_back("completed " + unit + " " + kStates[static_cast<int>(state)]);
    }

    std::vector<std::string> calls;
};

// The game's own start-up with the embedded house advert: the hub's default service, the
// rewarded advert manager and the advertising start-up, plus the game state's wallet and the
// store's reward rule (5 gems for a "gems" advert) so that the whole cycle can be seen in the
// balance. Tests that drive the service by hand keep the start-up from starting it.
class HouseAdvertTest : public testing::ServicesTest {
protected:
    HouseAdvertTest() {
        // Offline, nobody signs in and the account leaves the wallet as it is.
        Offline();
        // The handler uses `wallet`, which is null until Build has run, so no reward may arrive
        // before that.
        reward = RewardedAdsManager::OnRewardedAdWatched.Subscribe([this](const std::string& code) {
            if (code == RewardedAdsManager::kGemsAdCode) {
                wallet->AddToGems(5);
            }
        });
    }
    // Builds the scene; the advertising start-up asks the house advert to start at once.
    void Build() {
        // The base class is named on purpose: this fixture's StartUp hides the base one and calls
        // Build, so an unqualified call would recurse without end.
        ServicesTest::StartUp();
        // Gives null if the hub holds some other advertising service, hence the ASSERT_NE before
        // tests lean on it.
        house = dynamic_cast<EmbeddedAdvertisingService*>(services->Advertising());
        wallet = &Play().Game();
        manager = &Play().Context().RewardedAds();
    }
    void StartUp() {
        Build();
        // Two frames, enough for the advert to be initialised and its first unit loaded.
        Seconds(1.0f);
    }
    void Seconds(float seconds) {
        // Steps whole frames until the time is reached, so 1.0 gives two ticks and 0.7 would also
        // give two.
        for (float passed = 0.0f; passed < seconds; passed += kFrameSeconds) {
            scene->Tick(kFrameSeconds);
        }
    }

    GameManager* wallet = nullptr;
    RewardedAdsManager* manager = nullptr;
    EmbeddedAdvertisingService* house = nullptr;
    engine::Subscription reward;
};

TEST_F(HouseAdvertTest, WatchedToTheEndOfTheCountdownRewardsOnceAndLoadsTheNext) {
    StartUp();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(house->IsInitialized());
    EXPECT_TRUE(house->IsTestMode());
    EXPECT_TRUE(house->IsLoaded(kUnit));

    manager->ShowAdForGems();
    // Asking for the advert does not show it yet; the show begins on a later frame.
    EXPECT_FALSE(house->IsShowing());
    Seconds(1.0f);
    ASSERT_TRUE(house->IsShowing());
    EXPECT_EQ(house->ShowingUnit(), kUnit);
    // Showing uses up the loaded advert, so the unit has to be loaded again before another show.
    EXPECT_FALSE(house->IsLoaded(kUnit));
    EXPECT_GT(house->SecondsLeft(), EmbeddedAdvertisingService::kDefaultCountdownSeconds - 1.0f);
    Seconds(10.0f);
    // About 10.5 seconds have been counted down: the ten just stepped and half a second before
    // them. The tolerance allows for one frame either way.
    EXPECT_NEAR(house->SecondsLeft(), EmbeddedAdvertisingService::kDefaultCountdownSeconds - 10.5f,
                0.51f);
    EXPECT_EQ(wallet->GetGems(), 0);

    Seconds(6.0f);
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(house->SecondsLeft(), 0.0f);
    // Paid when the countdown ends, not when the show starts: the balance was still 0 above.
    EXPECT_EQ(wallet->GetGems(), 5);
    EXPECT_TRUE(house->IsLoaded(kUnit));
    // One load from the start-up and one after the finished show.
    EXPECT_EQ(log.Count("Ad Loaded: Rewarded_Android"), 2);

    // Longer than a whole countdown, to show that the same view is not paid twice.
    Seconds(20.0f);
    EXPECT_EQ(wallet->GetGems(), 5);
}

TEST_F(HouseAdvertTest, ClosedBeforeTheEndGivesNothingButLoadsTheNext) {
    StartUp();
    manager->ShowAdForGems();
    Seconds(3.0f);
    // Skip ends the show at once, without waiting for a frame. The time stepped afterwards would
    // reveal a late reward.
    house->Skip();
    EXPECT_FALSE(house->IsShowing());
    Seconds(20.0f);
    EXPECT_EQ(wallet->GetGems(), 0);
    EXPECT_TRUE(house->IsLoaded(kUnit));
}

TEST_F(HouseAdvertTest, ShowTakenAwayByTheHostEndsUnknownAndGivesNothing) {
    StartUp();
    RecordingListener listener;
    house->Show(kUnit, &listener);
    Seconds(1.0f);
    house->Click();
    house->Interrupt();
    // The show is already over after Interrupt, so this Skip must not add a second completion to
    // the recorded calls.
    house->Skip();
    Seconds(20.0f);
    EXPECT_THAT(listener.calls, ElementsAre("started Rewarded_Android", "clicked Rewarded_Android",
                                            "completed Rewarded_Android unknown"));
    EXPECT_EQ(wallet->GetGems(), 0);
}

TEST_F(HouseAdvertTest, CallsOutOfTurnFailWithTheServicesErrors) {
    // The start-up starts the hub's house advert at once; this one is new and the test's alone.
    Build();
    services->SetAdvertising(std::make_unique<EmbeddedAdvertisingService>(*scene));
    // The pointer from Build refers to the service that was just replaced, so it has to be fetched
    // again.
    house = dynamic_cast<EmbeddedAdvertisingService*>(services->Advertising());
    ASSERT_NE(house, nullptr);
    RecordingListener listener;
    house->Load(kUnit, &listener);
    house->Show(kUnit, &listener);
    // Even failures are not reported from inside the call; they wait for the next frame.
    EXPECT_THAT(listener.calls, IsEmpty());
    house->Initialize("", true, &listener);
    Seconds(0.5f);
    // A failed initialisation does not block another attempt. The calls that follow are answered
    // in the same frame in the order made, so Show fails with NOT_READY because the load comes
    // after it.
    house->Initialize("game", false, &listener);
    house->Show(kUnit, &listener);
    house->Load("", &listener);
    house->Load(kUnit, &listener);
    Seconds(0.5f);
    house->Show(kUnit, &listener);
    // With no frame between the two shows, the first one starts and the second finds it running.
    house->Show(kUnit, &listener);
    Seconds(0.5f);
    EXPECT_THAT(
        listener.calls,
        ElementsAre("load failed Rewarded_Android INITIALIZE_FAILED",
                    "show failed Rewarded_Android NOT_INITIALIZED", "init failed INVALID_ARGUMENT",
                    "initialized", "show failed Rewarded_Android NOT_READY",
                    "load failed  INVALID_ARGUMENT", "loaded Rewarded_Android",
                    "started Rewarded_Android", "show failed Rewarded_Android ALREADY_SHOWING"));
    // The mode comes from the Initialize call that succeeded, which passed false, not from the
    // failed one, which passed true.
    EXPECT_FALSE(house->IsTestMode());
}

}  // namespace
}  // namespace cw
