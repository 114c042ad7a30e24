#include "services/ServicesInitializing.h"

#include "core/GameContext.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/Services.h"

namespace cw {

void ServicesInitializing::Awake() {
    if (!_context.ServiceHub().Reachability().IsOnline()) {
        engine::Log::Info("No internet connection; the cloud services are not started");
        return;
    }
    GetScene()->StartRoutine(InitializeAndSignIn());
}

engine::Routine ServicesInitializing::InitializeAndSignIn() {
    // The hub is looked up again after each wait: the routine ends with the scene that owns it,
    // but a test may have installed another service meanwhile.
    const ServiceResult<Done> initialized = co_await _context.ServiceHub().SignIn().Initialize();
    if (!initialized.Succeeded()) {
        engine::Log::Error("Cloud services initialisation failed: " +
                           initialized.Error().Describe());
        co_return;
    }
    const ServiceResult<std::string> signedIn =
        co_await _context.ServiceHub().SignIn().SignInAnonymously();
    if (!signedIn.Succeeded()) {
        engine::Log::Error("Anonymous sign-in failed: " + signedIn.Error().Describe());
        co_return;
    }
    engine::Log::Info("Successfully logged in");
}

}  // namespace cw
