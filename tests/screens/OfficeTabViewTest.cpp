/*
 * Checks the office tab of the main menu: the free spin and its waiting time, the paid spin, the
 * salary cap increase and the way to the inventory. The tests set the clock, the stored time of
 * the last spin and the gem balance, call ShowOffice, and then read the widgets or press them.
 * What a press did is read from the screen stack and the balance.
 */
#include <gmock/gmock.h>

#include "EconomyScreensFixture.h"
#include "economy/OfficeTabModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAre;

class OfficeTabViewTest : public EconomyScreensFixture {
protected:
    // The time of the last spin lives in the cloud saves, so it is set there and a few frames are
    // run afterwards.
    void LastFreeSpinAt(int64_t unixSeconds) {
        Context().CloudSaves().SetFreeSpinTimer(DateTime::LocalFromUnixSeconds(unixSeconds));
        Step(3);
    }
    // The three widgets must agree: the button is enabled and its notifier shown when a spin is
    // available, and the waiting text is shown when it is not. The timeLeft argument is ignored
    // for an available spin.
    void ExpectFreeSpin(bool available, const std::string& timeLeft = {}) {
        EXPECT_EQ(Office()->FreeSpinButton()->isEnabled(), available);
        EXPECT_EQ(Office()->FreeSpinNotifier()->isVisible(), available);
        EXPECT_EQ(Office()->TimeLeftText()->isVisible(), !available);
        if (!available) {
            EXPECT_EQ(Office()->TimeLeftText()->text().toStdString(), timeLeft);
        }
    }
};

TEST_F(OfficeTabViewTest, TheFreeSpinReturnsOnlyMoreThanADayAfterTheLastOne) {
    ASSERT_TRUE(Menu()->Tabs()->findChild<QAbstractButton*>("tabOffice")->isEnabled());
    LastFreeSpinAt(kLastSpinMorning);
    // After 23 and a half hours, 30 minutes are left. The text counts whole hours, rounded down,
    // so it says 0.
    clock->Set(kLastSpinMorning + 23 * kHourSeconds + 30 * 60);
    ShowOffice();
    ExpectFreeSpin(false, "Available in 0 hours");

    // One second past the full day is enough for the spin to return.
    clock->Set(kLastSpinMorning + 24 * kHourSeconds + 1);
    // Two owned items fill the first two previews; the third stays hidden, and so does the text
    // for an empty inventory.
    Game().AddItem(Item(FirstItemOf(ItemType::Shoes)));
    Game().AddItem(Item(FirstItemOf(ItemType::Sweatbands)));
    SetGems(64);
    ShowOffice();
    ExpectFreeSpin(true);
    EXPECT_EQ(Office()->BalanceText()->Markup(),
              "<color=#DA7100>Balance   <color=\"white\">64 <sprite name=\"Gem\">");
    EXPECT_TRUE(Office()->Preview(0)->isVisible());
    EXPECT_TRUE(Office()->Preview(1)->isVisible());
    EXPECT_FALSE(Office()->Preview(2)->isVisible());
    EXPECT_FALSE(Office()->NoItemsText()->isVisible());
    EXPECT_EQ(Office()->PaidSpinButton()->Markup(),
              "Spin wheel    <color=\"white\">12 <sprite name=\"Gem\">");
    Screenshots("office");
}

TEST_F(OfficeTabViewTest, TheFreeSpinUsedOnScreenIsStoredInTheCloudAndSurvivesARestart) {
    ShowOffice();
    ExpectFreeSpin(true);
    // Fewer gems than the 12 of a paid spin, so an unchanged balance shows that this spin cost
    // nothing.
    SetGems(3);
    Click("officeFreeSpinButton");
    Step(5);
    EXPECT_TRUE(IsTop(CanvasKey::BallGame));
    EXPECT_EQ(Game().GetGems(), 3);

    // A new run on the same device, two hours later.
    clock->Advance(2 * kHourSeconds);
    Reopen();
    StartOnThisDevice(1);
    SelectTab(screens::MainMenuTab::Office);
    Step(5);
    // Two of the 24 hours have passed, which leaves 22.
    ExpectFreeSpin(false, "Available in 22 hours");
    // The balance came back from the cloud too, with the welcome gift of the first sign-in
    // that found the account.
    EXPECT_EQ(Game().GetGems(), 3 + CloudSaveManager::kWelcomeGems);
}

TEST_F(OfficeTabViewTest, APaidSpinSpendsItsGemsOrOpensTheStoreOverTheMenu) {
    // One gem short of the price: the store opens over the menu and nothing is spent.
    SetGems(11);
    ShowOffice();
    Click("officePaidSpinButton");
    Step(3);
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::MainMenu, CanvasKey::Store));
    EXPECT_EQ(Game().GetGems(), 11);

    SetGems(12);
    // The store still lies over the menu, so the office has to be brought up again before the next
    // press.
    ShowOffice();
    Click("officePaidSpinButton");
    Step(3);
    // A paid spin leaves the ball game alone on the stack, and the exact price takes the balance
    // to 0.
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::BallGame));
    EXPECT_EQ(Game().GetGems(), 0);
    EXPECT_EQ(Context().Balls().GetState(), BallGameState::Prepared);
}

TEST_F(OfficeTabViewTest, ABoughtCapIncreaseShowsAtOnceAndTheInventoryOpensInBrowseMode) {
    SetGems(46);
    ShowOffice();
    const int fill = Office()->PayrollBar()->value();
    const std::string payroll = Office()->PayrollText()->Markup();
    Click("officeSalaryCapButton");
    EXPECT_FLOAT_EQ(Game().GetSalaryCapIncrease(), 0.2f);
    // The payroll is measured against a raised cap, so the bar must fill less than before.
    EXPECT_LT(Office()->PayrollBar()->value(), fill);
    EXPECT_NE(Office()->PayrollText()->Markup(), payroll);
    // The search includes the bracket before the digit, so a balance such as 10 would not match.
    EXPECT_NE(Office()->BalanceText()->Markup().find(">0 <sprite"), std::string::npos);

    // With no gems left, the second press leads to the store.
    Click("officeSalaryCapButton");
    Step(2);
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::MainMenu, CanvasKey::Store));

    ShowOffice();
    Click("officeInventoryButton");
    Step(2);
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::MainMenu, CanvasKey::ItemInventory));
}

}  // namespace
}  // namespace cw::testing
