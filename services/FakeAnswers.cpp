/*
 * Decides whether a fake call fails and when its answer arrives. BeginCall takes the outcome at
 * call time and Deliver posts or keeps the answer, independently of each other, so a failure can
 * be held back too.
 */
#include "services/FakeAnswers.h"

#include <utility>

namespace cw {

void FakeAnswers::FailWith(ServiceErrorKind kind, std::string message) {
    _lastingFailure = ServiceError{kind, std::move(message)};
}

void FakeAnswers::FailNext(ServiceErrorKind kind, std::string message) {
    _nextFailures.push_back(ServiceError{kind, std::move(message)});
}

void FakeAnswers::Succeed() {
    _lastingFailure.reset();
    _nextFailures.clear();
}

void FakeAnswers::HoldAnswers() {
    _holding = true;
}

void FakeAnswers::ReleaseAnswers() {
    _holding = false;
    // Holding has already ended, so answers delivered from here on are posted directly and do not
    // join this batch.
    std::vector<std::function<void()>> held = std::move(_held);
    _held.clear();
    for (auto& answer : held) {
        _scene.Post(std::move(answer));
    }
}

std::optional<ServiceError> FakeAnswers::BeginCall() {
    ++_calls;
    if (!_nextFailures.empty()) {
        ServiceError failure = std::move(_nextFailures.front());
        _nextFailures.pop_front();
        return failure;
    }
    // Returned as a copy, so it persists: with one queued failure and a lasting one, the first
    // call gets the queued error and later calls the lasting one.
    return _lastingFailure;
}

void FakeAnswers::Deliver(std::function<void()> answer) {
    if (_holding) {
        _held.push_back(std::move(answer));
        return;
    }
    _scene.Post(std::move(answer));
}

}  // namespace cw
