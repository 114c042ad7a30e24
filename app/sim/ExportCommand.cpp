// The `export` subcommand: writes the league of a save as a league file, which `play --league`
// and the set-up screen start a new game from.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/sim/Command.h"
#include "app/sim/SavedGame.h"
#include "core/ConfigManager.h"
#include "core/GameScene.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "persistence/CustomLeague.h"

namespace cw::sim {
namespace {

// CLI11 writes into these strings by reference while parsing, so both are filled by the time the
// callback runs.
struct ExportOptions {
    std::string saveFile;
    std::string leagueFile;
};

// Returns the process exit code: 0 once the file is written, 1 when the save cannot be opened or
// the export is refused.
int RunExport(const ExportOptions& options) {
    const std::unique_ptr<GameScene> game = OpenSavedGame(options.saveFile);
    if (!game) {
        return 1;
    }
    // Export reports failure through its returned text, and an empty text means success.
    if (const std::string error = league_file::Export(game->Context(), options.leagueFile);
        !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // Export hands back only an error text, so the league is read from the game again for the
    // summary line.
    const league_file::LeagueFile written = league_file::FromGame(game->Context());
    // Season numbers count from 0 and are shown from 1: number 4 prints as season 5. A league
    // without a season prints as season 1, and the schedule is mentioned only when it has entries.
    fmt::print("Wrote {} teams of season {} to {}{}\n", written.teams.size(),
               written.season ? written.season->number + 1 : 1, options.leagueFile,
               written.season && !written.season->schedule.empty()
                   ? ", with the season's schedule"
                   : "");
    return 0;
}

const RegisterCommand registerExport([](CLI::App& app) {
    // The callback's copy of the shared pointer keeps the options alive after this lambda has
    // returned; the option bindings point into the same object.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the league of a save as a league file, to start new games from");
    command->add_option("SAVE", options->saveFile, "The save file to read (made by `play --save`)")
        ->required();
    command->add_option("FILE", options->leagueFile, "The league file to write")->required();
    command->callback([options] {
        const int exitCode = RunExport(*options);
        if (exitCode != 0) {
            // CLI11 carries the exit code out of the parse in this exception; a plain return
            // counts as success.
            throw CLI::RuntimeError(exitCode);
        }
    });
});

struct MakeLeagueOptions {
    std::optional<uint64_t> seed;
    size_t teams = 30;
    std::string leagueFile;
};

// Builds the whole text in memory before touching the file, so a configuration that fails to load
// leaves an existing file as it was.
int RunMakeLeague(const MakeLeagueOptions& options) {
    if (options.seed) {
        // Seeding has to come before Generate draws anything, or the same seed would not repeat
        // the league.
        engine::Random::Seed(*options.seed);
    }
    engine::Scene scene;
    ConfigManager* configManager = scene.Add<ConfigManager>();
    if (!configManager->GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", configManager->GetLoadError());
        return 1;
    }
    const std::string text = league_file::WriteText(league_file::Generate(options.teams));
    std::string error;
    if (!engine::WriteWholeFileAtomically(options.leagueFile, text, error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    fmt::print("Wrote a league of {} generated teams to {}\n", options.teams, options.leagueFile);
    return 0;
}

const RegisterCommand registerMakeLeague([](CLI::App& app) {
    auto options = std::make_shared<MakeLeagueOptions>();
    CLI::App* command = app.add_subcommand(
        "make-league", "Write a league file of fictional teams with generated squads");
    command->add_option_function<uint64_t>(
        "--seed", [options](uint64_t seed) { options->seed = seed; },
        "Seed of the random generator, for a repeatable league (default: a random seed)");
    command->add_option("--teams", options->teams, "How many teams, 16 to 60 (default: 30)");
    command->add_option("FILE", options->leagueFile, "The league file to write")->required();
    command->callback([options] {
        // Both bounds are allowed. The check runs before any work, so a refused count writes no
        // file.
        if (options->teams < league_file::kLeastTeams || options->teams > league_file::kMostTeams) {
            throw CLI::ValidationError("--teams", "a league has 16 to 60 teams");
        }
        const int exitCode = RunMakeLeague(*options);
        if (exitCode != 0) {
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
