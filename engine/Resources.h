#pragma once

#include <optional>
#include <functional>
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
    // The same; when the asset exists but cannot be read (too large, no regular file), `error`
    // says why, and it is empty when there is no such asset.
    static std::optional<std::string> LoadText(std::string_view path, std::string& error);
    // The file the path resolves to: the first candidate that is a regular file, else the first
    // that is there at all (so that reading it can say what it is), or nothing.
    static std::optional<std::string> Resolve(std::string_view path);
    static void ClearCache();
};

// The most a file read from outside may hold, by kind. Each is far above what the game itself
// writes or ships, and low enough that a file made to exhaust memory is refused before it is
// read.
inline constexpr size_t kMostAuthoredFileBytes = size_t{16} << 20;
inline constexpr size_t kMostSmallFileBytes = size_t{1} << 20;

// Whether a read goes through a link in place of the file. The game's own files in the data
// directory are never read through one (a link there was planted); authored assets may be
// links, as installed packages often make them.
enum class Links { Refuse, Follow };

// Reads a whole file, following a link; nothing when it cannot be read or is larger than
// kMostAuthoredFileBytes.
std::optional<std::string> ReadWholeFile(const std::string& filePath);
// Reads a whole file of at most `maxBytes`. A larger file is refused from its size before any
// of it is read. On failure `error` names the file and the system's reason.
std::optional<std::string> ReadBoundedFile(const std::string& filePath, size_t maxBytes,
                                           std::string& error, Links links = Links::Refuse);
// Opens a regular file for reading; -1 with the reason in `error` when it cannot, when it holds
// more than `maxBytes`, or when it is a link and links are refused. `size` gets its length.
int OpenBoundedFile(const std::string& filePath, size_t maxBytes, size_t& size, std::string& error,
                    Links links = Links::Refuse);

// Writes a whole file atomically. The content goes to a temporary file of a name no one else
// uses, created in the target's folder (never through a link), is synced to the device and then
// renamed over the target, and the folder is synced so the rename itself survives a power cut.
// Writers of one target take turns: one that finds another writing to it gives up and says so,
// so every writer that reports success left its whole content in place. On failure the previous
// file is untouched and `error` says why, with the system's reason.
bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                              std::string& error);

// The lock file beside `filePath` that writers take turns on, when something other than a
// file (a folder, a link) stands under its name and so blocks every write; empty otherwise.
std::string LockInTheWay(const std::string& filePath);

// The same for content made while it is written: `produce` hands each piece to the function it
// is given, which writes it at once (false when the write failed). A `produce` that fails
// returns false with its reason in `error`; the temporary file is then removed and the previous
// file stays as it was, as for a failed write. `check`, when given, is shown the complete
// temporary file (synced, under the same turn) before it replaces the target; a false answer,
// with its reason in `error`, removes it the same way.
using PieceWriter = std::function<bool(std::string_view piece)>;
using WrittenCheck = std::function<bool(const std::string& writtenPath, std::string& error)>;
bool WriteFileAtomicallyInPieces(
    const std::string& filePath,
    const std::function<bool(const PieceWriter& write, std::string& error)>& produce,
    std::string& error, const WrittenCheck& check = {});

}  // namespace cw::engine
