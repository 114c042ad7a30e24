#pragma once

#include <string>

#include "engine/Event.h"
#include "services/ServiceCall.h"

namespace cw {

// The cloud back end's entry: its initialisation and the anonymous sign-in of the player whose
// account data the cloud key-value store holds.
class SignInService {
public:
    virtual ~SignInService() = default;

    // Starts the cloud services; a sign-in needs a completed initialisation.
    virtual ServiceCall<Done> Initialize() = 0;
    // Signs the device's player in without credentials; answers with the player id.
    virtual ServiceCall<std::string> SignInAnonymously() = 0;

    virtual bool IsSignedIn() const = 0;
    // Empty until a sign-in has completed.
    virtual std::string GetPlayerId() const = 0;

    // The signed-in notification: raised at every completed sign-in, just before the call that
    // asked for it completes.
    engine::Event<> SignedIn;
};

}  // namespace cw
