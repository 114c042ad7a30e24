#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "engine/Scene.h"

namespace cw {

// The three kinds of failure an outside service reports; callers log them differently.
enum class ServiceErrorKind {
    Validation,
    RateLimit,
    Other,
};

std::string_view ServiceErrorKindName(ServiceErrorKind kind);

struct ServiceError {
    ServiceErrorKind Kind = ServiceErrorKind::Other;
    std::string Message;

    // "rate limit: too many requests", for log lines.
    std::string Describe() const;
};

// The value of a call that answers only "done".
struct Done {};

// Either the value an outside service answered with, or the error it reported.
template <class T>
class ServiceResult {
public:
    static ServiceResult Success(T value) {
        ServiceResult result;
        result._value = std::move(value);
        return result;
    }
    static ServiceResult Failure(ServiceError error) {
        ServiceResult result;
        result._error = std::move(error);
        return result;
    }
    static ServiceResult Failure(ServiceErrorKind kind, std::string message) {
        return Failure(ServiceError{kind, std::move(message)});
    }

    bool Succeeded() const { return _value.has_value(); }
    // The answer, or nullptr after a failure.
    const T* Value() const { return _value ? &*_value : nullptr; }
    // Meaningful only after a failure.
    const ServiceError& Error() const { return _error; }

private:
    ServiceResult() = default;

    std::optional<T> _value;
    ServiceError _error;
};

// The pending answer of an outside service. Services complete it on the frame loop, through the
// scene's post queue, never inside the call that asked; so a caller can always attach its
// continuation (Then) or await it (co_await in a Routine) after making the call.
//
// Copies share one answer. A routine stopped while it awaits is not resumed by a late answer.
template <class T>
class ServiceCall {
public:
    using Result = ServiceResult<T>;
    using Continuation = std::function<void(const Result&)>;

    ServiceCall() : _state(std::make_shared<State>()) {}

    bool IsDone() const { return _state->result.has_value(); }
    // The answer, or nullptr while it is pending.
    const Result* GetResult() const { return _state->result ? &*_state->result : nullptr; }

    // Runs `continuation` with the answer when it arrives, or at once if it has arrived.
    void Then(Continuation continuation) const {
        if (_state->result) {
            continuation(*_state->result);
            return;
        }
        _state->continuations.push_back(std::move(continuation));
    }

    // Called by the service with its answer; only the first answer counts.
    void Complete(Result result) const {
        std::shared_ptr<State> state = _state;
        if (state->result) {
            return;
        }
        state->result = std::move(result);
        std::vector<Continuation> continuations = std::move(state->continuations);
        for (auto& continuation : continuations) {
            continuation(*state->result);
        }
        std::vector<Waiter> waiters = std::move(state->waiters);
        for (const Waiter& waiter : waiters) {
            // The routine resumes through the scene's own waits, so stopping it or ending the
            // scene in the meantime is handled the same way as for any other wait.
            if (waiter.scene != nullptr && waiter.scene->IsRunning(waiter.rootId)) {
                waiter.scene->WaitFrames(waiter.handle, 0);
            }
        }
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(engine::Routine::Handle handle) const {
        _state->waiters.push_back({handle, handle.promise().scene, handle.promise().rootId});
    }
    Result await_resume() const { return *_state->result; }

private:
    struct Waiter {
        engine::Routine::Handle handle;
        engine::Scene* scene;
        engine::RoutineId rootId;
    };
    struct State {
        std::optional<Result> result;
        std::vector<Continuation> continuations;
        std::vector<Waiter> waiters;
    };

    std::shared_ptr<State> _state;
};

// Completes `call` with `result` at the start of the next frame.
template <class T>
void PostAnswer(engine::Scene& scene, const ServiceCall<T>& call, ServiceResult<T> result) {
    scene.Post([call, result = std::move(result)]() mutable { call.Complete(std::move(result)); });
}

}  // namespace cw
