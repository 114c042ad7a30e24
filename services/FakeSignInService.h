#pragma once

#include <string>

#include "services/FakeAnswers.h"
#include "services/SignInService.h"

namespace cw {

// A sign-in for tests: answers through the post queue with a fixed player id, or fails and
// answers late as its FakeAnswers are scripted. Initialisation and sign-in share the script.
class FakeSignInService final : public SignInService {
public:
    explicit FakeSignInService(engine::Scene& scene, std::string playerId = "fake-player")
        : _answers(scene), _configuredPlayerId(std::move(playerId)) {}

    ServiceCall<Done> Initialize() override;
    ServiceCall<std::string> SignInAnonymously() override;
    bool IsSignedIn() const override { return !_playerId.empty(); }
    std::string GetPlayerId() const override { return _playerId; }

    FakeAnswers& Answers() { return _answers; }
    int InitializeCount() const { return _initializeCount; }
    int SignInCount() const { return _signInCount; }

private:
    FakeAnswers _answers;
    std::string _configuredPlayerId;
    std::string _playerId;
    int _initializeCount = 0;
    int _signInCount = 0;
};

}  // namespace cw
