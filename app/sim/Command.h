#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

namespace cw::sim {

// Each subcommand of the simulator lives in its own file and registers itself here.
class CommandRegistry {
public:
    using Installer = std::function<void(CLI::App&)>;
    static std::vector<Installer>& All() {
        static std::vector<Installer> installers;
        return installers;
    }
};

struct RegisterCommand {
    explicit RegisterCommand(CommandRegistry::Installer installer) {
        CommandRegistry::All().push_back(std::move(installer));
    }
};

}  // namespace cw::sim
