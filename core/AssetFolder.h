#pragma once

#include <string>
#include <vector>

namespace cw {

// Which executable asks: the game also draws the pictures, the simulator only reads the data.
enum class AssetUse { Simulator, Game };

// Where to look for the asset folder. `FindAssetFolder` takes the first candidate that exists:
//   1. the folder given on the command line (`--assets DIR`): when set, the only candidate;
//   2. the install layout's data folder, `installedFromBin` relative to the executable's folder;
//   3. the source tree's assets, only for an executable that still sits in the build folder, so
//      a copied or installed build never plays from whatever the source path holds.
struct AssetSearch {
    std::string commandLineFolder;
    std::string executablePath;
    std::string installedFromBin;
    std::string buildFolder;
    std::string sourceAssets;
    AssetUse use = AssetUse::Simulator;
};

struct AssetFolderResult {
    std::string folder;
    // Empty when the folder was found and is complete; otherwise names what is missing.
    std::string error;
    bool Ok() const { return error.empty(); }
};

// The files and folders (relative to the asset folder) a complete folder has for the use.
std::vector<std::string> RequiredAssets(AssetUse use);

AssetFolderResult FindAssetFolder(const AssetSearch& search);

// The search this build compiles in, for the running executable.
AssetSearch DefaultAssetSearch(std::string commandLineFolder, AssetUse use);

// The running program's own file, read from the system (not from argv, which may be a bare name
// found through PATH); empty when it cannot be read.
std::string RunningExecutablePath();

}  // namespace cw
