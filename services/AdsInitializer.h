#pragma once

#include <string>

#include "engine/Component.h"
#include "services/AdvertisingService.h"

namespace cw {

class GameContext;

// Starts the advertising service when the scene is created and, once it has started, has the
// rewarded advert manager load the first advert. Without a service, with one that does not run
// on this device or with a failed start-up, no advert is loaded in this run.
class AdsInitializer final : public engine::SingletonComponent<AdsInitializer>,
                             public AdsInitializationListener {
public:
    // The game's identifiers at the embedded house advert service; a build for an advert network
    // passes that network's identifiers instead.
    static constexpr const char* kDefaultAndroidGameId = "courtwise-android";
    static constexpr const char* kDefaultIOSGameId = "courtwise-ios";

    explicit AdsInitializer(GameContext& context, std::string androidGameId = kDefaultAndroidGameId,
                            std::string iOSGameId = kDefaultIOSGameId, bool testMode = true);

    void Awake() override;

    void InitializeAds();
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsInitializationError error, const std::string& message) override;

    // The identifier in use; empty until InitializeAds has run.
    const std::string& GetGameId() const { return _gameId; }
    bool GetTestMode() const { return _testMode; }
    const std::string& GetIOSGameId() const { return _iOSGameId; }

private:
    GameContext& _context;
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode;
    std::string _gameId;
};

}  // namespace cw
