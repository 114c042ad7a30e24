/*
 * Counts the requests made and answers them as scripted; a sign-in that succeeds sets the player
 * id, raises SignedIn and then completes its call.
 */
#include "services/FakeSignInService.h"

namespace cw {

ServiceCall<Done> FakeSignInService::Initialize() {
    ++_initializeCount;
    ServiceCall<Done> call;
    if (auto failure = _answers.BeginCall()) {
        _answers.Answer(call, ServiceResult<Done>::Failure(*failure));
    } else {
        _answers.Answer(call, ServiceResult<Done>::Success(Done{}));
    }
    return call;
}

ServiceCall<std::string> FakeSignInService::SignInAnonymously() {
    ++_signInCount;
    ServiceCall<std::string> call;
    if (auto failure = _answers.BeginCall()) {
        _answers.Answer(call, ServiceResult<std::string>::Failure(*failure));
        return call;
    }
    _answers.Deliver([this, call] {
        // Set at delivery and not at the call, so a first sign-in does not show as signed in while
        // its answer is pending.
        _playerId = _configuredPlayerId;
        SignedIn.Raise();
        call.Complete(ServiceResult<std::string>::Success(_playerId));
    });
    return call;
}

}  // namespace cw
