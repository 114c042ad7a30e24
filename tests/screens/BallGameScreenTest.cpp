/*
 * Plays one spin of the ball game by clicking through its screens, with the generator seeded so
 * that the outcome is fixed. The row of balls is read once after the game opens, and the picked
 * ball is later looked up in that same row. The steps therefore depend on their order: seed, open,
 * start, stop, wait for the pick.
 */
#include <gmock/gmock.h>

#include "EconomyScreensFixture.h"
#include "economy/BallGameModel.h"
#include "economy/screens/BallGameScreen.h"

namespace cw::testing {
namespace {

class BallGameScreenTest : public EconomyScreensFixture {
protected:
    screens::BallGameScreen* BallGame() const {
        return ScreenAs<screens::BallGameScreen>(CanvasKey::BallGame);
    }
};

TEST_F(BallGameScreenTest, ASeededSpinStartedAndStoppedOnScreenLandsOnTheSameBall) {
    SetGems(12);
    ShowOffice();
    // The place and ball type expected at the end belong to this seed, so it is set before the
    // click that opens the game; a further draw in between could change both.
    engine::Random::Seed(2024);
    Click("officePaidSpinButton");
    Step(2);
    ASSERT_TRUE(IsTop(CanvasKey::BallGame));
    EXPECT_TRUE(BallGame()->StartButton()->isVisible());
    EXPECT_FALSE(BallGame()->StopButton()->isVisible());
    const std::vector<BallItemPtr> row = Context().Balls().GetSpawnedBalls();
    const float firstX = Context().Balls().GetBallWorldPosition(*row.front()).x;

    Click("ballGameStartButton");
    EXPECT_FALSE(BallGame()->StartButton()->isVisible());
    Step(60);
    // The screen only draws where the ball system put the balls in this frame.
    EXPECT_LT(Context().Balls().GetBallWorldPosition(*row.front()).x, firstX);
    EXPECT_FALSE(BallGame()->StopButton()->isVisible());
    Step(70);
    ASSERT_TRUE(BallGame()->StopButton()->isVisible());

    Click("ballGameStopButton");
    EXPECT_FALSE(BallGame()->StopButton()->isVisible());
    Step(25);
    EXPECT_GT(BallGame()->Model()->GetCentreMarkAlpha(), 0.0f);
    Screenshots("ball_game");
    ASSERT_TRUE(StepUntilPicked());

    const BallItemPtr winner = Context().Balls().GetClosestBall();
    ASSERT_NE(winner, nullptr);
    const auto place = std::find(row.begin(), row.end(), winner);
    ASSERT_NE(place, row.end());
    // Counted from zero, so the eleventh ball of the row copied before the start.
    EXPECT_EQ(place - row.begin(), 10);
    EXPECT_EQ(winner->GetBallType(), BallType::Silver);
    // The winner rests on the centre mark of the lane.
    EXPECT_NEAR(BallGame()->Lane()->PixelX(Context().Balls().GetBallWorldPosition(*winner).x),
                BallGame()->Lane()->width() / 2.0, 0.5);
    EXPECT_FALSE(BallGame()->Model()->IsCentreMarkShown());
}

}  // namespace
}  // namespace cw::testing
