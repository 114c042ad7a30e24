/*
 * Steps a headless scene frame by frame and checks when the doors move, how long the screen stays
 * covered and when the action handed to a transition runs. Build makes the scene and ticks it
 * once; Now then takes a snapshot of the doors, which the tests compare with Starting, Closed and
 * Opened. StartTransition plays by itself, while StartTransitionWithWaitForCompletion returns a
 * routine that the test has to start on the scene. Time advances by kFrame in each tick, so
 * durations are checked as frame counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/GameSceneFixture.h"
#include "ui/TransitionAnimation.h"

namespace cw {
namespace {

// A power of two, so that frame times add up exactly and the expected frames are exact.
constexpr float kFrame = 1.0f / 64.0f;
// In frames of 1/64 s the delay is 16, a move 32 and the hold 64. A plain transition is delay,
// closing, hold and opening: 16 + 32 + 64 + 32 = 144 frames, or 2.25 s.
constexpr float kStartingDelay = 0.25f;
constexpr float kMove = 0.5f;
constexpr float kHold = 1.0f;

// The curve is a straight line, so a door's progress equals the share of the move's time that has
// passed.
TransitionSettings LinearSettings() {
    return {engine::Curve({{0.0f, 0.0f}, {1.0f, 1.0f}}), kStartingDelay, kMove, kHold};
}

// A snapshot of what the transition shows: the horizontal positions of both doors and the logo,
// and whether the blocker covers the screen.
struct Doors {
    float left;
    float right;
    float logo;
    bool blocker;

    // Compares the floats exactly. That works because the resting positions are whole numbers
    // converted to float.
    friend bool operator==(const Doors&, const Doors&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Doors;
// failures then print the values and not raw bytes.
void PrintTo(const Doors& d, std::ostream* os) {
    *os << "{" << d.left << ", " << d.right << ", " << d.logo << ", " << d.blocker << "}";
}

// Simulated work that takes `frames` frames, as the league's week does.
engine::Routine Work(int frames, std::function<void(int)> onFrame) {
    // Calls onFrame once more than it waits: Work(3) passes 0, 1 and 2 with a frame after each,
    // then 3 as it ends. With 0 frames the single call is onFrame(0), and the routine never waits.
    // The callback is taken by value, so the coroutine keeps its own copy across the waits, but
    // whatever that callback captures by reference must outlive the routine.
    for (int i = 0; i < frames; ++i) {
        onFrame(i);
        co_await engine::NextFrame{};
    }
    onFrame(frames);
}

class TransitionTest : public ::testing::Test {
protected:
    void Build(TransitionSettings settings, int screenWidth = 1920) {
        GameSceneOptions options = testing::PlayScene::Options(
            testing::PlayConfig(2, 1, std::make_shared<testing::ScriptedSimulator>()));
        options.transition = std::move(settings);
        // The doors' first frame is the test's own, as are the frame times after it.
        options.runFirstFrame = false;
        // The raw pointers set below point into this scene and do not own it, so they hold only as
        // long as _play keeps it.
        _play = std::make_unique<testing::PlayScene>(std::move(options));
        scene = &_play->Scene().Scene();
        // The team ID shows up again in the logo path, "Logos/7".
        _play->Game().SetSelectedTeamID(7);
        transition = &_play->Context().Transition();
        transition->SetScreenWidth(screenWidth);
        scene->Tick(kFrame);
    }

    Doors Now() const {
        return {transition->GetLeftSideX(), transition->GetRightSideX(), transition->GetTeamLogoX(),
                transition->IsBlockerEnabled()};
    }
    // The doors rest mirrored about x = 0 with the logo in the middle. For a width of 2400 this is
    // {-590, 590, 0, true}.
    Doors Closed() const {
        const auto closed = static_cast<float>(transition->GetClosedPosition());
        return {-closed, closed, 0.0f, true};
    }
    // The end of a transition: at width 2400 {-1479, 1479, 950, false}. The logo finishes on the
    // positive side.
    Doors Opened() const {
        const auto opened = static_cast<float>(transition->GetOpenedPosition());
        return {-opened, opened, static_cast<float>(transition->GetLogoPosition()), false};
    }
    // The doors stand where Opened has them, but the logo waits on the negative side and the
    // blocker is already on: at width 2400 {-1479, 1479, -950, true}.
    Doors Starting() const {
        const auto opened = static_cast<float>(transition->GetOpenedPosition());
        return {-opened, opened, -static_cast<float>(transition->GetLogoPosition()), true};
    }

    // Steps until the blocker is off, with a bound; returns the frames stepped.
    int StepUntilUncovered(int maxFrames = 100000) {
        // Returns 0 at once if the blocker is off, so a transition must have been started first. A
        // result equal to maxFrames can mean that the bound ended the loop.
        int frames = 0;
        while (transition->IsBlockerEnabled() && frames < maxFrames) {
            scene->Tick(kFrame);
            ++frames;
        }
        return frames;
    }

    // Steps until no transition is playing or waiting, with a bound.
    void StepUntilIdle(int maxFrames = 100000) {
        // Follows IsTransitionRunning and not the blocker, so it goes on while a transition is
        // still waiting its turn, even if the screen is uncovered for a moment.
        for (int frames = 0; transition->IsTransitionRunning() && frames < maxFrames; ++frames) {
            scene->Tick(kFrame);
        }
    }

    std::unique_ptr<testing::PlayScene> _play;
    engine::Scene* scene = nullptr;
    TransitionAnimation* transition = nullptr;
};

TEST_F(TransitionTest, DoorsCloseRunTheActionBehindThemAndOpenOnTime) {
    Build(LinearSettings());
    const float start = scene->Time();
    // Minus one stands for "has not run", since a real action time cannot be negative.
    float actionTime = -1.0f;
    Doors atAction{};
    transition->StartTransition([&] {
        actionTime = scene->Time() - start;
        atAction = Now();
    });

    EXPECT_EQ(actionTime, -1.0f) << "the action must wait for the doors";
    EXPECT_EQ(Now(), Starting());
    EXPECT_EQ(transition->GetTeamLogoPath(), "Logos/7");

    const int frames = StepUntilUncovered();

    // The action runs when the closing move ends, at 0.25 + 0.5 = 0.75 s, and the blocker goes off
    // at 2.25 s, after the hold and the opening move.
    EXPECT_FLOAT_EQ(actionTime, kStartingDelay + kMove);
    EXPECT_EQ(atAction, Closed());
    EXPECT_FLOAT_EQ(static_cast<float>(frames) * kFrame, kStartingDelay + kMove + kHold + kMove);
    EXPECT_EQ(Now(), Opened());
    EXPECT_FALSE(transition->IsTransitionRunning());
}

TEST_F(TransitionTest, DoorsFollowTheAuthoredEasingBetweenTheirPositions) {
    TransitionSettings settings = LinearSettings();
    // The middle point lies off the straight line, so a move that ignored the curve would stand at
    // 50 % half-way and fail.
    settings.doorEasing = engine::Curve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    Build(std::move(settings));
    transition->StartTransition(nullptr);

    // Still waiting out the starting delay: nothing moves.
    for (float t = 0.0f; t < kStartingDelay - kFrame / 2; t += kFrame) {
        // Runs 16 times, which is exactly the delay. Half a frame is taken off the bound so that a
        // small rounding error in t could not add a tick.
        scene->Tick(kFrame);
    }
    EXPECT_EQ(Now(), Starting());
    // Half-way through the closing move the doors have covered 80 % of their way.
    for (float t = 0.0f; t < kMove / 2 - kFrame / 2; t += kFrame) {
        // Another 16 ticks, half of the 32 that the closing move takes.
        scene->Tick(kFrame);
    }
    const float opened = static_cast<float>(transition->GetOpenedPosition());
    const float closed = static_cast<float>(transition->GetClosedPosition());
    // With opened at 1479 and closed at 590 the way is 889 long, and 80 % of it puts the left door
    // at -1479 + 711.2 = -767.8. The right door mirrors it.
    EXPECT_FLOAT_EQ(transition->GetLeftSideX(), -opened + (opened - closed) * 0.8f);
    EXPECT_FLOAT_EQ(transition->GetRightSideX(), opened - (opened - closed) * 0.8f);
    // Within the hold the doors stay shut.
    for (float t = 0.0f; t < kMove / 2 + kHold / 2; t += kFrame) {
        // Brings the total to 80 ticks, or 1.25 s: the closing ended at 0.75 s and the hold lasts
        // until 1.75 s.
        scene->Tick(kFrame);
    }
    EXPECT_EQ(Now(), Closed());
}

TEST_F(TransitionTest, WrappedRoutineRunsBehindClosedDoorsAndTheActionOnlyAfterIt) {
    Build(LinearSettings());
    constexpr int kWorkFrames = 300;
    std::vector<std::string> trace;
    bool alwaysCovered = true;
    Doors atAction{};
    Doors atWorkStart{};
    // Creating the routine must not run it yet: its frame 0 is expected behind closed doors, which
    // the transition reaches only later.
    auto work = Work(kWorkFrames, [&](int frame) {
        if (frame == 0) {
            atWorkStart = Now();
        }
        alwaysCovered = alwaysCovered && Now() == Closed();
        if (frame == kWorkFrames) {
            trace.push_back("work finished");
        }
    });
    scene->StartRoutine(transition->StartTransitionWithWaitForCompletion(
        [&] {
            trace.push_back("action");
            atAction = Now();
        },
        std::move(work)));

    const float start = scene->Time();
    int frames = 0;
    // Ends after the tick in which the work finishes, as that makes the first entry in the trace.
    while (trace.empty() && frames < 10000) {
        scene->Tick(kFrame);
        ++frames;
    }
    // The work's 300 frames come on top of the 48 for delay and closing, 348 in all.
    EXPECT_FLOAT_EQ(static_cast<float>(frames) * kFrame,
                    kStartingDelay + kMove + kWorkFrames * kFrame);
    EXPECT_EQ(atWorkStart, Closed());
    EXPECT_TRUE(alwaysCovered);
    // No tick has passed since the work finished, so finding both entries means that the action
    // ran in the same tick, after the work.
    EXPECT_EQ(trace, (std::vector<std::string>{"work finished", "action"}));
    EXPECT_EQ(atAction, Closed());

    const float actionTime = scene->Time();
    StepUntilUncovered();
    // After the action the cover lasts 1 + 0.5 + 0.25 + 0.5 = 2.25 s here. A plain transition
    // needs only the hold and the opening, 1.5 s; the wrapped one takes a further delay and move.
    EXPECT_FLOAT_EQ(scene->Time() - actionTime, kHold + kMove + kStartingDelay + kMove);
    EXPECT_GT(actionTime - start, kWorkFrames * kFrame);
    EXPECT_EQ(Now(), Opened());
}

TEST_F(TransitionTest, WrappedRoutineWithoutActionStillOpensTheDoors) {
    Build(LinearSettings());
    scene->StartRoutine(
        transition->StartTransitionWithWaitForCompletion(nullptr, Work(3, [](int) {})));
    // The run takes 48 + 3 + 144 = 195 frames, well inside the bound, so a transition stuck on the
    // missing action would show up in the checks below.
    StepUntilUncovered(1000);
    EXPECT_EQ(Now(), Opened());
    // Neither the wrapper nor the work inside it may be left behind in the scene.
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

// Reuses the fixture's helpers; the parameter is the number of frames the wrapped work takes.
class TransitionInstantTest : public TransitionTest, public ::testing::WithParamInterface<int> {};

TEST_P(TransitionInstantTest, ZeroLengthTransitionKeepsTheOrderOfWorkAndAction) {
    Build(TransitionSettings::Instant());
    const int workFrames = GetParam();
    std::vector<std::string> trace;
    Doors atAction{};
    scene->StartRoutine(transition->StartTransitionWithWaitForCompletion(
        [&] {
            trace.push_back("action");
            atAction = Now();
        },
        Work(workFrames, [&](int frame) {
            if (frame == workFrames) {
                trace.push_back("work finished");
            }
        })));
    // Expected first in the trace: even with no delay and work of 0 frames, nothing may run inside
    // the StartRoutine call.
    trace.push_back("caller returned");

    const int frames = StepUntilUncovered(workFrames + 10);

    EXPECT_EQ(trace, (std::vector<std::string>{"caller returned", "work finished", "action"}));
    EXPECT_EQ(atAction, Closed());
    // With every duration at zero the transition may add at most two frames to the work's own.
    EXPECT_LE(frames, workFrames + 2);
    EXPECT_EQ(Now(), Opened());
}

// Covers work that never waits, work that waits once and work that spans many frames.
INSTANTIATE_TEST_SUITE_P(WorkFrames, TransitionInstantTest, ::testing::Values(0, 1, 50));

TEST_F(TransitionTest, ZeroLengthTransitionRunsItsActionAfterTheCallerAndInRequestOrder) {
    Build(TransitionSettings::Instant());
    std::vector<std::string> trace;
    std::vector<Doors> atActions;
    transition->StartTransition([&] {
        trace.push_back("first");
        atActions.push_back(Now());
    });
    transition->StartTransition([&] {
        trace.push_back("second");
        atActions.push_back(Now());
    });
    trace.push_back("caller returned");

    // Stops as soon as the blocker goes off. If the screen were uncovered between the two
    // transitions, "second" would be missing from the trace.
    StepUntilUncovered(10);

    EXPECT_EQ(trace, (std::vector<std::string>{"caller returned", "first", "second"}));
    EXPECT_EQ(atActions, (std::vector<Doors>{Closed(), Closed()}));
    EXPECT_FALSE(transition->IsTransitionRunning());
}

TEST_F(TransitionTest, TransitionAskedForDuringAnotherWaitsAndKeepsTheScreenCovered) {
    Build(LinearSettings());
    std::vector<std::string> trace;
    std::vector<Doors> atActions;
    transition->StartTransition([&] {
        trace.push_back("first");
        atActions.push_back(Now());
    });
    // After 32 frames the first transition is half-way through its closing move: 16 of delay and
    // 16 of the 32.
    for (int i = 0; i < 32; ++i) {
        scene->Tick(kFrame);
    }
    transition->StartTransition([&] {
        trace.push_back("second");
        atActions.push_back(Now());
    });

    bool covered = true;
    int frames = 0;
    while (transition->IsTransitionRunning() && frames < 10000) {
        // Sampled before each tick, so the state after the last one, when the blocker is rightly
        // off, is not counted.
        covered = covered && transition->IsBlockerEnabled();
        scene->Tick(kFrame);
        ++frames;
    }
    EXPECT_TRUE(covered);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(atActions, (std::vector<Doors>{Closed(), Closed()}));
    const float oneTransition = kStartingDelay + kMove + kHold + kMove;
    // Two full transitions take 4.5 s, or 288 frames; 32 were stepped above, so the loop counts
    // 256. The second one therefore starts without losing a frame.
    EXPECT_FLOAT_EQ(static_cast<float>(frames + 32) * kFrame, 2 * oneTransition);
    EXPECT_EQ(Now(), Opened());
}

TEST_F(TransitionTest, StoppedTransitionUncoversTheScreenAndLetsTheNextOnePlay) {
    Build(LinearSettings());
    bool stoppedAction = false;
    bool queuedAction = false;
    const engine::RoutineId id =
        scene->StartRoutine(transition->StartTransitionWithWaitForCompletion(
            [&] { stoppedAction = true; }, Work(100000, [](int) {})));
    // One second is past the 0.75 s of delay and closing, and the work is far too long to finish,
    // so the doors are shut and waiting.
    for (int i = 0; i < 64; ++i) {
        scene->Tick(kFrame);
    }
    ASSERT_EQ(Now(), Closed());

    scene->StopRoutine(id);
    scene->Tick(kFrame);
    // A stopped transition does not play its opening: the doors and the logo jump back to where a
    // transition starts, with the blocker off.
    Doors uncovered = Starting();
    uncovered.blocker = false;
    EXPECT_EQ(Now(), uncovered);
    EXPECT_FALSE(transition->IsTransitionRunning());

    transition->StartTransition([&] { queuedAction = true; });
    StepUntilIdle();
    // The action belongs to the stopped routine and must not run later, not even while the next
    // transition plays.
    EXPECT_FALSE(stoppedAction);
    EXPECT_TRUE(queuedAction);
    EXPECT_EQ(Now(), Opened());
}

TEST_F(TransitionTest, StoppingAPlayingTransitionHandsTheTurnToTheWaitingOne) {
    Build(LinearSettings());
    bool queuedAction = false;
    const engine::RoutineId id = scene->StartRoutine(
        transition->StartTransitionWithWaitForCompletion(nullptr, Work(100000, [](int) {})));
    // Queued behind a transition whose work will not end in time, so its turn can come only
    // through the stop below.
    transition->StartTransition([&] { queuedAction = true; });
    for (int i = 0; i < 64; ++i) {
        scene->Tick(kFrame);
    }

    scene->StopRoutine(id);
    StepUntilIdle();

    EXPECT_TRUE(queuedAction);
    EXPECT_EQ(Now(), Opened());
}

// A screen width and the resting positions expected for it.
struct WidthCase {
    int width;
    int closed;
    int opened;
    int logo;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.width << " pixels wide";
}

class TransitionWidthTest : public TransitionTest,
                            public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TransitionWidthTest, ScreenWidthPicksTheDoorPositions) {
    const WidthCase& c = GetParam();
    Build(LinearSettings(), c.width);
    Doors atAction{};
    transition->StartTransition([&] { atAction = Now(); });
    StepUntilUncovered();

    // Read after the transition has ended; the snapshots below then check that the doors really
    // stood at these positions.
    EXPECT_EQ(transition->GetClosedPosition(), c.closed);
    EXPECT_EQ(transition->GetOpenedPosition(), c.opened);
    EXPECT_EQ(transition->GetLogoPosition(), c.logo);
    EXPECT_EQ(atAction,
              (Doors{static_cast<float>(-c.closed), static_cast<float>(c.closed), 0.0f, true}));
    EXPECT_EQ(Now(), (Doors{static_cast<float>(-c.opened), static_cast<float>(c.opened),
                            static_cast<float>(c.logo), false}));
}

// The step lies between 1800 and 1801: up to 1800 the doors open to 1150 and the logo rests at
// 625, above it they use 1479 and 950. The closed position is 590 on both sides.
INSTANTIATE_TEST_SUITE_P(Widths, TransitionWidthTest,
                         ::testing::Values(WidthCase{1080, 590, 1150, 625},
                                           WidthCase{1800, 590, 1150, 625},
                                           WidthCase{1801, 590, 1479, 950},
                                           WidthCase{2400, 590, 1479, 950}));

TEST_F(TransitionTest, CreatedUncoveredWithTheLogoTurningEveryFrame) {
    Build(LinearSettings());
    EXPECT_FALSE(transition->IsBlockerEnabled());
    const float before = transition->GetTeamLogoAngle();
    for (int i = 0; i < 10; ++i) {
        scene->Tick(kFrame);
    }
    // The logo turns although no transition is playing. Ten frames add 10 in all, though they last
    // only 10/64 s, so the turn is a fixed step per frame and does not scale with time.
    EXPECT_FLOAT_EQ(transition->GetTeamLogoAngle() - before, 10 * kHold);
}

}  // namespace
}  // namespace cw
