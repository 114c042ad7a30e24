/*
 * Requests the configuration once at start-up and logs what the service then holds, while static
 * getters read single values on demand. The getters need no manager instance and keep no copy:
 * each price or link getter pairs a key with its default and goes through GetInt or GetString to
 * the service's AppConfig. The fetch and the reads therefore meet only in the values the service
 * holds.
 */
#include "services/RemoteConfigManager.h"

#include "core/GameContext.h"
#include "engine/Log.h"
#include "services/Services.h"

namespace cw {

void RemoteConfigManager::Start() {
    RemoteConfigService& service = _context.ServiceHub().RemoteConfig();
    // Subscribing before the request means its completion cannot be missed, however soon it comes.
    _fetchCompleted = service.FetchCompleted.Subscribe(
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    const UserAttributes userAttributes;
    const AppAttributes appAttributes;
    // The returned call is dropped because the outcome arrives through the event subscribed to
    // above.
    service.FetchConfigs(userAttributes, appAttributes);
}

// Runs after a failed fetch too; the text logged is then the configuration still in force, not the
// response's own body.
void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse&) {
    // The fetched values are read where they are used; here they are only shown to the developer.
    engine::Log::Info(_context.ServiceHub().RemoteConfig().AppConfig().ToJson());
}

int RemoteConfigManager::GetInt(Services& hub, std::string_view key, int defaultValue) {
    return hub.RemoteConfig().AppConfig().GetInt(key, defaultValue);
}

float RemoteConfigManager::GetFloat(Services& hub, std::string_view key, float defaultValue) {
    return hub.RemoteConfig().AppConfig().GetFloat(key, defaultValue);
}

bool RemoteConfigManager::GetBool(Services& hub, std::string_view key, bool defaultValue) {
    return hub.RemoteConfig().AppConfig().GetBool(key, defaultValue);
}

std::string RemoteConfigManager::GetString(Services& hub, std::string_view key,
                                           std::string defaultValue) {
    return hub.RemoteConfig().AppConfig().GetString(key, std::move(defaultValue));
}

// Gives 78 while "forcewin_cost" is absent or not yet fetched; a fetched 50 gives 50 from the next
// call on.
int RemoteConfigManager::GetForceWinCost(Services& hub) {
    return GetInt(hub, kForceWinCostKey, kDefaultForceWinCost);
}

int RemoteConfigManager::GetWheelSpinCost(Services& hub) {
    return GetInt(hub, kWheelSpinCostKey, kDefaultWheelSpinCost);
}

int RemoteConfigManager::GetIncreaseSalaryCapCost(Services& hub) {
    return GetInt(hub, kIncreaseSalaryCapCostKey, kDefaultIncreaseSalaryCapCost);
}

int RemoteConfigManager::GetScoutPlayerCost(Services& hub) {
    return GetInt(hub, kScoutPlayerCostKey, kDefaultScoutPlayerCost);
}

std::string RemoteConfigManager::GetReviewLinkAndroid(Services& hub) {
    return GetString(hub, kReviewLinkAndroidKey, DefaultReviewLink());
}

std::string RemoteConfigManager::GetReviewLinkIos(Services& hub) {
    return GetString(hub, kReviewLinkIosKey, DefaultReviewLink());
}

std::string RemoteConfigManager::GetReviewLink(Services& hub) {
#if defined(__ANDROID__)
    return GetReviewLinkAndroid(hub);
#else
    return GetReviewLinkIos(hub);
#endif
}

std::string RemoteConfigManager::DefaultReviewLink() {
    return "market://details?id=" + std::string(kApplicationProductName);
}

}  // namespace cw
