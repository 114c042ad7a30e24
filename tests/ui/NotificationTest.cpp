/*
 * Steps a play scene frame by frame and checks the banner's alpha over time as it fades in, holds
 * and fades out. Tests show a banner, let Record run the clock and collect one sample per frame,
 * and then ask the helpers how long the banner was fully visible or what its alpha was at a given
 * moment. Sample times count from the end of the fixture's first frame, not from the latest
 * banner, so tests that show a second banner add its starting time. Clearing the samples does not
 * reset that clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "support/GameSceneFixture.h"
#include "ui/Notification.h"

namespace cw {
namespace {

// A power of two, so the frame times add up without rounding and 8 frames are exactly 0.125 s.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kFade = Notification::kFadeSeconds;

// One frame's worth of slack: fades and waits end in the first frame at or past their end.
constexpr float kSlack = kFrame * 1.01f;

struct Sample {
    float time;
    float alpha;
};

class NotificationTest : public ::testing::Test {
protected:
    NotificationTest() {
        GameSceneOptions options = testing::PlayScene::Options(
            testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
        // The banner's first frame is the test's own, as are the frame times after it.
        options.runFirstFrame = false;
        _play = std::make_unique<testing::PlayScene>(std::move(options));
        scene = &_play->Scene().Scene();
        notification = &_play->Context().Notifications();
        scene->Tick(kFrame);
        start = scene->Time();
    }

    // Steps for `seconds` and keeps the banner's alpha of every frame.
    void Record(float seconds) {
        const float end = scene->Time() + seconds;
        // Stopping half a frame early rounds the length to the nearest whole frame: 2.3 s is 147.2
        // frames, and 147 are run.
        while (scene->Time() < end - kFrame / 2) {
            scene->Tick(kFrame);
            samples.push_back({scene->Time() - start, notification->GetAlpha()});
        }
    }

    // Seconds from the first to the last frame with the banner fully visible.
    float FullyVisibleSpan() const {
        // Minus one marks that no fully visible frame has been found yet, since sample times are
        // not negative.
        float first = -1.0f;
        float last = -1.0f;
        for (const Sample& s : samples) {
            // The exact comparison leaves out the frames of both fades, so the span covers the
            // hold alone.
            if (s.alpha == 1.0f) {
                first = first < 0.0f ? s.time : first;
                last = s.time;
            }
        }
        // The result is 0 both for no fully visible frame and for a single one, so a test of a
        // very short hold also has to look at the peak.
        return first < 0.0f ? 0.0f : last - first;
    }

    float AlphaAt(float time) const {
        for (const Sample& s : samples) {
            // Accepts the frame less than half a frame away, so 2.3 finds the one at 2.296875.
            if (std::fabs(s.time - time) < kFrame / 2) {
                return s.alpha;
            }
        }
        // The failure is recorded but the test goes on; the value returned is outside the range of
        // an alpha.
        ADD_FAILURE() << "no frame at " << time;
        return -1.0f;
    }

    std::unique_ptr<testing::PlayScene> _play;
    engine::Scene* scene = nullptr;
    Notification* notification = nullptr;
    float start = 0.0f;
    std::vector<Sample> samples;
};

TEST_F(NotificationTest, FadesInHoldsForItsSecondsAndFadesOut) {
    notification->ShowNotification("Trade confirmed", NotificationType::Success, 2.0f);
    EXPECT_EQ(notification->GetText(), "Trade confirmed");
    // Showing the banner leaves it invisible until the next frame starts the fade.
    EXPECT_EQ(notification->GetAlpha(), 0.0f);

    Record(3.0f);

    // The fade in is linear over 0.2 s; each frame's alpha follows it.
    for (const Sample& s : samples) {
        if (s.time <= kFade) {
            EXPECT_NEAR(s.alpha, s.time / kFade, 1e-5f) << "at " << s.time;
        }
    }
    EXPECT_NEAR(FullyVisibleSpan(), 2.0f, kSlack);
    // The fade in ends at about 0.2 s and the hold at about 2.2 s, so 2.3 falls in the middle of
    // the fade out and 2.45 after its end.
    EXPECT_GT(AlphaAt(2.3f), 0.0f);
    EXPECT_LT(AlphaAt(2.3f), 1.0f);
    EXPECT_EQ(AlphaAt(2.25f + kFade), 0.0f);
    EXPECT_EQ(samples.back().alpha, 0.0f);
    EXPECT_FALSE(notification->IsShown());
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(NotificationTest, TextIsWhiteAndBackgroundKeepsItsColourWithTheSameAlpha) {
    notification->ShowNotification("Not enough gems", NotificationType::Warning, 1.0f);
    Record(0.1f);
    const float alpha = notification->GetAlpha();
    // The comparison below says something only in mid-fade. The 6 frames recorded take 0.09375 s,
    // which gives an alpha near 0.47.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    EXPECT_EQ(notification->GetTextColor(), ui::kWhite.WithAlpha(alpha));
    EXPECT_EQ(notification->GetBackgroundColor(), Notification::kWarningColor.WithAlpha(alpha));
}

struct ColourCase {
    NotificationType type;
    ui::Color colour;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << "type " << static_cast<int>(c.type);
}

class NotificationColourTest : public NotificationTest,
                               public ::testing::WithParamInterface<ColourCase> {};

TEST_P(NotificationColourTest, BackgroundColourFollowsTheType) {
    notification->ShowNotification("text", GetParam().type, 1.0f);
    // Half a second is past the fade in and within the hold, so the background is compared at full
    // alpha.
    Record(0.5f);
    EXPECT_EQ(notification->GetBackgroundColor(), GetParam().colour);
    EXPECT_EQ(notification->GetType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Types, NotificationColourTest,
    ::testing::Values(ColourCase{NotificationType::Success, Notification::kSuccessColor},
                      ColourCase{NotificationType::Warning, Notification::kWarningColor},
                      ColourCase{NotificationType::Reminder, Notification::kReminderColor}));

// A second banner while the first is up: at full view, and while the first fades out.
class NotificationTakeOverTest : public NotificationTest,
                                 public ::testing::WithParamInterface<float> {};

TEST_P(NotificationTakeOverTest, SecondBannerTakesOverAndKeepsItsFullTime) {
    const float secondAt = GetParam();
    notification->ShowNotification("Game saved", NotificationType::Success, 2.0f);
    Record(secondAt);
    notification->ShowNotification("Reminder: Save your game", NotificationType::Reminder, 2.0f);

    EXPECT_EQ(notification->GetText(), "Reminder: Save your game");
    EXPECT_EQ(notification->GetType(), NotificationType::Reminder);
    EXPECT_EQ(notification->GetAlpha(), 0.0f);
    samples.clear();
    Record(4.0f);

    // The first banner's own fade out must not cut the second one short.
    EXPECT_NEAR(FullyVisibleSpan(), 2.0f, kSlack);
    // Eight frames into the second fade the alpha is 0.125 / 0.2 = 0.625, so the new banner starts
    // from zero and does not carry on from the first one's alpha.
    EXPECT_NEAR(AlphaAt(secondAt + 8 * kFrame), 8 * kFrame / kFade, 1e-5f);
    EXPECT_EQ(AlphaAt(secondAt + kFade + 1.9f), 1.0f);
    EXPECT_EQ(samples.back().alpha, 0.0f);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SecondAt, NotificationTakeOverTest, ::testing::Values(1.0f, 2.3f));

TEST_F(NotificationTest, RoutineStartedDirectlyShowsTheSameBannerAndCanBeTakenOver) {
    scene->StartRoutine(
        notification->SetAndShowNotification("Season 2 started", NotificationType::Success, 1.0f));
    Record(2.0f);
    EXPECT_NEAR(FullyVisibleSpan(), 1.0f, kSlack);

    samples.clear();
    scene->StartRoutine(
        notification->SetAndShowNotification("first", NotificationType::Success, 1.0f));
    Record(0.5f);
    notification->ShowNotification("second", NotificationType::Warning, 1.0f);
    // This ends 1.3 s after the first banner began, when its own fade out would be under way, but
    // 0.8 s into the second one's hold. A full alpha therefore shows that the first routine has no
    // more say.
    Record(0.8f);
    EXPECT_EQ(notification->GetText(), "second");
    EXPECT_EQ(notification->GetAlpha(), 1.0f);
}

TEST_F(NotificationTest, ZeroSecondsFadesStraightBackOut) {
    notification->ShowNotification("Quick", NotificationType::Reminder, 0.0f);
    Record(1.0f);
    EXPECT_LE(FullyVisibleSpan(), kSlack);
    EXPECT_EQ(samples.back().alpha, 0.0f);
    float peak = 0.0f;
    for (const Sample& s : samples) {
        peak = std::max(peak, s.alpha);
    }
    // Even without a hold, the fade in has to reach full view before the fade out begins.
    EXPECT_EQ(peak, 1.0f);
}

}  // namespace
}  // namespace cw
