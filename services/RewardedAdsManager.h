#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "services/AdvertisingService.h"

namespace cw {

class GameContext;

// Loads and shows the rewarded advert and announces one that was watched to its end with a code
// naming what it was for ("gems" for the store's advert). After every completed show, watched or
// skipped, the next advert is loaded; failures to load or show are logged and not retried.
class RewardedAdsManager final : public engine::SingletonComponent<RewardedAdsManager>,
                                 public AdsLoadListener,
                                 public AdsShowListener {
public:
    static constexpr const char* kGemsAdCode = "gems";

    // Raised with the advert's code when a rewarded advert of this manager's unit has been
    // watched to its end.
    static inline engine::Event<const std::string&> OnRewardedAdWatched;

    explicit RewardedAdsManager(GameContext& context) : _context(context) {}

    void Awake() override;

    void LoadAd();
    // The store's advert control: shows the loaded advert for the gems reward.
    void ShowAdForGems();

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, AdsShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& adUnitId) override;
    void OnShowClick(const std::string& adUnitId) override;
    void OnShowComplete(const std::string& adUnitId,
                        AdsShowCompletionState completionState) override;

    const std::string& GetAdUnitId() const { return _adUnitId; }
    const std::string& GetAndroidAdUnitId() const { return _androidAdUnitId; }
    const std::string& GetIOSAdUnitId() const { return _iOSAdUnitId; }
    const std::string& GetAdCode() const { return _adCode; }

private:
    // Null while the hub has no advertising service installed.
    AdvertisingService* Service() const;

    GameContext& _context;

    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS";
    std::string _adUnitId;
    std::string _adCode;
    // True from a show request of ours until its completion, so that a completion the service
    // reports twice cannot reward twice.
    bool _awaitingCompletion = false;
};

}  // namespace cw
