// The `league` subcommand: builds a new league from the shipped assets, as a new game does, and
// prints every team with its strength, payroll and first picks.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/sim/Command.h"
#include "core/ConfigManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Extensions.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "season/LeagueSystem.h"

namespace cw::sim {
namespace {

struct LeagueOptions {
    // Left empty when the option is not given; RunLeague then does not seed the generator itself.
    std::optional<uint64_t> seed;
};

// Names are kept verbatim, carriage returns included; a terminal would jump back on one.
std::string Printable(std::string text) {
    std::erase(text, '\r');
    return text;
}

// A team with fewer picks than asked for gets a dash, so its line keeps the same layout.
std::string PickText(const Team& team, size_t index) {
    const auto& picks = team.GetDraftPicks();
    return index < picks.size() ? picks[index]->GetPickDataString() : std::string("-");
}

void PrintTeam(Team& team, int salaryCap, size_t nameWidth) {
    const int payroll = team.GetTotalSalaryAmount();
    // The name's column width is itself an argument, nameWidth, which must directly follow the
    // name in the list. A payroll equal to the cap is not marked as over it.
    fmt::print("{:>2}  {:<{}}  rating {:>2}  payroll {:>6} / {}  picks {}, {}{}\n",
               team.GetTeamID(), Printable(team.GetTeamName()), nameWidth,
               team.GetAverageTeamRating(), Extensions::ConvertToMonetaryString(payroll),
               Extensions::ConvertToMonetaryString(salaryCap), PickText(team, 0), PickText(team, 1),
               payroll > salaryCap ? "  (over the cap)" : "");
}

int RunLeague(const LeagueOptions& options) {
    // Seeding has to come before the teams are read, or the same seed would not repeat the same
    // league.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    engine::Scene scene;
    ConfigManager* configManager = scene.Add<ConfigManager>();
    // The configuration is checked before the league is built, so a load error ends the command
    // with its own message and exit code 1.
    if (!configManager->GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", configManager->GetLoadError());
        return 1;
    }
    LeagueSystem* league = scene.Add<LeagueSystem>();
    const TeamsReadResult result = league->ReadTeamsFromFile(false);
    if (!result.Ok()) {
        fmt::print(stderr, "{}\n", result.error);
        return 1;
    }
    size_t nameWidth = 0;
    for (const TeamPtr& team : result.teams) {
        // The width is measured on the printable name, since a carriage return that is not printed
        // would otherwise widen the column.
        nameWidth = std::max(nameWidth, Printable(team->GetTeamName()).size());
    }
    const int salaryCap = configManager->GetCurrentConfig().SalaryCap;
    fmt::print("{} teams\n", result.teams.size());
    for (const TeamPtr& team : result.teams) {
        PrintTeam(*team, salaryCap, nameWidth);
    }
    return 0;
}

// Constructing this namespace-scope object puts the installer in the registry during static
// initialisation, so no other code has to name this command.
const RegisterCommand registerLeague([](CLI::App& app) {
    // Shared ownership keeps the options alive after the installer returns, as both lambdas run
    // later, during parsing.
    auto options = std::make_shared<LeagueOptions>();
    CLI::App* command =
        app.add_subcommand("league", "Build a new league from the assets and list its teams");
    command->add_option_function<uint64_t>(
        "--seed", [options](uint64_t seed) { options->seed = seed; },
        "Seed of the random generator, for a repeatable league (default: a random seed)");
    command->callback([options] {
        const int exitCode = RunLeague(*options);
        if (exitCode != 0) {
            // The callback cannot return a value, so a failure leaves through CLI11's exception,
            // which carries the exit code to whoever handles the parse.
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
