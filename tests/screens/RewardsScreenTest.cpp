/*
 * Plays paid spins of the ball game through to the rewards screen and checks what they leave
 * behind: the item in the inventory, the gems spent and the screens opened from the buttons. The
 * helpers press the real buttons and step the game until a ball is picked, so the reward comes
 * from the spin itself and the tests compare against whichever ball won.
 */
#include <gmock/gmock.h>

#include "EconomyScreensFixture.h"
#include "economy/RewardsView.h"
#include "economy/screens/RewardsScreen.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

using ::testing::ElementsAre;

class RewardsScreenTest : public EconomyScreensFixture {
protected:
    screens::RewardsScreen* Rewards() const {
        return ScreenAs<screens::RewardsScreen>(CanvasKey::Rewards);
    }
    // A paid spin from the office, played to its pick and the rewards screen.
    void SpinToTheRewards() {
        ShowOffice();
        Click("officePaidSpinButton");
        Step(2);
        PlayTheBallGameToTheRewards();
    }

    // The prepared ball game started, stopped and played to its pick and the rewards screen.
    void PlayTheBallGameToTheRewards() {
        // The ball game must already be prepared, either by the office button or by spinning
        // again.
        Click("ballGameStartButton");
        Step(130);
        Click("ballGameStopButton");
        ASSERT_TRUE(StepUntilPicked());
        // Waits for the rewards to open, but for 300 steps at most, so a screen that never comes
        // fails the assertion below instead of hanging the test.
        for (int i = 0; i < 300 && !IsTop(CanvasKey::Rewards); ++i) {
            Step();
        }
        ASSERT_TRUE(IsTop(CanvasKey::Rewards));
    }
};

TEST_F(RewardsScreenTest, TheWonItemGoesIntoTheInventoryExactlyOnce) {
    SetGems(30);
    SpinToTheRewards();
    const BallItemPtr ball = Context().Balls().GetClosestBall();
    const std::optional<GameItem>& reward = Context().Rewards().GetReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->GetBallType(), ball->GetBallType());
    EXPECT_EQ(Rewards()->ItemNameText()->text().toStdString(), reward->GetItemName());
    EXPECT_EQ(Rewards()->DurationText()->text().toStdString(), "50 games");
    EXPECT_EQ(Rewards()->BallPicture()->AssetPath(), ball->GetBallImage());
    EXPECT_EQ(Rewards()->ItemPicture()->AssetPath(), reward->GetItemImage());
    EXPECT_EQ(Rewards()->SpinAgainButton()->Markup(),
              "Spin again <color=\"white\">12 <sprite name=\"Gem\">");
    ASSERT_EQ(Game().GetItems().size(), 1u);
    EXPECT_EQ(Game().GetItems()[0].GetItemID(), reward->GetItemID());
    EXPECT_EQ(Game().GetItems()[0].GetAmountInInventory(), 1);
    Screenshots("rewards");

    // Shown again with the same ball, nothing more is won.
    Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::Rewards, ball);
    Step(2);
    // Showing the screen a second time must neither add another entry nor raise the amount of the
    // first.
    ASSERT_EQ(Game().GetItems().size(), 1u);
    EXPECT_EQ(Game().GetItems()[0].GetAmountInInventory(), 1);
    EXPECT_EQ(Rewards()->ItemNameText()->text().toStdString(), reward->GetItemName());
}

TEST_F(RewardsScreenTest, SpinAgainPaysForTheNextSpinAndAssignLeadsToTheTeam) {
    // A spin costs 12 gems, so 24 pay for exactly two: 12 are left after the first and 0 after the
    // second.
    SetGems(24);
    SpinToTheRewards();
    Click("rewardsSpinAgainButton");
    Step(3);
    EXPECT_TRUE(IsTop(CanvasKey::BallGame));
    EXPECT_EQ(Game().GetGems(), 0);
    EXPECT_EQ(Context().Balls().GetState(), BallGameState::Prepared);

    // A failed assertion inside the helper would only return from it; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(PlayTheBallGameToTheRewards());
    // Too few gems for a third spin: the store opens over the rewards.
    Click("rewardsSpinAgainButton");
    Step(3);
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::Rewards, CanvasKey::Store));
    Context().Navigator().PressBackButton();
    Step();

    Click("rewardsAssignItemButton");
    Step(3);
    EXPECT_THAT(Stack(), ElementsAre(CanvasKey::Rewards, CanvasKey::Team));
}

}  // namespace
}  // namespace cw::testing
