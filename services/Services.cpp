/*
 * Builds the default services in Awake and lets each be swapped later through its setter. Replace
 * moves the old service to _retired instead of destroying it, so posted answers that refer to it
 * stay valid. The four services handed out by reference ignore a null, which keeps their slots
 * filled once Awake has run.
 */
#include "services/Services.h"

#include "engine/Scene.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/EmbeddedAnalyticsService.h"
#include "services/EmbeddedRemoteConfigService.h"
#include "services/EmbeddedSignInService.h"
#include "services/SqliteCloudKeyValueStore.h"

namespace cw {

void Services::Awake() {
    engine::Scene& scene = *GetScene();
    _signIn = std::make_unique<EmbeddedSignInService>(scene);
    _remoteConfig = std::make_unique<EmbeddedRemoteConfigService>(scene);
    _analytics = std::make_unique<EmbeddedAnalyticsService>();
    _reachability = std::make_unique<EmbeddedReachabilityService>();
    // The store asks for the player at every call, so a sign-in service installed later counts.
    _cloudStore = std::make_unique<SqliteCloudKeyValueStore>(
        scene, [this] { return _signIn->GetPlayerId(); });
    _advertising = std::make_unique<EmbeddedAdvertisingService>(scene);
}

template <class T>
void Services::Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service) {
    if (slot) {
        // A shared_ptr keeps the deleter it was made with, so one list of shared_ptr<void> can
        // hold unrelated service types and still destroy each as its own type.
        _retired.push_back(std::shared_ptr<T>(std::move(slot)));
    }
    slot = std::move(service);
}

void Services::SetSignIn(std::unique_ptr<SignInService> service) {
    if (service) {
        Replace(_signIn, std::move(service));
    }
}

void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    if (service) {
        // Fetched values and FetchCompleted subscriptions stay with the old service; readers see
        // the new one's own configuration from here on.
        Replace(_remoteConfig, std::move(service));
    }
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    if (service) {
        Replace(_analytics, std::move(service));
    }
}

void Services::SetReachability(std::unique_ptr<ReachabilityService> service) {
    if (service) {
        Replace(_reachability, std::move(service));
    }
}

void Services::SetCloudStore(std::unique_ptr<CloudKeyValueStore> service) {
    // A null is let through and empties the slot, so callers of CloudStore() must check for
    // nullptr.
    Replace(_cloudStore, std::move(service));
}

void Services::SetAdvertising(std::unique_ptr<AdvertisingService> service) {
    // Null empties this slot as well; RewardedAdsManager then skips its loads and shows.
    Replace(_advertising, std::move(service));
}

}  // namespace cw
