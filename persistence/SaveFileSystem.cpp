#include "persistence/SaveFileSystem.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Resources.h"

namespace cw {

bool DiskSaveFileSystem::Exists(const std::string& filePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath, ec);
}

std::optional<std::string> DiskSaveFileSystem::ReadWholeFile(const std::string& filePath) const {
    return engine::ReadWholeFile(filePath);
}

std::optional<std::string> DiskSaveFileSystem::ReadStart(const std::string& filePath,
                                                         size_t maxBytes) const {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string start(maxBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(maxBytes));
    if (in.bad()) {
        return std::nullopt;
    }
    start.resize(static_cast<size_t>(in.gcount()));
    return start;
}

bool DiskSaveFileSystem::WriteWholeFileAtomically(const std::string& filePath,
                                                  std::string_view content, std::string& error) {
    return engine::WriteWholeFileAtomically(filePath, content, error);
}

}  // namespace cw
