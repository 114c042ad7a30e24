#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Finds the line on which a value of a JSON text starts, so that a value that parses but makes
// no sense can be reported with its line. The path is a list of object keys and array indices
// (as decimal text) from the root. The text must already be known to be valid JSON.
//
// Returns the 1-based line of the value, or of the deepest enclosing value that exists when the
// path leads nowhere (a missing key is reported on its object's line).
int LineOfJsonValue(std::string_view text, const std::vector<std::string>& path);

}  // namespace cw
