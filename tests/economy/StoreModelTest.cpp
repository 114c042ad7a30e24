/*
 * Drives the store model against a real wallet and checks its balance text, its one-off review
 * reward and its gem advert. The fixture gives the model a page opener that records the requested
 * page and answers with pageOpens, so no real page is opened. Whether the review was rewarded is
 * kept in Preferences, which outlives a model, so the flag is deleted around each test.
 */
#include "economy/StoreModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/EconomySceneFixture.h"
#include "engine/Preferences.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardedAdsManager.h"
#include "ui/Notification.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

class StoreModelTest : public testing::EconomySceneTest {
protected:
    void SetUp() override {
        EconomySceneTest::SetUp();
        // Cleared before the store is built, so a review recorded earlier cannot leave the control
        // disabled from the start.
        engine::Preferences::DeleteKey(StoreModel::kReviewedFlag);
        store = std::make_unique<StoreModel>(Context(), [this](const std::string& page) {
            opened.push_back(page);
            // Read when the page is opened and not when the store is built, so a test can change
            // the answer later.
            return pageOpens;
        });
    }
    void TearDown() override { engine::Preferences::DeleteKey(StoreModel::kReviewedFlag); }

    std::vector<std::string> opened;
    bool pageOpens = true;
    std::unique_ptr<StoreModel> store;
};

TEST_F(StoreModelTest, ShowingTheStoreLogsItAndShowsTheBalance) {
    Wallet().AddToGems(4);
    store->SetDetails();
    // The expected text uses the wallet's own total, so the test does not depend on the balance
    // before the 4 gems.
    EXPECT_EQ(store->GetBalanceText(),
              "Current Balance: " + std::to_string(Wallet().GetGems()) + " <sprite name=\"Gem\">");
    EXPECT_THAT(play->EventNames(), ElementsAre("opened_store"));
}

TEST_F(StoreModelTest, TheReviewRewardIsGivenOncePerDevice) {
    store->SetDetails();
    const int gems = Wallet().GetGems();
    ASSERT_TRUE(store->IsReviewEnabled());
    store->PressReview();
    // The second press must change nothing: the gems rise by 20, not 40, and the page is opened
    // once.
    store->PressReview();
    EXPECT_EQ(Wallet().GetGems(), gems + 20);
    EXPECT_FALSE(store->IsReviewEnabled());
    EXPECT_THAT(opened, ElementsAre(RemoteConfigManager::GetReviewLink(Context().ServiceHub())));
    EXPECT_EQ(engine::Preferences::GetInt(StoreModel::kReviewedFlag), 1);

    // A fresh model with an opener that always succeeds: only the stored flag can disable its
    // review control.
    StoreModel again(Context(), [](const std::string&) { return true; });
    again.SetDetails();
    EXPECT_FALSE(again.IsReviewEnabled());
}

// The reward thanks a review: where the store page is missing or does not open, the control
// says so and pays nothing, and the reward stays to be taken.
TEST_F(StoreModelTest, WithoutAStorePageTheReviewSaysSoAndPaysNothing) {
    struct Case {
        const char* name;
        bool hasPage;
        bool pageOpens;
        const char* notice;
    };
    for (const Case& c : {Case{"no store page", false, false, StoreModel::kNoStorePageText},
                          Case{"page fails to open", true, false,
                               StoreModel::kStorePageFailedText}}) {
        SCOPED_TRACE(c.name);
        pageOpens = c.pageOpens;
        // An empty PageOpener means there is no store page. The other case gets a working opener
        // that reports failure through pageOpens.
        StoreModel model(Context(), c.hasPage ? [this](const std::string& page) {
            opened.push_back(page);
            return pageOpens;
        } : StoreModel::PageOpener());
        model.SetDetails();
        // A missing page disables the control and fills the note; a page that fails to open leaves
        // the control enabled for another try.
        EXPECT_EQ(model.IsReviewEnabled(), c.hasPage);
        EXPECT_EQ(model.ReviewNoteText().empty(), c.hasPage);
        const int gems = Wallet().GetGems();
        // Pressed even where the control is disabled, so the model itself has to refuse the
        // payout.
        model.PressReview();
        EXPECT_EQ(Wallet().GetGems(), gems);
        EXPECT_NE(engine::Preferences::GetInt(StoreModel::kReviewedFlag), 1);
        EXPECT_EQ(Context().Notifications().GetText(), c.notice);
        EXPECT_EQ(Context().Notifications().GetType(), NotificationType::Warning);
    }
}

TEST_F(StoreModelTest, OnlyAGemsAdvertRewardsAndThenTheAdvertControlIsDone) {
    store->SetDetails();
    const int gems = Wallet().GetGems();
    // The event carries the advert's code; one that is not the gems code neither pays nor uses up
    // the control.
    RewardedAdsManager::OnRewardedAdWatched.Raise("other");
    EXPECT_EQ(Wallet().GetGems(), gems);
    EXPECT_TRUE(store->IsAdvertEnabled());

    RewardedAdsManager::OnRewardedAdWatched.Raise(RewardedAdsManager::kGemsAdCode);
    EXPECT_EQ(Wallet().GetGems(), gems + 5);
    EXPECT_FALSE(store->IsAdvertEnabled());
    // SetDetails is not called again, so the balance text has to follow the reward by itself.
    EXPECT_EQ(store->GetBalanceText(),
              "Current Balance: " + std::to_string(gems + 5) + " <sprite name=\"Gem\">");
}

}  // namespace
}  // namespace cw
