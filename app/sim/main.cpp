#include <CLI/CLI.hpp>

#include "app/sim/Command.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    CLI::App app{"Courtwise headless simulator"};
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    // The folder is set as soon as the option is read, before any subcommand runs.
    app.add_option_function<std::string>(
        "--assets", [](const std::string& folder) { cw::engine::Resources::SetRoot(folder); },
        "Asset folder (default: the source tree's assets)");
    for (const auto& install : cw::sim::CommandRegistry::All()) {
        install(app);
    }
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
