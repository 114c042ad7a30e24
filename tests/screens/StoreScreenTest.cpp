/*
 * Opens the store from the office and checks the gem balance after each way an advert can end:
 * watched through, closed by its button, closed by the back key or taken away. Time passes in
 * steps, sixty to a second, so the countdown can be checked without waiting in real time. The last
 * test covers the review control and the way into the store from the start-up screen.
 */
#include <gmock/gmock.h>

#include "EconomyScreensFixture.h"
#include "app/game/GameWindow.h"
#include "economy/StoreModel.h"
#include "economy/screens/StoreScreen.h"
#include "engine/Preferences.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"
#include "ui/screens/AdvertOverlay.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAre;

class StoreScreenTest : public EconomyScreensFixture {
protected:
    screens::StoreScreen* Store() const { return ScreenAs<screens::StoreScreen>(CanvasKey::Store); }
    screens::AdvertOverlay* Advert() const { return window->Advert(); }
    void OpenStore() {
        ShowOffice();
        Click("officeStoreButton");
        Step(2);
        ASSERT_TRUE(IsTop(CanvasKey::Store));
    }
    // The store's advert control, once the first advert has loaded.
    void StartAdvert() {
        auto* service =
            dynamic_cast<EmbeddedAdvertisingService*>(Context().ServiceHub().Advertising());
        ASSERT_NE(service, nullptr);
        // Waits at most 300 steps, five seconds of game time, and stops as soon as the advert has
        // loaded. If it never loads, the visibility check below fails instead of the loop running
        // on.
        for (int i = 0; i < 300 && !service->IsLoaded(Context().RewardedAds().GetAdUnitId()); ++i) {
            Step();
        }
        Click("storeAdvertButton");
        Step(2);
        ASSERT_TRUE(Advert()->isVisible());
    }
    // The cast drops any part of a step: 9.5 seconds make 570 steps.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f)); }
};

TEST_F(StoreScreenTest, AnAdvertWatchedToTheEndGivesFiveGemsOnce) {
    SetGems(7);
    OpenStore();
    EXPECT_EQ(Store()->BalanceText()->Markup(), "Current Balance: 7 <sprite name=\"Gem\">");
    EXPECT_FALSE(Store()->ReviewButton()->isEnabled()) << "no store page on a desktop";
    Screenshots("store");

    StartAdvert();
    EXPECT_EQ(Advert()->CountdownText()->text().toStdString(), "Reward in 15 s");
    Seconds(6.0f);
    EXPECT_EQ(Advert()->CountdownText()->text().toStdString(), "Reward in 9 s");
    Screenshots("advert");
    // 6 + 9.5 = 15.5 seconds in all, just past the 15 the reward needs.
    Seconds(9.5f);
    EXPECT_FALSE(Advert()->isVisible());
    // 7 gems before and 5 for the advert make 12.
    EXPECT_EQ(Game().GetGems(), 12);
    EXPECT_EQ(Store()->BalanceText()->Markup(), "Current Balance: 12 <sprite name=\"Gem\">");
    EXPECT_FALSE(Store()->AdvertButton()->isEnabled());
}

TEST_F(StoreScreenTest, AnAdvertClosedEarlyOrTakenAwayGivesNothing) {
    SetGems(7);
    OpenStore();
    StartAdvert();
    Seconds(5.0f);
    Click("advertCloseButton");
    EXPECT_FALSE(Advert()->isVisible());
    // With the 5 seconds already watched this makes 20, so a countdown still running after the
    // close would have paid by now.
    Seconds(15.0f);
    EXPECT_EQ(Game().GetGems(), 7);
    // Nothing was paid, so the control stays on, and the next advert can be started from it.
    EXPECT_TRUE(Store()->AdvertButton()->isEnabled());

    // The back key closes the advert, not the store beneath it.
    StartAdvert();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    Step();
    EXPECT_FALSE(Advert()->isVisible());
    EXPECT_TRUE(IsTop(CanvasKey::Store));

    StartAdvert();
    Advert()->TakeAway();
    Seconds(15.0f);
    EXPECT_FALSE(Advert()->isVisible());
    EXPECT_EQ(Game().GetGems(), 7);
}

TEST_F(StoreScreenTest, TheReviewRewardIsTakenOnceAndTheStartUpStoreOpensTheStore) {
    // Cleared first, so a flag already stored cannot decide the outcome.
    engine::Preferences::DeleteKey(StoreModel::kReviewedFlag);
    SetGems(0);
    OpenStore();
    // A desktop has no store page to review the game on: the control is off, says why, and
    // pays nothing.
    EXPECT_FALSE(Store()->ReviewButton()->isEnabled());
    EXPECT_TRUE(Store()->ReviewNote()->isVisible());
    EXPECT_EQ(Store()->ReviewNote()->text().toStdString(), StoreModel::kNoStorePageText);
    // Called on the model itself, since a disabled button takes no clicks: the model too must
    // refuse to pay.
    Store()->Model()->PressReview();
    EXPECT_EQ(Game().GetGems(), 0);
    EXPECT_FALSE(Store()->ReviewButton()->isEnabled());

    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::Startup);
    Step();
    Click("storeButton");
    StepUntilIdle();
    // ElementsAre checks order and count: the store lies over the start-up screen, with nothing
    // else on the stack.
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::Startup, CanvasKey::Store));
    EXPECT_FALSE(Store()->ReviewButton()->isEnabled());
}

}  // namespace
}  // namespace cw::testing
