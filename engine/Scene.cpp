/*
 * Drives the frame loop: a tick runs first-frame starts, component updates, tweens, posted work,
 * delayed calls and then the routines that are due. An awaiter finds its scene in the routine's
 * promise and stores a wait there, and a later tick resumes the stored handle. Each wait carries
 * its root routine's id, so stopping a root also drops the wait of a child it is awaiting. Stopped
 * or finished roots are swept only while no resume is under way, which the depth counter tracks.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"

namespace cw::engine {

namespace {
Scene* g_current = nullptr;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().scene->WaitFrames(handle, 1);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Scene* scene = handle.promise().scene;
    scene->WaitUntil(handle, scene->Time() + seconds);
}

bool NextFrameOnceBudgetSpent::await_suspend(Routine::Handle handle) const {
    Scene* scene = handle.promise().scene;
    // Returning false lets the routine run on at once, with no wait stored.
    if (!scene->WorkBudgetSpent()) {
        return false;
    }
    scene->WaitFrames(handle, 1);
    return true;
}

Scene::Scene() {
    g_current = this;
}

Scene::~Scene() {
    _destroying = true;
    // Waits hold bare handles into coroutine frames, so they go before the routines that own those
    // frames. Routines go before the components, which their locals may still refer to.
    _waits.clear();
    _routines.clear();
    _tweens.clear();
    // Components go in reverse creation order, so later systems may still use earlier ones.
    while (!_components.empty()) {
        _components.pop_back();
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

Scene* Scene::Current() {
    return g_current;
}

void Scene::MakeCurrent() {
    g_current = this;
}

bool Scene::Adopt(std::unique_ptr<Component> component) {
    g_current = this;
    component->_scene = this;
    if (!component->ClaimInstance()) {
        Log::Warning("A second instance of a system was created and discarded");
        return false;
    }
    Component* raw = component.get();
    // The component is owned and findable before Awake runs, so whatever Awake adds comes later in
    // creation order. A refused one never gets here and dies with the unique_ptr.
    _components.push_back(std::move(component));
    raw->Awake();
    _pendingStart.push_back(raw);
    return true;
}

// With the default 8 ms budget, a frame begun 5 ms ago has time left and one begun 9 ms ago has
// none.
bool Scene::WorkBudgetSpent() const {
    return !_ticking || std::chrono::steady_clock::now() - _frameStarted >= _workBudget;
}

void Scene::Tick(float deltaSeconds) {
    g_current = this;
    _frameStarted = std::chrono::steady_clock::now();
    _ticking = true;
    // Clears the flag however the tick is left, so that the budget counts as spent between frames.
    struct TickEnds {
        bool& ticking;
        ~TickEnds() { ticking = false; }
    } tickEnds{_ticking};
    ++_frame;
    _deltaTime = deltaSeconds;
    _time += deltaSeconds;

    std::vector<Component*> starting;
    starting.swap(_pendingStart);
    for (Component* component : starting) {
        component->Start();
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->Update(deltaSeconds);
    }
    RunTweens(deltaSeconds);

    std::vector<std::function<void()>> posted;
    // Swapping first means that a function posting another one leaves it for the next tick and
    // does not grow the list being walked.
    posted.swap(_posted);
    for (auto& fn : posted) {
        fn();
    }
    RunDelayedCalls();
    ResumeDueRoutines();
    SweepRoutines();
}

RoutineId Scene::StartRoutine(Routine routine) {
    // Ids start at 1, so 0 can mean that nothing was started.
    if (!routine.Valid() || routine.Done()) {
        return 0;
    }
    const RoutineId id = ++_nextRoutineId;
    auto handle = routine.GetHandle();
    handle.promise().scene = this;
    handle.promise().rootId = id;
    _routines.push_back({id, std::move(routine)});
    ++_resumeDepth;
    handle.resume();
    --_resumeDepth;
    SweepRoutines();
    return id;
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& root : _routines) {
        if (root.id == id) {
            // Only marked here, because the routine may be stopping itself and its frame must
            // outlive the call.
            root.stopRequested = true;
        }
    }
    std::erase_if(_waits, [id](const Wait& wait) { return wait.rootId == id; });
}

bool Scene::IsRunning(RoutineId id) const {
    return std::any_of(_routines.begin(), _routines.end(), [id](const RootRoutine& root) {
        return root.id == id && !root.stopRequested && !root.routine.Done();
    });
}

size_t Scene::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(
        _routines.begin(), _routines.end(),
        [](const RootRoutine& root) { return !root.stopRequested && !root.routine.Done(); }));
}

void Scene::WaitFrames(Routine::Handle handle, int64_t frames) {
    _waits.push_back({handle, handle.promise().rootId, _frame + frames, _time});
}

// A wait needs both its frame and its time. For 0.25 seconds begun in frame 10 at time 1.0, it
// holds frame 11 and time 1.25; ticks of 0.1 resume it in frame 13, at about 1.3.
void Scene::WaitUntil(Routine::Handle handle, float time) {
    _waits.push_back({handle, handle.promise().rootId, _frame + 1, time});
}

void Scene::ResumeDueRoutines() {
    // Waits registered while resuming belong to later frames, so work on a snapshot.
    std::vector<Wait> due;
    std::vector<Wait> later;
    for (auto& wait : _waits) {
        (wait.resumeFrame <= _frame && wait.resumeTime <= _time ? due : later).push_back(wait);
    }
    _waits.swap(later);
    for (const auto& wait : due) {
        // Checked anew before each resume: a routine resumed earlier in this loop may have stopped
        // this one, whose wait is already out of the list that StopRoutine clears.
        const bool stopped = std::any_of(
            _routines.begin(), _routines.end(),
            [&](const RootRoutine& root) { return root.id == wait.rootId && root.stopRequested; });
        if (!stopped) {
            ++_resumeDepth;
            wait.handle.resume();
            --_resumeDepth;
        }
    }
}

void Scene::SweepRoutines() {
    // A routine may stop itself or start others; frames are only destroyed once nothing runs.
    if (_resumeDepth > 0) {
        return;
    }
    for (size_t i = 0; i < _routines.size();) {
        if (_routines[i].stopRequested || _routines[i].routine.Done()) {
            const RoutineId id = _routines[i].id;
            // A routine that stopped itself may have gone on to another wait, whose handle would
            // dangle once the frame is destroyed.
            std::erase_if(_waits, [id](const Wait& wait) { return wait.rootId == id; });
            // Move the routine out before destroying it: its frame may own child routines whose
            // destruction must not see the vector mid-erase.
            Routine finished = std::move(_routines[i].routine);
            _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Scene::Invoke(std::function<void()> fn, float seconds) {
    _delayed.push_back({_time + seconds, _frame + 1, std::move(fn)});
}

void Scene::Post(std::function<void()> fn) {
    _posted.push_back(std::move(fn));
}

void Scene::RunDelayedCalls() {
    // Due calls are taken out before any runs, since a call may add to the list. They run in the
    // order they were registered, not by due time.
    std::vector<Delayed> due;
    for (size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].dueTime <= _time && _delayed[i].notBeforeFrame <= _frame) {
            due.push_back(std::move(_delayed[i]));
            _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& call : due) {
        call.fn();
    }
}

TweenId Scene::StartTween(Tween tween) {
    const TweenId id = ++_nextTweenId;
    _tweens.push_back({id, std::move(tween)});
    return id;
}

void Scene::StopTween(TweenId id) {
    for (auto& active : _tweens) {
        if (active.id == id) {
            active.stopped = true;
        }
    }
}

bool Scene::IsTweening(TweenId id) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [id](const ActiveTween& active) {
        return active.id == id && !active.stopped;
    });
}

void Scene::RunTweens(float dt) {
    // A completion callback may start new tweens; those begin stepping next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        if (_tweens[i].stopped) {
            continue;
        }
        // Stepped outside the vector, because a callback that starts a tween may reallocate it.
        // The stopped flag stays in the entry, so a callback can still stop its own tween.
        Tween tween = std::move(_tweens[i].tween);
        const bool done = tween.Step(dt);
        if (i < _tweens.size()) {
            _tweens[i].tween = std::move(tween);
            if (done) {
                _tweens[i].stopped = true;
            }
        }
    }
    std::erase_if(_tweens, [](const ActiveTween& active) { return active.stopped; });
}

}  // namespace cw::engine
