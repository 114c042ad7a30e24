#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "services/RemoteConfigService.h"

namespace cw {

class GameContext;
class Services;

// Asks the remote configuration service for the gem prices and review links at start-up and
// answers reads of them. Every read looks the key up at the moment of use with the caller's
// default, so a fetch that completes later is seen by the next read; before it, and without a
// service, each read gives its default.
class RemoteConfigManager final : public engine::SingletonComponent<RemoteConfigManager> {
public:
    static constexpr std::string_view kForceWinCostKey = "forcewin_cost";
    static constexpr std::string_view kWheelSpinCostKey = "wheelspin_cost";
    static constexpr std::string_view kIncreaseSalaryCapCostKey = "increasesalarycap_cost";
    static constexpr std::string_view kScoutPlayerCostKey = "scoutplayer_cost";
    static constexpr std::string_view kReviewLinkAndroidKey = "review_link_android";
    static constexpr std::string_view kReviewLinkIosKey = "review_link_ios";

    static constexpr int kDefaultForceWinCost = 78;
    static constexpr int kDefaultWheelSpinCost = 12;
    static constexpr int kDefaultIncreaseSalaryCapCost = 46;
    static constexpr int kDefaultScoutPlayerCost = 2;
    // The store's product name, which the default review link points at.
    static constexpr std::string_view kApplicationProductName = "Courtwise";

    explicit RemoteConfigManager(GameContext& context) : _context(context) {}

    // Subscribes to the fetch's completion and requests the configuration; it runs in the first
    // frame, once every start-up component exists.
    void Start() override;
    // Only logs the fetched configuration as JSON text.
    void ApplyRemoteSettings(const ConfigResponse& configResponse);

    // "market://details?id=" followed by the product name.
    static std::string DefaultReviewLink();

    // Typed lookups of the values the hub's remote configuration holds, read at the moment of
    // use.
    static int GetInt(Services& hub, std::string_view key, int defaultValue);
    static float GetFloat(Services& hub, std::string_view key, float defaultValue);
    static bool GetBool(Services& hub, std::string_view key, bool defaultValue);
    static std::string GetString(Services& hub, std::string_view key, std::string defaultValue);
    // The game's remote values, each with its default.
    static int GetForceWinCost(Services& hub);
    static int GetWheelSpinCost(Services& hub);
    static int GetIncreaseSalaryCapCost(Services& hub);
    static int GetScoutPlayerCost(Services& hub);
    static std::string GetReviewLinkAndroid(Services& hub);
    static std::string GetReviewLinkIos(Services& hub);
    // The review link of the platform the game runs on: the Android key on Android, the other
    // key everywhere else.
    static std::string GetReviewLink(Services& hub);

private:
    GameContext& _context;
    engine::Subscription _fetchCompleted;
};

}  // namespace cw
