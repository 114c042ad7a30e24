/*
 * Checks the office tab's model: the daily free spin, the paid spin, the salary cap purchase, the
 * item previews and the gem balance. A test fills the tab, presses something and then reads the
 * tab's texts beside the wallet, the top screen and the logged events. The free spin depends on a
 * stored time and a device clock that the tests set themselves. Spins and previews are read again
 * by refilling, whereas the balance and payroll follow a purchase without it.
 */
#include "economy/OfficeTabModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "economy/EconomySceneFixture.h"
#include "economy/ItemDatabase.h"
#include "model/Extensions.h"
#include "model/Team.h"
#include "persistence/DateTime.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using testing::kHour;
using testing::kSomeMorning;

class OfficeTabModelTest : public testing::EconomySceneTest {
protected:
    // The base class has to prepare the context before the model can be built on it.
    void SetUp() override {
        EconomySceneTest::SetUp();
        model = std::make_unique<OfficeTabModel>(Context());
    }

    // The last free spin at kSomeMorning, the device clock `secondsLater` after it.
    void LastFreeSpinAgo(int64_t secondsLater) {
        Cloud().SetFreeSpinTimer(DateTime::LocalFromUnixSeconds(kSomeMorning));
        Frames(3);
        // The clock is set from the fixed morning and not moved on from its last value, so the
        // cases of a loop do not add up.
        clock->Set(kSomeMorning + secondsLater);
    }
    // Shows the user's team and lets five frames pass before the caller reads the model.
    void Fill() {
        model->SetDetails(Context().UserTeam());
        Frames(5);
    }

    std::unique_ptr<OfficeTabModel> model;
};

// The hours left are cut down, not rounded: after 23.5 hours half an hour remains and the text
// says 0. Exactly 24 hours is still too early; one second more makes the spin available.
TEST_F(OfficeTabModelTest, FreeSpinIsOfferedOnlyMoreThanADayAfterTheLastOne) {
    struct Case {
        int64_t secondsAfterLastSpin;
        bool available;
        const char* timeLeft;
    };
    const Case cases[] = {
        {kHour, false, "Available in 23 hours"},
        {23 * kHour + 30 * 60, false, "Available in 0 hours"},
        {24 * kHour, false, "Available in 0 hours"},
        {24 * kHour + 1, true, ""},
        {30 * 24 * kHour, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAfterLastSpin);
        LastFreeSpinAgo(c.secondsAfterLastSpin);
        Fill();
        EXPECT_EQ(model->IsFreeSpinEnabled(), c.available);
        EXPECT_EQ(model->IsFreeSpinNotifierShown(), c.available);
        EXPECT_EQ(model->IsTimeLeftShown(), !c.available);
        // The text is compared only while it is shown, so its content is left open once the spin
        // is available.
        if (!c.available) {
            EXPECT_EQ(model->GetTimeLeftText(), c.timeLeft);
        }
    }
}

TEST_F(OfficeTabModelTest, ATimerNeverSetOffersTheFreeSpinAtOnce) {
    Fill();
    EXPECT_TRUE(model->IsFreeSpinEnabled());
    EXPECT_FALSE(model->IsTimeLeftShown());
}

TEST_F(OfficeTabModelTest, UsingTheFreeSpinStoresTheTimeAndOpensTheBallGameForNothing) {
    Fill();
    const int gems = Wallet().GetGems();
    // Declared before the subscription, whose handler refers to it, so it is destroyed after the
    // subscription.
    std::vector<DateTime> raised;
    auto listening =
        OfficeTabModel::OnFreeSpin.Subscribe([&](const DateTime& time) { raised.push_back(time); });

    model->PressFreeSpin();
    // A second press before the tab reads the timer again wins nothing more.
    model->PressFreeSpin();
    Frames(5);

    // Two presses give one event, carrying the device clock's time at the press.
    EXPECT_THAT(raised, ElementsAre(DateTime::LocalFromUnixSeconds(kSomeMorning)));
    EXPECT_EQ(TopKey(), CanvasKey::BallGame);
    EXPECT_EQ(Wallet().GetGems(), gems);
    EXPECT_THAT(play->EventNames(), ElementsAre("free_spin_used"));
    Fill();
    EXPECT_FALSE(model->IsFreeSpinEnabled());
    // No time has passed on the clock since the spin, so the full 24 hours remain.
    EXPECT_EQ(model->GetTimeLeftText(), "Available in 24 hours");
}

