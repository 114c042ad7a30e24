#pragma once

#include <string>
#include <string_view>

namespace cw {

// The device's persistent data folder, set once by the host (tests set a temporary folder). The
// embedded services, the preferences and the saves keep their files in it.
class DataDirectory {
public:
    static void Set(std::string folderPath);
    // Forgets the folder; the embedded services then work without files.
    static void Clear();
    static bool IsSet();
    static const std::string& Get();

    // The path of a file in the folder ("<folder>/<fileName>"); empty when no folder is set.
    static std::string FilePath(std::string_view fileName);
    // Creates the folder (and its parents) when missing. False, with the reason in `error`, when
    // no folder is set or it cannot be created.
    static bool EnsureExists(std::string& error);
};

}  // namespace cw
