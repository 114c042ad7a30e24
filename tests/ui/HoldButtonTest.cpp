#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/Scene.h"
#include "ui/HoldButton.h"

namespace cw::ui {
namespace {

using Announcement = std::tuple<bool, bool>;  // (isHigherButton, pressed)

// Press and release are announced with the button's side; a repeated press or a release of a
// button that is not pressed announce nothing.
TEST(HoldButtonTest, PressAndReleaseAreAnnouncedWithTheButtonsSide) {
    for (const bool higher : {false, true}) {
        SCOPED_TRACE(higher ? "higher" : "lower");
        std::vector<Announcement> heard;
        const engine::Subscription listening = HoldButton::OnHoldStatusChanged.Subscribe(
            [&](bool isHigher, bool pressed) { heard.emplace_back(isHigher, pressed); });
        HoldButton button(higher);
        button.SetPressed(false);
        button.SetPressed(true);
        EXPECT_TRUE(button.IsPressed());
        button.SetPressed(true);
        button.SetPressed(false);
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(heard, (std::vector<Announcement>{{higher, true}, {higher, false}}));
    }
}

class HoldRepeatTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Frames of the scene for about `seconds`.
    void Hold(float seconds) {
        for (float held = 0.0f; held + kFrame / 2 < seconds; held += kFrame) {
            scene.Tick(kFrame);
        }
    }

    engine::Scene scene;
    HoldRepeat repeat;
    int steps = 0;
};

TEST_F(HoldRepeatTest, ATapStepsOnceAndAHoldStepsOnFasterUntilLetGo) {
    repeat.Start(&scene, [&] { return ++steps > 0; });
    EXPECT_EQ(steps, 1) << "the press itself is a step";
    Hold(HoldRepeat::kFirstRepeatSeconds - 0.05f);
    EXPECT_EQ(steps, 1) << "a tap is not yet a hold";

    Hold(1.0f);
    const int afterFirstSecond = steps;
    EXPECT_GT(afterFirstSecond, 4);
    Hold(1.0f);
    EXPECT_GT(steps - afterFirstSecond, afterFirstSecond) << "the second second is faster";

    repeat.Stop();
    const int released = steps;
    Hold(1.0f);
    EXPECT_EQ(steps, released);
    EXPECT_FALSE(repeat.IsHeld());
}

// A step that says its value is at its end is the last, whether the press or a repeat; one that
// stops the hold itself likewise. A new hold starts slow again.
TEST_F(HoldRepeatTest, AStepAtTheValuesEndIsTheLastAndANewHoldStartsSlowAgain) {
    const struct {
        const char* name;
        int lastStep;
        bool stopsItself;
    } cases[] = {{"at the press", 1, false}, {"on a repeat", 3, false}, {"stopping", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps = 0;
        repeat.Start(&scene, [&] {
            ++steps;
            if (c.stopsItself && steps == c.lastStep) {
                repeat.Stop();
            }
            return c.stopsItself || steps < c.lastStep;
        });
        Hold(3.0f);
        EXPECT_EQ(steps, c.lastStep);
        EXPECT_FALSE(repeat.IsHeld());
    }

    steps = 0;
    repeat.Start(&scene, [&] { return ++steps > 0; });
    Hold(HoldRepeat::kFirstRepeatSeconds - 0.05f);
    EXPECT_EQ(steps, 1);
}

TEST_F(HoldRepeatTest, WithoutAFrameLoopAPressIsOneStep) {
    repeat.Start(nullptr, [&] { return ++steps > 0; });
    Hold(2.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(repeat.IsHeld());
}

}  // namespace
}  // namespace cw::ui
