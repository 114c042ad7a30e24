#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class SaveSource;

// The largest save file that is read. A league after 50 seasons saves about 38 MB; a file many
// times that is no save of this game, and reading it would only exhaust memory.
inline constexpr size_t kMostSaveBytes = size_t{256} << 20;

// The few file operations a local save needs. The saves reach the disk only through this
// interface, so that tests can make any single write fail, or leave a torn temporary file
// behind, and check what a slot then holds.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    virtual bool Exists(const std::string& filePath) const = 0;
    // The whole file; nothing when it cannot be read.
    virtual std::optional<std::string> ReadWholeFile(const std::string& filePath) const = 0;
    // At most `maxBytes` from the start of the file; nothing when it cannot be read.
    virtual std::optional<std::string> ReadStart(const std::string& filePath,
                                                 size_t maxBytes) const = 0;
    // The file as a source to read piece by piece, and its size in `bytes`; nothing, with the
    // reason in `error`, when it cannot be read or holds more than `maxBytes`. By default the
    // whole file is read first.
    virtual std::unique_ptr<SaveSource> OpenSave(const std::string& filePath, size_t maxBytes,
                                                 size_t& bytes, std::string& error) const;
    // Replaces the file as one step: either the new content is in place afterwards or the
    // previous file is untouched. False, with the reason in `error`, on failure.
    virtual bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                                          std::string& error) = 0;
    // The same for content made while it is written: `produce` hands each piece to the function
    // it is given, and returns false, with the reason in its `error`, when it cannot go on; the
    // previous file then stays. By default the pieces are joined and written whole.
    // `check`, when given, reads the whole content as it was written (`bytes` long) before it
    // replaces the file; an answer that is not empty is why it may not, and the previous file
    // stays, with that answer in `error`.
    using PieceWriter = std::function<bool(std::string_view piece)>;
    using PieceProducer = std::function<bool(const PieceWriter& write, std::string& error)>;
    using WrittenCheck = std::function<std::string(SaveSource& written, size_t bytes)>;
    virtual bool WriteFileInPieces(const std::string& filePath, const PieceProducer& produce,
                                   std::string& error, const WrittenCheck& check);
    bool WriteFileInPieces(const std::string& filePath, const PieceProducer& produce,
                           std::string& error) {
        return WriteFileInPieces(filePath, produce, error, {});
    }
};

// The device's own files.
class DiskSaveFileSystem final : public SaveFileSystem {
public:
    bool Exists(const std::string& filePath) const override;
    std::optional<std::string> ReadWholeFile(const std::string& filePath) const override;
    std::optional<std::string> ReadStart(const std::string& filePath,
                                         size_t maxBytes) const override;
    // Reads the file as the reader asks for it, never holding it whole.
    std::unique_ptr<SaveSource> OpenSave(const std::string& filePath, size_t maxBytes,
                                         size_t& bytes, std::string& error) const override;
    bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                                  std::string& error) override;
    // Writes each piece to the temporary file as it comes, never holding the content whole;
    // the check reads the temporary file back piece by piece.
    using SaveFileSystem::WriteFileInPieces;
    bool WriteFileInPieces(const std::string& filePath, const PieceProducer& produce,
                           std::string& error, const WrittenCheck& check) override;
};

}  // namespace cw
