#include "services/EmbeddedRemoteConfigService.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/DataDirectory.h"

namespace cw {

namespace {

// 1-based line of a byte offset of the text.
size_t LineOf(const std::string& text, size_t offset) {
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

struct ParsedConfig {
    std::optional<nlohmann::json> config;
    std::string error;
};

ParsedConfig Parse(const std::string& path, const std::string& text) {
    ParsedConfig parsed;
    try {
        nlohmann::json config = nlohmann::json::parse(text);
        if (!config.is_object()) {
            parsed.error = fmt::format(
                "{}:1: the remote configuration must be a JSON object of "
                "keys and values",
                path);
            return parsed;
        }
        parsed.config = std::move(config);
    } catch (const nlohmann::json::parse_error& error) {
        // The JSON library reports by exception; it stops here and becomes a result.
        parsed.error =
            fmt::format("{}:{}: not valid JSON ({})", path,
                        LineOf(text, error.byte == 0 ? 0 : error.byte - 1), error.what());
    } catch (const nlohmann::json::out_of_range& error) {
        // A number too large for a double is reported apart from the syntax errors, and
        // without its place.
        parsed.error = fmt::format("{}: not valid JSON ({})", path, error.what());
    }
    return parsed;
}

ConfigResponse Failed(std::string error) {
    ConfigResponse response;
    response.RequestStatus = ConfigRequestStatus::Failed;
    response.Error = std::move(error);
    return response;
}

}  // namespace

ServiceCall<ConfigResponse> EmbeddedRemoteConfigService::FetchConfigs(const UserAttributes&,
                                                                      const AppAttributes&) {
    ServiceCall<ConfigResponse> call;
    _scene.Post([this, call] {
        ConfigResponse response = Fetch();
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
        SetAppConfig(RemoteConfigValues());
        return ConfigResponse{};
    }
    const std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) {
        const std::string error = fmt::format("{} cannot be read", path);
        engine::Log::Error(error + "; the remote values are unchanged");
        return Failed(error);
    }
    ParsedConfig parsed = Parse(path, *text);
    if (!parsed.config) {
        engine::Log::Error(parsed.error + "; the remote values are unchanged");
        return Failed(parsed.error);
    }
    ConfigResponse response;
    response.Body = parsed.config->dump();
    SetAppConfig(RemoteConfigValues(std::move(*parsed.config)));
    return response;
}

}  // namespace cw
