#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw::engine {

// Every reader of JSON text (the authored settings, the save file, the cloud record) names the
// place of a fault the same way: the file, the 1-based line, and for a value that parses but
// makes no sense, the field.

// The 1-based line and column of a byte offset; an offset past the end is the end.
struct TextPlace {
    int line = 1;
    int column = 1;
};
TextPlace PlaceOf(std::string_view text, size_t offset);
int LineOf(std::string_view text, size_t offset);

// A field of a document: object keys and array indices (as decimal text) from the root.
using JsonPath = std::vector<std::string>;
JsonPath JsonChild(JsonPath path, std::string_view step);
// "rates.layup[2]"; "the top level" for the root.
std::string JsonPathText(const JsonPath& path);

// The line on which a value of a valid JSON text starts, or that of the deepest enclosing value
// that exists when the path leads nowhere (a missing key is reported on its object's line).
int LineOfJsonValue(std::string_view text, const JsonPath& path);

// "<source>, line N: <field>: <problem>": a value of an authored document that parses but
// makes no sense.
std::string AuthoredValueError(std::string_view text, std::string_view sourceName,
                               const JsonPath& path, std::string_view problem);

// Parses an authored JSON text; on failure `error` reads "<source>, line N: not valid JSON (...)".
bool ParseAuthoredJson(std::string_view text, const std::string& sourceName, nlohmann::json& out,
                       std::string& error);

// Reads the text of an asset and the file it came from; on failure `error` reads
// "<path>: the <what> cannot be read (no such asset under <root>)".
std::optional<std::string> ReadAuthoredAsset(const std::string& resourcePath, std::string_view what,
                                             std::string& file, std::string& error);

}  // namespace cw::engine
