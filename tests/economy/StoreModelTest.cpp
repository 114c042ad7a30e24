/*
 * Checks the store's balance text and its two free gem sources, a review and a watched advert. The
 * model gets a callback for opening pages, which the fixture replaces with one that records them.
 * The review is remembered in the preferences under kReviewedFlag, outside the model, so the flag
 * is deleted before and after each test. Advert rewards arrive through the static event
 * RewardedAdsManager::OnRewardedAdWatched.
 */
#include "economy/StoreModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/EconomySceneFixture.h"
#include "engine/Preferences.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardedAdsManager.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

class StoreModelTest : public testing::EconomySceneTest {
protected:
    void SetUp() override {
        EconomySceneTest::SetUp();
        engine::Preferences::DeleteKey(StoreModel::kReviewedFlag);
        store = std::make_unique<StoreModel>(
            Context(), [this](const std::string& page) { opened.push_back(page); });
    }
    void TearDown() override { engine::Preferences::DeleteKey(StoreModel::kReviewedFlag); }

    // Declared before store, whose callback writes to it, so it is destroyed after the model.
    std::vector<std::string> opened;
    std::unique_ptr<StoreModel> store;
};

TEST_F(StoreModelTest, ShowingTheStoreLogsItAndShowsTheBalance) {
    Wallet().AddToGems(4);
    store->SetDetails();
    EXPECT_EQ(store->GetBalanceText(),
              "Current Balance: " + std::to_string(Wallet().GetGems()) + " <sprite name=\"Gem\">");
    EXPECT_THAT(play->EventNames(), ElementsAre("opened_store"));
}

TEST_F(StoreModelTest, TheReviewRewardIsGivenOncePerDevice) {
    store->SetDetails();
    const int gems = Wallet().GetGems();
    ASSERT_TRUE(store->IsReviewEnabled());
    store->PressReview();
    // The second press changes nothing: 20 gems are added once and the page is opened once.
    store->PressReview();
    EXPECT_EQ(Wallet().GetGems(), gems + 20);
    EXPECT_FALSE(store->IsReviewEnabled());
    EXPECT_THAT(opened, ElementsAre(RemoteConfigManager::GetReviewLink()));
    EXPECT_EQ(engine::Preferences::GetInt(StoreModel::kReviewedFlag), 1);

    // A new model has no memory of the press, so only the stored flag can disable its control. The
    // null callback is enough because review is not pressed here.
    StoreModel again(Context(), nullptr);
    again.SetDetails();
    EXPECT_FALSE(again.IsReviewEnabled());
}

TEST_F(StoreModelTest, OnlyAGemsAdvertRewardsAndThenTheAdvertControlIsDone) {
    store->SetDetails();
    const int gems = Wallet().GetGems();
    // An advert watched under another code gives no gems and leaves the control enabled.
    RewardedAdsManager::OnRewardedAdWatched.Raise("other");
    EXPECT_EQ(Wallet().GetGems(), gems);
    EXPECT_TRUE(store->IsAdvertEnabled());

    RewardedAdsManager::OnRewardedAdWatched.Raise(RewardedAdsManager::kGemsAdCode);
    EXPECT_EQ(Wallet().GetGems(), gems + 5);
    EXPECT_FALSE(store->IsAdvertEnabled());
    // The balance text follows the reward without another SetDetails.
    EXPECT_EQ(store->GetBalanceText(),
              "Current Balance: " + std::to_string(gems + 5) + " <sprite name=\"Gem\">");
}

}  // namespace
}  // namespace cw
