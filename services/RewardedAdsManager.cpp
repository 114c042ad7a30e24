/*
 * Passes load and show requests to the hub's advertising service with this object as the listener,
 * and turns a fully watched advert into an event. Awake must run before the first load or show,
 * because the unit id is empty until then. A show sets the awaiting flag, and a failure or
 * completion for the same unit clears it.
 */
#include "services/RewardedAdsManager.h"

#include "core/GameContext.h"
#include "engine/Log.h"
#include "services/Services.h"

namespace cw {

void RewardedAdsManager::Awake() {
    // The Android unit serves every platform, as the identifier in use does.
    _adUnitId = _androidAdUnitId;
}

AdvertisingService* RewardedAdsManager::Service() const {
    return _context.ServiceHub().Advertising();
}

void RewardedAdsManager::LoadAd() {
    engine::Log::Info("Loading Ad: " + _adUnitId);
    if (AdvertisingService* service = Service()) {
        service->Load(_adUnitId, this);
    }
}

void RewardedAdsManager::ShowAdForGems() {
    _adCode = kGemsAdCode;
    AdvertisingService* service = Service();
    if (service == nullptr) {
        engine::Log::Info("No advertising service; the advert is not shown");
        return;
    }
    // Set before Show so that a callback arriving inside that call finds it; set afterwards, it
    // would undo the clearing done by an immediate failure.
    _awaitingCompletion = true;
    service->Show(_adUnitId, this);
}

void RewardedAdsManager::OnAdLoaded(const std::string& adUnitId) {
    engine::Log::Info("Ad Loaded: " + adUnitId);
}

void RewardedAdsManager::OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                          const std::string& message) {
    engine::Log::Error("Error loading Ad Unit " + adUnitId + ": " +
                       std::string(AdsLoadErrorName(error)) + " - " + message);
}

void RewardedAdsManager::OnShowFailure(const std::string& adUnitId, AdsShowError error,
                                       const std::string& message) {
    // A failure naming another unit leaves the pending show able to reward.
    if (adUnitId == _adUnitId) {
        _awaitingCompletion = false;
    }
    engine::Log::Error("Error showing Ad Unit " + adUnitId + ": " +
                       std::string(AdsShowErrorName(error)) + " - " + message);
}

void RewardedAdsManager::OnShowStart(const std::string&) {}

void RewardedAdsManager::OnShowClick(const std::string&) {}

void RewardedAdsManager::OnShowComplete(const std::string& adUnitId,
                                        AdsShowCompletionState completionState) {
    const bool ours = adUnitId == _adUnitId;
    const bool watched =
        ours && completionState == AdsShowCompletionState::Completed && _awaitingCompletion;
    // Cleared after `watched` has read it but before the event is raised, so a handler that starts
    // another show keeps its newly set flag.
    if (ours) {
        _awaitingCompletion = false;
    }
    if (watched) {
        OnRewardedAdWatched.Raise(_adCode);
    }
    // Reached for a completion naming another unit as well.
    LoadAd();
}

}  // namespace cw
