/*
 * Checks the ball game as its screen sees it, by pressing the model's buttons and running frames
 * of the economy scene. One test follows a whole spin, from the start control to the winner under
 * the centre mark. The others check that a hidden model reports no changes and how the mark's
 * pulse fades.
 */
#include "economy/BallGameModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/EconomySceneFixture.h"
#include "ui/SpritePulse.h"

namespace cw {
namespace {

class BallGameModelTest : public testing::EconomySceneTest {
protected:
    void SetUp() override {
        EconomySceneTest::SetUp();
        model = std::make_unique<BallGameModel>(Context());
    }
    std::unique_ptr<BallGameModel> model;
};

TEST_F(BallGameModelTest, TheRowRunsFrameByFrameAndTheMarkPulsesWhileItSlowsDown) {
    model->Show();
    int frames = 0;
    auto counting = model->OnChanged.Subscribe([&] { ++frames; });
    ASSERT_TRUE(model->IsStartShown());
    const float firstX = model->GetBalls().front().x;

    model->PressStart();
    Frames(30);
    EXPECT_GE(frames, 30);
    EXPECT_LT(model->GetBalls().front().x, firstX);
    EXPECT_FALSE(model->IsStopShown());
    Frames(100);
    ASSERT_TRUE(model->IsStopShown());

    model->PressStop();
    // The alpha swings up and down, so the peak over 90 frames is kept. A single sample could fall
    // where the mark is transparent.
    float brightest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        brightest = std::max(brightest, model->GetCentreMarkAlpha());
    }
    EXPECT_GT(brightest, 0.3f);
    EXPECT_LE(brightest, ui::SpritePulse::kPeakAlpha);

    ASSERT_TRUE(play->Scene().StepUntil(
        [this] { return model->GetState() == BallGameState::Picked; }, 6000));
    Frames(1);
    EXPECT_FALSE(model->IsCentreMarkShown());
    EXPECT_EQ(model->GetCentreMarkAlpha(), 0.0f);
    const auto balls = model->GetBalls();
    const auto winner =
        std::find_if(balls.begin(), balls.end(), [](const BallDrawing& b) { return b.winner; });
    ASSERT_NE(winner, balls.end());
    EXPECT_NEAR(winner->x, 0.0f, 1e-3);
}

TEST_F(BallGameModelTest, HidingStopsFollowingTheFrames) {
    model->Show();
    int frames = 0;
    auto counting = model->OnChanged.Subscribe([&] { ++frames; });
    model->Hide();
    Frames(10);
    // The listener was added before Hide, so a count of 0 also means that hiding raises no change
    // of its own.
    EXPECT_EQ(frames, 0);
}

TEST(SpritePulseTest, FadesInAndOutAndIsTransparentWhenOff) {
    ui::SpritePulse pulse;
    EXPECT_EQ(pulse.GetAlpha(), 0.0f);
    pulse.TogglePulse();
    pulse.Update(ui::SpritePulse::kHalfPeriodSeconds);
    EXPECT_NEAR(pulse.GetAlpha(), ui::SpritePulse::kPeakAlpha, 1e-5);
    pulse.Update(ui::SpritePulse::kHalfPeriodSeconds);
    EXPECT_NEAR(pulse.GetAlpha(), 0.0f, 1e-5);
    // The fade is linear: half of a half period gives half of the peak. Toggling off from there
    // drops the alpha to 0 at once instead of fading out.
    pulse.Update(ui::SpritePulse::kHalfPeriodSeconds / 2);
    EXPECT_NEAR(pulse.GetAlpha(), ui::SpritePulse::kPeakAlpha / 2, 1e-5);
    pulse.TogglePulse();
    EXPECT_EQ(pulse.GetAlpha(), 0.0f);
}

}  // namespace
}  // namespace cw
