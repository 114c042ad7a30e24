/*
 * Turns a local JSON file into the live remote values. A fetch hands back its call at once and
 * does the work in a posted step: read, parse, replace the values, raise FetchCompleted, then
 * complete the call. A file that cannot be read or parsed makes Fetch return before SetAppConfig,
 * so the values in use are never half replaced.
 */
#include "services/EmbeddedRemoteConfigService.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/DataDirectory.h"

namespace cw {

namespace {

// Exactly one outcome is filled in: `config` on success, `error` otherwise. Callers decide by
// testing `config`.
struct ParsedConfig {
    std::optional<nlohmann::json> config;
    std::string error;
};

ParsedConfig Parse(const std::string& path, const std::string& text) {
    ParsedConfig parsed;
    nlohmann::json config;
    if (const std::optional<engine::JsonFault> fault = engine::ParseBoundedJson(text, config)) {
        parsed.error = fmt::format("{}:{}: not valid JSON ({})", path, fault->line, fault->reason);
        return parsed;
    }
    // Text such as `[1, 2]` or `5` is valid JSON but has no keys to look up, so it is refused
    // here.
    if (!config.is_object()) {
        parsed.error = fmt::format(
            "{}:1: the remote configuration must be a JSON object of keys and values", path);
        return parsed;
    }
    parsed.config = std::move(config);
    return parsed;
}

ConfigResponse Failed(std::string error) {
    ConfigResponse response;
    response.RequestStatus = ConfigRequestStatus::Failed;
    response.Error = std::move(error);
    return response;
}

}  // namespace

// Both attribute sets are ignored. The posted step uses `this`, so the service must still exist
// when the scene runs it.
ServiceCall<ConfigResponse> EmbeddedRemoteConfigService::FetchConfigs(const UserAttributes&,
                                                                      const AppAttributes&) {
    ServiceCall<ConfigResponse> call;
    _scene.Post([this, call] {
        ConfigResponse response = Fetch();
        // Raised for failures as well, and before the call completes. The success branch moves
        // `response` away, so raising later would hand listeners an emptied one.
        FetchCompleted.Raise(response);
        if (response.RequestStatus == ConfigRequestStatus::Failed) {
            call.Complete(
                ServiceResult<ConfigResponse>::Failure(ServiceErrorKind::Other, response.Error));
        } else {
            call.Complete(ServiceResult<ConfigResponse>::Success(std::move(response)));
        }
    });
    return call;
}

ConfigResponse EmbeddedRemoteConfigService::Fetch() {
    if (!DataDirectory::IsSet()) {
        engine::Log::Warning("Remote configuration not fetched: no data directory is set");
        return Failed("no data directory is set");
    }
    const std::string path = DataDirectory::FilePath(kFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An empty set replaces whatever an earlier fetch applied, so removing the file between
        // two fetches drops its overrides.
        SetAppConfig(RemoteConfigValues());
        return ConfigResponse{};
    }
    std::string error;
    const std::optional<std::string> text = engine::ReadBoundedFile(path, kMostFileBytes, error);
    if (!text) {
        engine::Log::Error(error + "; the remote values are unchanged");
        return Failed(error);
    }
    ParsedConfig parsed = Parse(path, *text);
    if (!parsed.config) {
        engine::Log::Error(parsed.error + "; the remote values are unchanged");
        return Failed(parsed.error);
    }
    ConfigResponse response;
    // The body must be dumped before the next statement moves the parsed object into the live
    // values.
    response.Body = parsed.config->dump();
    SetAppConfig(RemoteConfigValues(std::move(*parsed.config)));
    return response;
}

}  // namespace cw
