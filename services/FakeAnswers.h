#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "services/ServiceCall.h"

namespace cw {

// The scripting shared by the test fakes of the outside services: which calls fail and with
// what, and whether answers arrive at the next frame or only when the test releases them.
// Answers always travel through the scene's post queue, as a real service's would.
class FakeAnswers {
public:
    explicit FakeAnswers(engine::Scene& scene) : _scene(scene) {}

    // Every call from now on fails with this error, until Succeed().
    void FailWith(ServiceErrorKind kind, std::string message);
    // Only the next call fails; queued failures are used before the lasting one.
    void FailNext(ServiceErrorKind kind, std::string message);
    // Calls succeed again; queued one-off failures are dropped too.
    void Succeed();

    // Answers of later calls are kept back until ReleaseAnswers().
    void HoldAnswers();
    // Posts the kept answers in call order (they arrive at the next frame) and stops holding.
    void ReleaseAnswers();
    size_t HeldCount() const { return _held.size(); }

    int CallCount() const { return _calls; }

    // For the fakes: counts a call and returns the failure it must report, if any.
    std::optional<ServiceError> BeginCall();
    // For the fakes: delivers an answer now (through the post queue) or keeps it back.
    void Deliver(std::function<void()> answer);

    template <class T>
    void Answer(const ServiceCall<T>& call, ServiceResult<T> result) {
        Deliver([call, result = std::move(result)]() mutable { call.Complete(std::move(result)); });
    }

private:
    engine::Scene& _scene;
    std::deque<ServiceError> _nextFailures;
    std::optional<ServiceError> _lastingFailure;
    std::vector<std::function<void()>> _held;
    bool _holding = false;
    int _calls = 0;
};

}  // namespace cw
