/*
 * Picks the folder the program loads its data from and checks that it is complete. A search record
 * is filled from the running executable's path and from values compiled into the build; the search
 * then tries its candidates in order and stops at the first one that is a directory. That
 * directory is tested against the required list for the use, so an incomplete one ends the search
 * with an error instead of handing over to the next candidate. File system failures arrive as
 * error codes and count as "not there".
 */
#include "core/AssetFolder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifndef COURTWISE_INSTALLED_ASSETS_FROM_BIN
#error "The build passes the install layout's data folder as COURTWISE_INSTALLED_ASSETS_FROM_BIN"
#endif

namespace cw {

namespace fs = std::filesystem;

namespace {

// Resolves symbolic links and ".." first, so two spellings of one folder compare equal. A path
// that cannot be resolved counts as different, which keeps the source tree's assets out of the
// search.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path left = fs::weakly_canonical(a, ec);
    if (ec) {
        return false;
    }
    const fs::path right = fs::weakly_canonical(b, ec);
    return !ec && left == right;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

// The folder itself when it holds every required file, otherwise the error that lists the missing.
AssetFolderResult Checked(const fs::path& folder, AssetUse use) {
    std::vector<std::string> missing;
    for (const std::string& required : RequiredAssets(use)) {
        std::error_code ec;
        // An entry whose state cannot be read is listed as missing too.
        if (!fs::exists(folder / required, ec)) {
            missing.push_back(required);
        }
    }
    // The folder is filled in even when an error follows, so callers must test Ok() before using
    // it.
    AssetFolderResult result{folder.lexically_normal().string(), {}};
    if (!missing.empty()) {
        result.error =
            "The asset folder " + result.folder + " is incomplete: missing " + Joined(missing);
    }
    return result;
}

}  // namespace

std::vector<std::string> RequiredAssets(AssetUse use) {
    std::vector<std::string> required = {
        "Config/basketball.json", "Config/simulator.json", "Config/contracts.json",
        "Config/ballgame.json",   "Data/league.txt",       "Data/items.txt",
        "Names/first_names.txt",  "Names/last_names.txt",
    };
    if (use == AssetUse::Game) {
        for (const char* pictures : {"Pictures/Logos", "Pictures/Faces", "Pictures/Items",
                                     "Pictures/Balls", "Pictures/Sprites"}) {
            required.emplace_back(pictures);
        }
    }
    return required;
}

AssetFolderResult FindAssetFolder(const AssetSearch& search) {
    std::error_code ec;
    if (!search.commandLineFolder.empty()) {
        if (!fs::is_directory(search.commandLineFolder, ec)) {
            return {search.commandLineFolder,
                    "The asset folder " + search.commandLineFolder +
                        " given with --assets does not exist or is not a folder"};
        }
        return Checked(search.commandLineFolder, search.use);
    }

    std::vector<std::string> looked;
    const fs::path executable(search.executablePath);
    const fs::path bin = executable.parent_path();
    if (!search.executablePath.empty() && !search.installedFromBin.empty()) {
        // With "/opt/app/bin/game" and "../share/app", the joined "/opt/app/bin/../share/app"
        // becomes "/opt/app/share/app".
        const fs::path installed = (bin / search.installedFromBin).lexically_normal();
        if (fs::is_directory(installed, ec)) {
            return Checked(installed, search.use);
        }
        looked.push_back(installed.string() + " (the data folder next to " + executable.string() +
                         ")");
    }
    // When the executable sits elsewhere, this candidate is passed over without an entry in
    // `looked`, so the final message can say "no place".
    if (!search.sourceAssets.empty() && !search.buildFolder.empty() &&
        SameFolder(bin, search.buildFolder)) {
        if (fs::is_directory(search.sourceAssets, ec)) {
            return Checked(search.sourceAssets, search.use);
        }
        looked.push_back(search.sourceAssets + " (the source tree's assets)");
    }
    return {{},
            "No asset folder found: looked in " + (looked.empty() ? "no place" : Joined(looked)) +
                "; give the folder with --assets DIR"};
}

AssetSearch DefaultAssetSearch(std::string commandLineFolder, AssetUse use) {
    AssetSearch search;
    search.commandLineFolder = std::move(commandLineFolder);
    search.executablePath = RunningExecutablePath();
    search.installedFromBin = COURTWISE_INSTALLED_ASSETS_FROM_BIN;
    search.buildFolder = COURTWISE_BUILD_DIR;
    search.sourceAssets = COURTWISE_ASSET_DIR;
    search.use = use;
    return search;
}

std::string RunningExecutablePath() {
    std::error_code ec;
    // The link's target is the real file, so a program started through a symbolic link still
    // searches from where it is installed.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace cw
