#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "services/ServiceCall.h"

namespace cw {

// Attributes a fetch may pass to target its configuration; the game passes none.
struct UserAttributes {};
struct AppAttributes {};

enum class ConfigRequestStatus {
    Success,
    Failed,
};

// What a fetch came to. After a failure the values fetched before stay in force.
struct ConfigResponse {
    ConfigRequestStatus RequestStatus = ConfigRequestStatus::Success;
    // The fetched configuration as JSON text; "{}" when nothing overrides the defaults.
    std::string Body = "{}";
    // Why the fetch failed; empty after a success.
    std::string Error;
};

// The fetched app configuration: typed lookups of a key, each with the caller's default, which
// is what a key that is absent, not yet fetched or of another type gives.
class RemoteConfigValues {
public:
    RemoteConfigValues() = default;
    // `config` must be a JSON object.
    explicit RemoteConfigValues(nlohmann::json config) : _config(std::move(config)) {}

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;
    bool HasKey(std::string_view key) const;

    std::string ToJson() const { return _config.dump(); }

private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json _config = nlohmann::json::object();
};

// The remote configuration service: a fetch, its completion notification and the fetched app
// configuration. Values are looked up at the moment of use, so a later fetch is seen at once.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual ServiceCall<ConfigResponse> FetchConfigs(const UserAttributes& userAttributes,
                                                     const AppAttributes& appAttributes) = 0;

    const RemoteConfigValues& AppConfig() const { return _appConfig; }

    // Raised when a fetch ends, successful or not, just before its call completes.
    engine::Event<const ConfigResponse&> FetchCompleted;

protected:
    void SetAppConfig(RemoteConfigValues values) { _appConfig = std::move(values); }

private:
    RemoteConfigValues _appConfig;
};

}  // namespace cw
