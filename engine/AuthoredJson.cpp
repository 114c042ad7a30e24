#include "engine/AuthoredJson.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Resources.h"

namespace cw::engine {

bool ParseAuthoredJson(std::string_view text, const std::string& sourceName, nlohmann::json& out,
                       std::string& error) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& parseError) {
        // The parser reports the byte after the fault; the author wants the line it stands on.
        const size_t byte = parseError.byte == 0 ? 0 : parseError.byte - 1;
        const int line = 1 + static_cast<int>(std::count(
                                 text.begin(), text.begin() + std::min(byte, text.size()), '\n'));
        error =
            fmt::format("{}, line {}: not valid JSON ({})", sourceName, line, parseError.what());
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
