// The `report` subcommand: the league report of a saved league, as `play --seasons` prints it
// after each season.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "app/sim/Command.h"
#include "app/sim/LeagueReport.h"
#include "app/sim/SavedGame.h"
#include "core/GameManager.h"
#include "core/GameScene.h"

namespace cw::sim {
namespace {

int RunReport(const std::string& saveFile) {
    const std::unique_ptr<GameScene> game = OpenSavedGame(saveFile);
    if (!game) {
        return 1;
    }
    const GameManager& state = game->Game();
    // The stored season counts from zero, so a stored 0 prints as "season 1"; the week is printed
    // as it is held.
    fmt::print("{}: season {}, {}, week {}\n", saveFile, state.GetCurrentSeason() + 1,
               SeasonStageName(state.GetSeasonStage()), state.GetCurrentWeek());
    for (const std::string& line : LeagueReportLines(TakeLeagueReport(*game))) {
        fmt::print("{}\n", line);
    }
    return 0;
}

const RegisterCommand registerReport([](CLI::App& app) {
    // The option writes into this string when the command line is parsed, after this lambda has
    // returned, so the string lives on the heap and the callback's captured pointer keeps it
    // alive.
    auto saveFile = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("report", "Print the league report of a saved league");
    command->add_option("file", *saveFile, "The saved league (made by `play --save`)")->required();
    command->callback([saveFile] {
        const int exitCode = RunReport(*saveFile);
        if (exitCode != 0) {
            // Throwing carries the non-zero exit code out of the CLI11 parse; a callback that
            // returns normally counts as success.
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
