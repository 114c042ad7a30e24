/*
 * Checks the coroutines a Scene runs, timed by its frame counter. StartRoutine runs a routine up
 * to its first wait, and later ticks resume it once that wait is over. The routines write into
 * vectors owned by the test, so each expected list reads as a timeline starting at frame 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"

namespace cw::engine {
namespace {

// Records the frame before each wait and once after the last, so a full run of n steps leaves n +
// 1 entries. The coroutine holds references, so the scene and the vector must outlive it.
Routine CountFrames(Scene& scene, std::vector<int64_t>& frames, int steps) {
    for (int i = 0; i < steps; ++i) {
        frames.push_back(scene.FrameCount());
        co_await NextFrame{};
    }
    frames.push_back(scene.FrameCount());
}

TEST(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    Scene scene;
    std::vector<int64_t> frames;
    const RoutineId id = scene.StartRoutine(CountFrames(scene, frames, 3));
    // No tick has happened yet, so this entry was written inside StartRoutine.
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));
    for (int i = 0; i < 5; ++i) {
        scene.Tick(0.1f);
    }
    // Three steps end in frame 3; the two remaining ticks add nothing.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_FALSE(scene.IsRunning(id));
}

// Two waits make each child last exactly two frames.
Routine Child(Scene& scene, std::vector<std::string>& trace) {
    trace.push_back("child start " + std::to_string(scene.FrameCount()));
    co_await NextFrame{};
    co_await NextFrame{};
    trace.push_back("child end " + std::to_string(scene.FrameCount()));
}

Routine Parent(Scene& scene, std::vector<std::string>& trace) {
    trace.push_back("parent start " + std::to_string(scene.FrameCount()));
    co_await Child(scene, trace);
    trace.push_back("parent resumed " + std::to_string(scene.FrameCount()));
    // Starts in the very frame the first child ended, so awaiting costs no extra frame: two
    // children of two frames end in frame 4.
    co_await Child(scene, trace);
    trace.push_back("parent end " + std::to_string(scene.FrameCount()));
}

TEST(RoutineTest, AwaitedRoutineResumesParentInTheFrameItFinishes) {
    Scene scene;
    std::vector<std::string> trace;
    scene.StartRoutine(Parent(scene, trace));
    for (int i = 0; i < 6; ++i) {
        scene.Tick(0.1f);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start 0", "child start 0", "child end 2",
                                               "parent resumed 2", "child start 2", "child end 4",
                                               "parent end 4"}));
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

Routine Sleep(Scene& scene, float seconds, std::vector<int64_t>& woke) {
    co_await WaitSeconds{seconds};
    woke.push_back(scene.FrameCount());
}

TEST(RoutineTest, WaitSecondsResumesInFirstFrameAtOrPastTheEnd) {
    Scene scene;
    std::vector<int64_t> woke;
    scene.StartRoutine(Sleep(scene, 0.25f, woke));
    // Started second but due first, so the order of waking follows the waits and not the starts.
    scene.StartRoutine(Sleep(scene, 0.0f, woke));
    for (int i = 0; i < 5; ++i) {
        scene.Tick(0.1f);
    }
    // A zero wait still yields one frame; 0.25 s at 0.1 s per frame ends in frame 3.
    EXPECT_EQ(woke, (std::vector<int64_t>{1, 3}));
}

TEST(RoutineTest, StoppedRoutineNeverResumes) {
    Scene scene;
    std::vector<int64_t> frames;
    const RoutineId id = scene.StartRoutine(CountFrames(scene, frames, 10));
    scene.Tick(0.1f);
    scene.StopRoutine(id);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // The 1 comes from the tick before the stop; the two ticks after it add nothing.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1}));
    EXPECT_FALSE(scene.IsRunning(id));
}

TEST(RoutineTest, DelayedCallAndPostRunOnLaterFrames) {
    Scene scene;
    std::vector<std::string> order;
    scene.Invoke([&] { order.push_back("invoke " + std::to_string(scene.FrameCount())); }, 0.3f);
    // Queued after the delayed call but run before it. Unlike a routine, neither of them runs
    // inside the call that schedules it.
    scene.Post([&] { order.push_back("post " + std::to_string(scene.FrameCount())); });
    EXPECT_TRUE(order.empty());
    for (int i = 0; i < 4; ++i) {
        scene.Tick(0.1f);
    }
    // 0.1 accumulated three times is slightly above 0.3 in single precision.
    EXPECT_EQ(order, (std::vector<std::string>{"post 1", "invoke 3"}));
}

}  // namespace
}  // namespace cw::engine
