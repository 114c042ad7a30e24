#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "services/AdvertisingService.h"
#include "services/AnalyticsService.h"
#include "services/CloudKeyValueStore.h"
#include "services/ReachabilityService.h"
#include "services/RemoteConfigService.h"
#include "services/SignInService.h"

namespace cw {

class GameContext;

// Holds the outside services the systems talk to. It is the first component of the scene, so
// every system finds the services in its creation step. Sign-in, remote configuration,
// analytics and reachability start as the embedded defaults of one device; the cloud store and
// the advertising service stay empty until their layers install one. Tests install fakes.
class Services final : public engine::SingletonComponent<Services> {
public:
    explicit Services(GameContext& context) : _context(context) {}

    void Awake() override;

    SignInService& SignIn() { return *_signIn; }
    RemoteConfigService& RemoteConfig() { return *_remoteConfig; }
    AnalyticsService& Analytics() { return *_analytics; }
    ReachabilityService& Reachability() { return *_reachability; }
    // Nullptr while no store is installed.
    CloudKeyValueStore* CloudStore() { return _cloudStore.get(); }
    // Nullptr while no advertising service is installed.
    AdvertisingService* Advertising() { return _advertising.get(); }

    // Each replaces the service; a null one is ignored for those that have an embedded default.
    void SetSignIn(std::unique_ptr<SignInService> service);
    void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    void SetReachability(std::unique_ptr<ReachabilityService> service);
    void SetCloudStore(std::unique_ptr<CloudKeyValueStore> service);
    void SetAdvertising(std::unique_ptr<AdvertisingService> service);

private:
    // A replaced service may still have answers in the post queue that refer to it, so it is
    // kept until the scene ends.
    template <class T>
    void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service);

    // The hub reaches no other system; it keeps the context as every system does.
    [[maybe_unused]] GameContext& _context;
    std::unique_ptr<SignInService> _signIn;
    std::unique_ptr<RemoteConfigService> _remoteConfig;
    std::unique_ptr<AnalyticsService> _analytics;
    std::unique_ptr<ReachabilityService> _reachability;
    std::unique_ptr<CloudKeyValueStore> _cloudStore;
    std::unique_ptr<AdvertisingService> _advertising;
    std::vector<std::shared_ptr<void>> _retired;
};

}  // namespace cw
