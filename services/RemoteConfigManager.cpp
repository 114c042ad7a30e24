#include "services/RemoteConfigManager.h"

#include "engine/Log.h"
#include "services/Services.h"

namespace cw {

namespace {

const RemoteConfigValues* FetchedValues() {
    return Services::Instance != nullptr ? &Services::Instance->RemoteConfig().AppConfig()
                                         : nullptr;
}

}  // namespace

void RemoteConfigManager::Start() {
    if (Services::Instance == nullptr) {
        engine::Log::Warning("No services in the scene; remote values keep their defaults");
        return;
    }
    RemoteConfigService& service = Services::Instance->RemoteConfig();
    _fetchCompleted = service.FetchCompleted.Subscribe(
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    const UserAttributes userAttributes;
    const AppAttributes appAttributes;
    service.FetchConfigs(userAttributes, appAttributes);
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse&) {
    // The fetched values are read where they are used; here they are only shown to the developer.
    if (const RemoteConfigValues* values = FetchedValues()) {
        engine::Log::Info(values->ToJson());
    }
}

int RemoteConfigManager::GetInt(std::string_view key, int defaultValue) {
    const RemoteConfigValues* values = FetchedValues();
    return values != nullptr ? values->GetInt(key, defaultValue) : defaultValue;
}

float RemoteConfigManager::GetFloat(std::string_view key, float defaultValue) {
    const RemoteConfigValues* values = FetchedValues();
    return values != nullptr ? values->GetFloat(key, defaultValue) : defaultValue;
}

bool RemoteConfigManager::GetBool(std::string_view key, bool defaultValue) {
    const RemoteConfigValues* values = FetchedValues();
    return values != nullptr ? values->GetBool(key, defaultValue) : defaultValue;
}

std::string RemoteConfigManager::GetString(std::string_view key, std::string defaultValue) {
    const RemoteConfigValues* values = FetchedValues();
    return values != nullptr ? values->GetString(key, std::move(defaultValue)) : defaultValue;
}

int RemoteConfigManager::GetForceWinCost() {
    return GetInt(kForceWinCostKey, kDefaultForceWinCost);
}

int RemoteConfigManager::GetWheelSpinCost() {
    return GetInt(kWheelSpinCostKey, kDefaultWheelSpinCost);
}

int RemoteConfigManager::GetIncreaseSalaryCapCost() {
    return GetInt(kIncreaseSalaryCapCostKey, kDefaultIncreaseSalaryCapCost);
}

int RemoteConfigManager::GetScoutPlayerCost() {
    return GetInt(kScoutPlayerCostKey, kDefaultScoutPlayerCost);
}

std::string RemoteConfigManager::GetReviewLinkAndroid() {
    return GetString(kReviewLinkAndroidKey, DefaultReviewLink());
}

std::string RemoteConfigManager::GetReviewLinkIos() {
    return GetString(kReviewLinkIosKey, DefaultReviewLink());
}

std::string RemoteConfigManager::GetReviewLink() {
#if defined(__ANDROID__)
    return GetReviewLinkAndroid();
#else
    return GetReviewLinkIos();
#endif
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
