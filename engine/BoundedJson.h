#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cw::engine {

// How deep any JSON the game reads from outside may nest. The deepest the game writes or ships
// is about a dozen levels; the limit keeps every later walk over a parsed value (writing it
// back out, copying, comparing) far from the end of the stack.
inline constexpr size_t kMostJsonDepth = 64;

// Why a JSON text was refused, and the line of the fault (1-based).
struct JsonFault {
    size_t line = 1;
    std::string reason;
};

// Parses a JSON text into a document, refusing text that nests deeper than `maxDepth`, that
// holds a NUL byte (which the parser would take for the end and accept what came before), or
// that does not parse. Never throws; a document too large for memory is refused too.
std::optional<JsonFault> ParseBoundedJson(std::string_view text, nlohmann::json& out,
                                          size_t maxDepth = kMostJsonDepth);

}  // namespace cw::engine
