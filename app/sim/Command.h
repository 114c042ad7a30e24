#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "model/RuleSet.h"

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

// The --rules option of every command that starts a game: "classic" or "realistic", as on the
// set-up screen, Realistic by default.
inline void AddRulesOption(CLI::App* command, RuleSetKind& rules) {
    command
        ->add_option_function<std::string>(
            "--rules",
            [&rules](const std::string& name) {
                rules = RuleSetFromName(name).value_or(RuleSetKind::Realistic);
            },
            "The rules the new league plays under: classic (the league as first designed) or "
            "realistic (default: realistic)")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return name == "classic" || name == "realistic"
                           ? std::string()
                           : "the rules are classic or realistic, not " + name;
            },
            "", "rules"));
}

}  // namespace cw::sim
