#pragma once

#include <optional>
#include <string>

#include "engine/Scene.h"
#include "services/SignInService.h"

namespace cw {

// The sign-in of one device without a back end: the player id is made at the first sign-in and
// kept in a file of the data directory, so every later run signs in as the same player.
class EmbeddedSignInService final : public SignInService {
public:
    static constexpr const char* kPlayerIdFileName = "player_id.txt";

    explicit EmbeddedSignInService(engine::Scene& scene) : _scene(scene) {}

    ServiceCall<Done> Initialize() override;
    ServiceCall<std::string> SignInAnonymously() override;
    bool IsSignedIn() const override { return !_playerId.empty(); }
    std::string GetPlayerId() const override { return _playerId; }

private:
    ServiceResult<std::string> SignIn();
    // The stored id, a new one when no file exists, or an error naming the file.
    ServiceResult<std::string> ReadOrCreatePlayerId();

    engine::Scene& _scene;
    bool _initialized = false;
    std::string _playerId;
};

}  // namespace cw