TEST_F(OfficeTabModelTest, PaidSpinSpendsTheCostOrOpensTheStoreWhenShort) {
    Fill();
    EXPECT_EQ(model->GetPaidSpinText(), "Spin wheel    <color=\"white\">12 <sprite name=\"Gem\">");

    // Sets the balance to exactly 5, too little for the price of 12, so the press opens the store
    // and takes nothing.
    Wallet().AddToGems(5 - Wallet().GetGems());
    model->PressPaidSpin();
    Frames(3);
    EXPECT_EQ(TopKey(), CanvasKey::Store);
    EXPECT_EQ(Wallet().GetGems(), 5);
    EXPECT_TRUE(play->EventNames().empty());

    // 5 + 15 = 20 gems, less 12 for the spin, leaves 8.
    Wallet().AddToGems(15);
    model->PressPaidSpin();
    Frames(3);
    EXPECT_EQ(TopKey(), CanvasKey::BallGame);
    EXPECT_EQ(Wallet().GetGems(), 8);
    // Only the paid press is logged, and the amount reported is the price, not the remaining
    // balance.
    ASSERT_EQ(play->Analytics().Events().size(), 1u);
    const LoggedAnalyticsEvent& spend = play->Analytics().Events()[0];
    EXPECT_TRUE(spend.SpendVirtualCurrency);
    EXPECT_THAT(spend.Parameters, ElementsAre(AnalyticsParameter{"gems_spent", 12}));
}

TEST_F(OfficeTabModelTest, ASalaryCapPurchaseRaisesTheCapShownOrOpensTheStore) {
    Fill();
    const float fill = model->GetPayrollFill();
    const std::string payroll = model->GetPayrollText();
    EXPECT_EQ(model->GetSalaryCapIncreaseText(),
              "Increase salary cap (+20%)\n<color=\"white\"> 46 <sprite name=\"Gem\">");

    // 45 gems are one short of the price of 46. The single gem added below makes the purchase
    // possible and leaves 0.
    Wallet().AddToGems(45 - Wallet().GetGems());
    model->PressSalaryCapIncrease();
    EXPECT_EQ(TopKey(), CanvasKey::Store);
    EXPECT_FLOAT_EQ(Wallet().GetSalaryCapIncrease(), 0.0f);

    Wallet().AddToGems(1);
    model->PressSalaryCapIncrease();
    EXPECT_FLOAT_EQ(Wallet().GetSalaryCapIncrease(), 0.2f);
    EXPECT_EQ(Wallet().GetGems(), 0);
    // The salaries stay the same while the cap grows to 1.2 times its size, so the filled share
    // shrinks by that factor. The tab is not filled again here, so the model must have followed
    // the purchase by itself.
    EXPECT_NEAR(model->GetPayrollFill(), fill / 1.2f, 1e-4);
    EXPECT_NE(model->GetPayrollText(), payroll);
    const int total = Context().UserTeam()->GetTotalSalaryAmount();
    const float cap = static_cast<float>(Context().Configuration().GetCurrentConfig().SalaryCap);
    // The configured cap stays as it was; the increase is applied on top of it for display.
    EXPECT_EQ(model->GetPayrollText(), Extensions::ConvertToMonetaryString(total) +
                                           "  <color=\"white\">/  " +
                                           Extensions::ConvertToMonetaryString(cap * 1.2f));
    EXPECT_NE(model->GetBalanceText().find("Balance   <color=\"white\">0 <sprite"),
              std::string::npos);
}

// Previews take the owned items in the order they were added, and places without an item hold no
// value.
TEST_F(OfficeTabModelTest, PreviewsShowTheFirstOwnedItemsAndTheNoItemsTextOtherwise) {
    Fill();
    EXPECT_TRUE(model->IsNoItemsTextShown());
    EXPECT_FALSE(model->GetPreviews()[0].has_value());

    Wallet().AddItem(Item(3));
    Wallet().AddItem(Item(7));
    Fill();
    EXPECT_FALSE(model->IsNoItemsTextShown());
    EXPECT_EQ(model->GetPreviews()[0], Item(3).GetItemImage());
    EXPECT_EQ(model->GetPreviews()[1], Item(7).GetItemImage());
    EXPECT_FALSE(model->GetPreviews()[2].has_value());
    EXPECT_FALSE(model->GetPreviews()[3].has_value());
}

TEST_F(OfficeTabModelTest, TheBalanceFollowsEveryGemChange) {
    Fill();
    Wallet().AddToGems(7);
    // The expected text is built from the wallet's own balance, so the test does not depend on how
    // many gems the scene starts with.
    EXPECT_EQ(model->GetBalanceText(), "<color=#DA7100>Balance   <color=\"white\">" +
                                           std::to_string(Wallet().GetGems()) +
                                           " <sprite name=\"Gem\">");
}

}  // namespace
}  // namespace cw
