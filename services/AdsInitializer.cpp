#include "services/AdsInitializer.h"

#include <utility>

#include "core/GameContext.h"
#include "engine/Log.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"

namespace cw {

AdsInitializer::AdsInitializer(GameContext& context, std::string androidGameId,
                               std::string iOSGameId, bool testMode)
    : _context(context),
      _androidGameId(std::move(androidGameId)),
      _iOSGameId(std::move(iOSGameId)),
      _testMode(testMode) {}

void AdsInitializer::Awake() {
    InitializeAds();
}

void AdsInitializer::InitializeAds() {
    // Only the Android identifier is used, on every platform, as the game has always done; the
    // other one is kept for a build that tells the platforms apart.
    _gameId = _androidGameId;
    AdvertisingService* service = _context.ServiceHub().Advertising();
    if (service == nullptr) {
        engine::Log::Info("No advertising service; no adverts in this run");
        return;
    }
    if (service->IsInitialized() || !service->IsSupported()) {
        return;
    }
    service->Initialize(_gameId, _testMode, this);
}

void AdsInitializer::OnInitializationComplete() {
    engine::Log::Info("Advertising initialization complete.");
    _context.RewardedAds().LoadAd();
}

void AdsInitializer::OnInitializationFailed(AdsInitializationError error,
                                            const std::string& message) {
    engine::Log::Error("Advertising initialization failed: " +
                       std::string(AdsInitializationErrorName(error)) + " - " + message);
}

}  // namespace cw
