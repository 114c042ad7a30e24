#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cw::engine {

// Parses an authored JSON text; on failure `error` reads "<source>, line N: not valid JSON (...)".
bool ParseAuthoredJson(std::string_view text, const std::string& sourceName, nlohmann::json& out,
                       std::string& error);

// Reads the text of an asset and the file it came from; on failure `error` reads
// "<path>: the <what> cannot be read (no such asset under <root>)".
std::optional<std::string> ReadAuthoredAsset(const std::string& resourcePath, std::string_view what,
                                             std::string& file, std::string& error);

}  // namespace cw::engine
