/*
 * Plays rewarded adverts in a headless scene, frame by frame, and checks when the overlay
 * announces a reward. The fixture subscribes to the static watched event and gathers the codes it
 * sends; a test brings up an advert with ShowAdvert, lets scene time pass with Seconds and then
 * compares the gathered codes with those it expects.
 */
#include "ui/AdvertOverlayModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/EconomySceneFixture.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdvertOverlayModelTest : public testing::EconomySceneTest {
protected:
    void SetUp() override {
        EconomySceneTest::SetUp();
        overlay = std::make_unique<AdvertOverlayModel>(Context());
        watching = RewardedAdsManager::OnRewardedAdWatched.Subscribe(
            [this](const std::string& code) { watched.push_back(code); });
    }
    EmbeddedAdvertisingService& Service() {
        return *dynamic_cast<EmbeddedAdvertisingService*>(Context().ServiceHub().Advertising());
    }
    // Shows the store's advert once one is loaded.
    void ShowAdvert() {
        // The advert loads over a number of frames, so up to 600 are stepped before it is asked
        // for.
        ASSERT_TRUE(play->Scene().StepUntil(
            [this] { return Service().IsLoaded(Context().RewardedAds().GetAdUnitId()); }, 600));
        Context().RewardedAds().ShowAdForGems();
        Frames(1);
        ASSERT_TRUE(overlay->IsShown());
    }
    // Turns time into frames at 60 a second, dropping any fraction: 5.5 s is 330 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }

    std::unique_ptr<AdvertOverlayModel> overlay;
    std::vector<std::string> watched;
    engine::Subscription watching;
};

TEST_F(AdvertOverlayModelTest, AnAdvertWatchedToTheEndIsAnnouncedOnceWithItsCode) {
    ShowAdvert();
    EXPECT_EQ(overlay->GetCountdownText(), "Reward in 15 s");
    Seconds(10.0f);
    EXPECT_EQ(overlay->GetCountdownText(), "Reward in 5 s");
    EXPECT_THAT(watched, IsEmpty());
    // About 5 s are left, so the extra half second carries the countdown past its end.
    Seconds(5.5f);
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_THAT(watched, ElementsAre("gems"));
    // The next advert is on its way.
    EXPECT_TRUE(play->Scene().StepUntil(
        [this] { return Service().IsLoaded(Context().RewardedAds().GetAdUnitId()); }, 600));
}

TEST_F(AdvertOverlayModelTest, ClosingOrLosingTheAdvertBeforeTheEndRewardsNothing) {
    ShowAdvert();
    Seconds(3.0f);
    overlay->PressClose();
    EXPECT_FALSE(overlay->IsShown());
    // As long as the whole countdown, so a reward that closing had only delayed would show up
    // here.
    Seconds(15.0f);
    EXPECT_THAT(watched, IsEmpty());

    ShowAdvert();
    overlay->TakeAway();
    Seconds(15.0f);
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_THAT(watched, IsEmpty());
}

}  // namespace
}  // namespace cw
