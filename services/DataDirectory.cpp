/*
 * Keeps one process-wide folder path and builds file paths from it, with the empty string meaning
 * that no folder is set.
 */
#include "services/DataDirectory.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace cw {

namespace {

// A function-local static is created on first use, so the path can be set or read even while other
// static objects are being initialized.
std::string& Folder() {
    static std::string folder;
    return folder;
}

}  // namespace

void DataDirectory::Set(std::string folderPath) {
    Folder() = std::move(folderPath);
}

void DataDirectory::Clear() {
    Folder().clear();
}

bool DataDirectory::IsSet() {
    return !Folder().empty();
}

const std::string& DataDirectory::Get() {
    return Folder();
}

std::string DataDirectory::FilePath(std::string_view fileName) {
    if (!IsSet()) {
        return {};
    }
    // Expects a relative name: joining an absolute path would discard the folder.
    return (std::filesystem::path(Folder()) / fileName).string();
}

bool DataDirectory::EnsureExists(std::string& error) {
    if (!IsSet()) {
        error = "no data directory is set";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(Folder(), ec)) {
        return true;
    }
    std::filesystem::create_directories(Folder(), ec);
    // Looks again after creating, so success means that a directory really is there.
    if (ec || !std::filesystem::is_directory(Folder(), ec)) {
        error = "the data directory " + Folder() + " cannot be created" +
                (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    return true;
}

}  // namespace cw
