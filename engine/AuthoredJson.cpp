#include "engine/AuthoredJson.h"

#include <fmt/format.h>

#include "engine/BoundedJson.h"
#include "engine/Resources.h"

namespace cw::engine {

bool ParseAuthoredJson(std::string_view text, const std::string& sourceName, nlohmann::json& out,
                       std::string& error) {
    if (const std::optional<JsonFault> fault = ParseBoundedJson(text, out)) {
        error =
            fmt::format("{}, line {}: not valid JSON ({})", sourceName, fault->line, fault->reason);
        return false;
    }
    return true;
}

std::optional<std::string> ReadAuthoredAsset(const std::string& resourcePath, std::string_view what,
                                             std::string& file, std::string& error) {
    const std::optional<std::string> resolved = Resources::Resolve(resourcePath);
    std::optional<std::string> text = resolved ? ReadWholeFile(*resolved) : std::nullopt;
    if (!text) {
        error = fmt::format("{}: the {} cannot be read (no such asset under {})", resourcePath,
                            what, Resources::Root());
        return std::nullopt;
    }
    file = *resolved;
    return text;
}

}  // namespace cw::engine
