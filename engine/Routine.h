#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace cw::engine {

class Scene;

// A resumable routine on the frame loop: a C++20 coroutine that may co_await NextFrame{},
// WaitSeconds{s} or another Routine. A routine does nothing until the scene starts it or another
// routine awaits it; the scene then runs it up to its first wait within the same call.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            if (auto parent = finished.promise().parent) {
                return parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Scene* scene = nullptr;
        uint64_t rootId = 0;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // The game logic does not throw; an escaping exception is a programming error.
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // Awaiting a routine runs it as a child: the parent resumes right after the child returns.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class ParentPromise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<ParentPromise> parent) noexcept {
        auto& child = _handle.promise();
        child.scene = parent.promise().scene;
        child.rootId = parent.promise().rootId;
        child.parent = parent;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

// Resumes the awaiting routine in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on at once while the frame under way has time left of the scene's work budget
// (Scene::SetWorkBudget), and resumes the awaiting routine in the next frame once it has none:
// bulk work (a week's matches) fills a frame without making the frames late.
struct NextFrameOnceBudgetSpent {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes the awaiting routine in the first frame whose scene time has reached the wait's end
// (never in the frame that started the wait).
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace cw::engine
