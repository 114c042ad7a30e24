#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace cw {

class GameContext;

// Starts the cloud services and signs the player in anonymously when the device is online.
// Nothing waits for it; the sign-in service's signed-in notification tells the systems that
// need the account. Without a connection nothing is started in this run.
class ServicesInitializing final : public engine::SingletonComponent<ServicesInitializing> {
public:
    explicit ServicesInitializing(GameContext& context) : _context(context) {}

    void Awake() override;

private:
    engine::Routine InitializeAndSignIn();

    GameContext& _context;
};

}  // namespace cw
