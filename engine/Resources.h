#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw::engine {

// Loads text assets by path ("Names/first_names") from the asset folder. A path resolves to
// "<root>/<path>.txt", "<root>/<path>.json" or "<root>/<path>", the first that exists. Loaded
// texts are kept, as a host engine keeps loaded assets.
class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The text of the asset, or nothing when no such asset exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file the path resolves to, or nothing.
    static std::optional<std::string> Resolve(std::string_view path);
    static void ClearCache();
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& filePath);
// Writes a whole file atomically: a temporary file in the same folder, flushed, then renamed over
// the target. On failure the previous file is untouched and `error` says why.
bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                              std::string& error);

}  // namespace cw::engine
