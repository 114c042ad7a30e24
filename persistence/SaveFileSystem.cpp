/*
 * Moves save files between the game and the disk in two ways: a base class that holds each save
 * whole in memory, and a disk class that streams it through a file descriptor. Reading starts at
 * OpenSave, which refuses an oversized file and hands back a source that its caller pulls from
 * until Read returns 0. Writing runs a producer, lets an optional check read the result back, and
 * only then replaces the old file.
 */
#include "persistence/SaveFileSystem.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Resources.h"
#include "persistence/JsonSaveReader.h"

namespace cw {

namespace {

// A text read whole, held by the source that hands it out.
class OwnedTextSource final : public SaveSource {
public:
    explicit OwnedTextSource(std::string text) : _text(std::move(text)), _source(_text) {}
    size_t Read(char* buffer, size_t capacity, std::string& error) override {
        return _source.Read(buffer, capacity, error);
    }
    bool Rewind() override { return _source.Rewind(); }

private:
    // Must stay declared before _source: members are built in declaration order, and _source is
    // constructed from this string, the parameter having been moved from by then.
    std::string _text;
    TextSaveSource _source;
};

// A save file read piece by piece. The file's size was checked when it was opened; one that
// grows past the limit while it is read is cut off there and refused.
class FileSaveSource final : public SaveSource {
public:
    // Takes ownership of the open descriptor; the destructor closes it. Copying is deleted because
    // two copies would close the same descriptor twice.
    FileSaveSource(int fd, std::string filePath, size_t maxBytes)
        : _fd(fd), _filePath(std::move(filePath)), _maxBytes(maxBytes) {}
    ~FileSaveSource() override { ::close(_fd); }
    FileSaveSource(const FileSaveSource&) = delete;
    FileSaveSource& operator=(const FileSaveSource&) = delete;

    // Returns 0 both at the end of the file and on failure, so a caller tells them apart by
    // whether `error` was filled.
    size_t Read(char* buffer, size_t capacity, std::string& error) override {
        while (true) {
            const ssize_t got = ::read(_fd, buffer, capacity);
            // A signal can interrupt a read before any byte arrives; that is no failure, so the
            // read is tried again.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = fmt::format("{}: the file cannot be read ({})", _filePath,
                                    std::generic_category().message(errno));
                return 0;
            }
            _read += static_cast<size_t>(got);
            // The total runs across calls, and a file of exactly _maxBytes still passes.
            if (_read > _maxBytes) {
                error = fmt::format("{}: the file grew past the {} bytes a save may hold",
                                    _filePath, _maxBytes);
                return 0;
            }
            return static_cast<size_t>(got);
        }
    }
    bool Rewind() override {
        if (::lseek(_fd, 0, SEEK_SET) != 0) {
            return false;
        }
        // Without this reset a second pass would add to the first: with a limit of 256 MiB, a 150
        // MiB file would be refused partway through its second reading.
        _read = 0;
        return true;
    }

private:
    int _fd;
    std::string _filePath;
    size_t _maxBytes;
    size_t _read = 0;
};

}  // namespace

std::unique_ptr<SaveSource> SaveFileSystem::OpenSave(const std::string& filePath, size_t maxBytes,
                                                     size_t& bytes, std::string& error) const {
    std::optional<std::string> text = ReadWholeFile(filePath);
    if (!text) {
        error = filePath + ": the file cannot be read";
        return nullptr;
    }
    // The size is known only once the text is in memory, so this limit spares the parser, not the
    // read itself.
    if (text->size() > maxBytes) {
        error = fmt::format(
            "{}: the file holds {} bytes, more than the {} bytes a save may hold; it was not read",
            filePath, text->size(), maxBytes);
        return nullptr;
    }
    bytes = text->size();
    return std::make_unique<OwnedTextSource>(std::move(*text));
}

std::unique_ptr<SaveSource> DiskSaveFileSystem::OpenSave(const std::string& filePath,
                                                         size_t maxBytes, size_t& bytes,
                                                         std::string& error) const {
    const int fd = engine::OpenBoundedFile(filePath, maxBytes, bytes, error);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<FileSaveSource>(fd, filePath, maxBytes);
}

// The error_code overload keeps a failed lookup from throwing; it counts as no file, as does a
// directory.
bool DiskSaveFileSystem::Exists(const std::string& filePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

std::optional<std::string> DiskSaveFileSystem::ReadWholeFile(const std::string& filePath) const {
    std::string error;
    return engine::ReadBoundedFile(filePath, kMostSaveBytes, error);
}

std::optional<std::string> DiskSaveFileSystem::ReadStart(const std::string& filePath,
                                                         size_t maxBytes) const {
    // Through the one door every read takes: a FIFO or a device planted under a slot's name
    // must not hold the start-up screen.
    size_t size = 0;
    std::string error;
    // The bound here is the limit for a whole save, not `maxBytes`, since a save longer than the
    // wanted start is the normal case.
    const int fd = engine::OpenBoundedFile(filePath, kMostSaveBytes, size, error);
    if (fd < 0) {
        return std::nullopt;
    }
    // Asking for 4096 bytes of a 100-byte file makes a buffer of 100.
    std::string start(std::min(maxBytes, size), '\0');
    size_t filled = 0;
    bool failed = false;
    // One read may deliver less than asked, so the loop continues until the buffer is full. A 0
    // means the file ended early, and the resize below then trims the unfilled tail.
    while (filled < start.size()) {
        const ssize_t got = ::read(fd, start.data() + filled, start.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        failed = got < 0;
        if (got <= 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (failed) {
        return std::nullopt;
    }
    start.resize(filled);
    return start;
}

bool SaveFileSystem::WriteFileInPieces(const std::string& filePath, const PieceProducer& produce,
                                       std::string& error, const WrittenCheck& check) {
    std::string content;
    const PieceWriter gather = [&content](std::string_view piece) {
        content.append(piece);
        return true;
    };
    if (!produce(gather, error)) {
        return false;
    }
    if (check) {
        TextSaveSource written(content);
        // An empty answer accepts the content; any other text stops here, before the file on disk
        // is touched.
        if (std::string refused = check(written, content.size()); !refused.empty()) {
            error = std::move(refused);
            return false;
        }
    }
    return WriteWholeFileAtomically(filePath, content, error);
}

bool DiskSaveFileSystem::WriteFileInPieces(const std::string& filePath,
                                           const PieceProducer& produce, std::string& error,
                                           const WrittenCheck& check) {
    // An empty check must not reach the lambda below, as calling an empty std::function throws.
    if (!check) {
        return engine::WriteFileAtomicallyInPieces(filePath, produce, error);
    }
    return engine::WriteFileAtomicallyInPieces(
        filePath, produce, error,
        [this, &check](const std::string& writtenPath, std::string& refused) {
            size_t bytes = 0;
            // Opening under the same limit as a load means a save too large to be loaded again is
            // refused while the previous one is still in place.
            const std::unique_ptr<SaveSource> written =
                OpenSave(writtenPath, kMostSaveBytes, bytes, refused);
            if (!written) {
                return false;
            }
            refused = check(*written, bytes);
            return refused.empty();
        });
}

bool DiskSaveFileSystem::WriteWholeFileAtomically(const std::string& filePath,
                                                  std::string_view content, std::string& error) {
    return engine::WriteWholeFileAtomically(filePath, content, error);
}

}  // namespace cw
