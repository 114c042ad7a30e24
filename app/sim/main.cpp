#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/sim/Command.h"
#include "core/AssetFolder.h"
#include "core/Version.h"
#include "engine/Resources.h"

namespace {

constexpr const char* kAssetsHelp =
    "Asset folder (default: the installed data folder next to the executable, or the source "
    "tree's assets for a build-folder executable)";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Courtwise headless simulator"};
    app.set_version_flag("--version", fmt::format("courtwise-sim {}", cw::GameVersion()),
                         "Print the version and exit");
    for (const auto& install : cw::sim::CommandRegistry::All()) {
        install(app);
    }
    // Options every command takes, before or after the command's name.
    std::string assetFolder;
    app.add_option("--assets", assetFolder, kAssetsHelp);
    for (CLI::App* command : app.get_subcommands({})) {
        command->add_option("--assets", assetFolder, kAssetsHelp);
    }
    // Runs once every option is read and before the command: a command never starts without a
    // complete asset folder.
    app.parse_complete_callback([&assetFolder] {
        const cw::AssetFolderResult assets =
            cw::FindAssetFolder(cw::DefaultAssetSearch(assetFolder, cw::AssetUse::Simulator));
        if (!assets.Ok()) {
            fmt::print(stderr, "{}\n", assets.error);
            throw CLI::RuntimeError(2);
        }
        cw::engine::Resources::SetRoot(assets.folder);
    });
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
