/*
 * Drives the rewarded advert flow against a fake advertising service: start-up initializes the
 * service and loads an advert, a show of it may publish a reward code, and its completion loads
 * the next one. The fixture puts the fake on the hub while the scene is being built, so the
 * scene's own manager and initializer work with it. What the fake should do differently during
 * start-up must be queued as a step before StartUp, and tests run frames between an action and its
 * checks so that the answers can arrive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/AdsInitializer.h"
#include "services/FakeAdvertisingService.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kUnit = "Rewarded_Android";

// The start-up scene with a fake advertising service on its hub; the rewarded advert manager and
// the advertising start-up are the scene's. It records every advert watched. What a test asks
// of the fake before the start-up goes in a step before it.
class AdsManagersTest : public testing::ServicesTest {
protected:
    // The step runs inside StartUp, because the fake needs the scene of a hub that already exists.
    // Steps run in the order queued, so steps added by a test come after this one and can already
    // use ads.
    AdsManagersTest() {
        BeforeStartUp([this](Services& hub) {
            auto fake = std::make_unique<FakeAdvertisingService>(*hub.GetScene());
            // Taken before the move, since the hub owns the fake afterwards; the pointer is good
            // only while that hub keeps this service.
            ads = fake.get();
            hub.SetAdvertising(std::move(fake));
        });
        // The event belongs to the class and not to one manager, so it can be subscribed to before
        // any scene exists.
        watched = RewardedAdsManager::OnRewardedAdWatched.Subscribe(
            [this](const std::string& code) { codes.push_back(code); });
    }

    // Hides the base version instead of overriding it, so a call made inside the base class, such
    // as the one in Restart, would not refresh manager and initializer. The frames let the
    // initialization and the first load finish.
    void StartUp() {
        ServicesTest::StartUp();
        manager = &Play().Context().RewardedAds();
        initializer = scene->Find<AdsInitializer>();
        Frames(3);
    }

    FakeAdvertisingService* ads = nullptr;
    RewardedAdsManager* manager = nullptr;
    AdsInitializer* initializer = nullptr;
    std::vector<std::string> codes;
    // Declared last, so it is destroyed before the vector its callback appends to.
    engine::Subscription watched;
};

TEST_F(AdsManagersTest, StartUpInitializesTheServiceAndLoadsTheFirstAdvert) {
    StartUp();
    EXPECT_EQ(manager->GetAdUnitId(), kUnit);
    EXPECT_EQ(ads->InitializeCount(), 1);
    EXPECT_EQ(ads->GameId(), AdsInitializer::kDefaultAndroidGameId);
    EXPECT_TRUE(ads->TestMode());
    EXPECT_THAT(ads->LoadedUnits(), ElementsAre(kUnit));
    EXPECT_TRUE(log.Contains("Loading Ad: Rewarded_Android"));
    EXPECT_TRUE(log.Contains("Ad Loaded: Rewarded_Android"));
}

TEST_F(AdsManagersTest, UnsupportedServiceIsNotStartedAndNoAdvertIsLoaded) {
    BeforeStartUp([this](Services&) { ads->SetSupported(false); });
    StartUp();
    EXPECT_EQ(ads->InitializeCount(), 0);
    EXPECT_THAT(ads->LoadedUnits(), IsEmpty());
}

TEST_F(AdsManagersTest, FailedStartUpIsLoggedAndLoadsNothing) {
    BeforeStartUp([this](Services&) {
        ads->FailInitialization(AdsInitializationError::AdBlockerDetected, "blocked");
    });
    StartUp();
    EXPECT_TRUE(log.Contains("Advertising initialization failed: AD_BLOCKER_DETECTED - blocked"));
    EXPECT_THAT(ads->LoadedUnits(), IsEmpty());
}

TEST_F(AdsManagersTest, ServiceStartedAlreadyIsNotStartedAgain) {
    StartUp();
    initializer->InitializeAds();
    Frames(2);
    EXPECT_EQ(ads->InitializeCount(), 1);
}

struct Completion {
    const char* name;
    AdsShowCompletionState state;
    // The unit the service names in its completion; empty for the shown one.
    const char* reportedUnit;
    bool rewarded;

    // GoogleTest finds this by argument-dependent lookup and prints a failing case by its name.
    friend void PrintTo(const Completion& c, std::ostream* out) { *out << c.name; }
};

class AdsCompletionTest : public AdsManagersTest,
                          public ::testing::WithParamInterface<Completion> {};

// Only our unit watched to its end is rewarded; every completion leads to the next advert.
TEST_P(AdsCompletionTest, RewardsOnlyACompletedShowOfOurUnitAndLoadsTheNext) {
    StartUp();
    ads->SetCompletionState(GetParam().state);
    // An empty string means the completion keeps the unit that was shown.
    if (*GetParam().reportedUnit != '\0') {
        ads->ReportNextCompletionFor(GetParam().reportedUnit);
    }
    manager->ShowAdForGems();
    EXPECT_EQ(manager->GetAdCode(), RewardedAdsManager::kGemsAdCode);
    Frames(3);
    EXPECT_THAT(ads->ShownUnits(), ElementsAre(kUnit));
    if (GetParam().rewarded) {
        EXPECT_THAT(codes, ElementsAre("gems"));
    } else {
        EXPECT_THAT(codes, IsEmpty());
    }
    // One load comes from the start-up and one from the completion, whether it was rewarded or
    // not.
    EXPECT_THAT(ads->LoadedUnits(), ElementsAre(kUnit, kUnit));
}

INSTANTIATE_TEST_SUITE_P(
    States, AdsCompletionTest,
    ::testing::Values(Completion{"Completed", AdsShowCompletionState::Completed, "", true},
                      Completion{"Skipped", AdsShowCompletionState::Skipped, "", false},
                      Completion{"Unknown", AdsShowCompletionState::Unknown, "", false},
                      Completion{"CompletedOtherUnit", AdsShowCompletionState::Completed,
                                 "Rewarded_iOS", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagersTest, ACompletionReportedTwiceRewardsOnce) {
    StartUp();
    manager->ShowAdForGems();
    Frames(3);
    // Calls the manager directly to repeat the completion the fake has already delivered. The code
    // stays single, while the loads come to three: start-up, first completion, repeated
    // completion.
    manager->OnShowComplete(kUnit, AdsShowCompletionState::Completed);
    EXPECT_THAT(codes, ElementsAre("gems"));
    // Each completion still asks for the next advert.
    EXPECT_EQ(ads->LoadedUnits().size(), 3u);
}

// The counterpart of the repeated completion: each new show must make a reward possible again.
TEST_F(AdsManagersTest, EveryWatchedShowIsRewardedOnce) {
    StartUp();
    for (int i = 0; i < 3; ++i) {
        manager->ShowAdForGems();
        Frames(3);
    }
    EXPECT_THAT(codes, ElementsAre("gems", "gems", "gems"));
}

TEST_F(AdsManagersTest, LoadAndShowFailuresAreLoggedAndNotRetried) {
    BeforeStartUp(
        [this](Services&) { ads->FailNextLoad(AdsLoadError::NoFill, "nothing to show"); });
    StartUp();
    EXPECT_TRUE(log.Contains("Error loading Ad Unit Rewarded_Android: NO_FILL - nothing to show"));
    ads->FailNextShow(AdsShowError::NotReady, "not loaded");
    manager->ShowAdForGems();
    Frames(3);
    EXPECT_TRUE(log.Contains("Error showing Ad Unit Rewarded_Android: NOT_READY - not loaded"));
    EXPECT_THAT(codes, IsEmpty());
    // The single entry is the load that failed during start-up; neither failure asks for another.
    EXPECT_EQ(ads->LoadedUnits().size(), 1u);
}

TEST_F(AdsManagersTest, WithoutAServiceNothingHappens) {
    // Runs after the constructor's step and replaces its fake, so ads must not be used in this
    // test.
    BeforeStartUp([](Services& hub) { hub.SetAdvertising(nullptr); });
    StartUp();
    manager->ShowAdForGems();
    Frames(2);
    EXPECT_THAT(codes, IsEmpty());
    EXPECT_TRUE(log.Contains("No advertising service"));
}

}  // namespace
}  // namespace cw
