#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace cw::engine {

using RoutineId = uint64_t;
using TweenId = uint64_t;

// The host engine's scene: owns the components in creation order and runs the frame loop.
// Tick(dt) runs pending first-frame steps, then every Update, then tweens, delayed calls, posted
// work and the routines that are due.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates a component and runs its creation step; a singleton whose Instance is taken is
    // discarded and nullptr returned.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return Adopt(std::move(component)) ? raw : nullptr;
    }

    template <class T>
    T* Find() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    void Tick(float deltaSeconds);

    // Starts a routine at once (it runs to its first wait inside this call).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    bool IsRunning(RoutineId id) const;
    size_t RunningRoutineCount() const;

    // Calls fn in the first frame at least `seconds` from now (never in the current frame).
    void Invoke(std::function<void()> fn, float seconds);
    // Runs fn at the start of the next frame, on the frame-loop thread.
    void Post(std::function<void()> fn);

    TweenId StartTween(Tween tween);
    void StopTween(TweenId id);
    bool IsTweening(TweenId id) const;

    float Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    int64_t FrameCount() const { return _frame; }

    // How long a frame may run before bulk work on it (a week's matches) waits for the next
    // frame: about half of a 60 Hz frame, so that the doors and the progress keep moving. Zero
    // gives every piece of such work a frame of its own.
    static constexpr std::chrono::nanoseconds kDefaultWorkBudget = std::chrono::milliseconds(8);
    void SetWorkBudget(std::chrono::nanoseconds budget) { _workBudget = budget; }
    std::chrono::nanoseconds WorkBudget() const { return _workBudget; }
    // Whether the frame under way has run for its budget; outside a frame (work started from an
    // input handler) it counts as spent, so such work does one piece at once and the rest in
    // frames.
    bool WorkBudgetSpent() const;

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // The scene that last started ticking or being built; systems without a component pointer
    // (records, events) reach the frame loop through it.
    static Scene* Current();
    void MakeCurrent();

    // Used by the awaitables; not for game code.
    void WaitFrames(Routine::Handle handle, int64_t frames);
    void WaitUntil(Routine::Handle handle, float time);

private:
    bool Adopt(std::unique_ptr<Component> component);
    void ResumeDueRoutines();
    void RunDelayedCalls();
    void RunTweens(float dt);
    void SweepRoutines();
    void DestroyRoutine(RoutineId id);

    struct RootRoutine {
        RoutineId id;
        Routine routine;
        bool stopRequested = false;
    };
    struct Wait {
        Routine::Handle handle;
        RoutineId rootId;
        int64_t resumeFrame;
        float resumeTime;
    };
    struct Delayed {
        float dueTime;
        int64_t notBeforeFrame;
        std::function<void()> fn;
    };
    struct ActiveTween {
        TweenId id;
        Tween tween;
        bool stopped = false;
    };

    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Component*> _pendingStart;
    std::vector<RootRoutine> _routines;
    std::vector<Wait> _waits;
    std::vector<Delayed> _delayed;
    std::vector<std::function<void()>> _posted;
    std::vector<ActiveTween> _tweens;
    RoutineId _nextRoutineId = 0;
    TweenId _nextTweenId = 0;
    float _time = 0.0f;
    float _deltaTime = 0.0f;
    int64_t _frame = 0;
    int _targetFrameRate = 60;
    std::chrono::nanoseconds _workBudget = kDefaultWorkBudget;
    std::chrono::steady_clock::time_point _frameStarted{};
    bool _ticking = false;
    int _resumeDepth = 0;
    bool _destroying = false;
};

}  // namespace cw::engine
