// The `report` subcommand: the league report of a saved league, as `play --seasons` prints it
// after each season.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "app/sim/Command.h"
#include "app/sim/LeagueReport.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "persistence/LocalSaveManager.h"

namespace cw::sim {
namespace {

int RunReport(const std::string& saveFile) {
    GameSceneOptions sceneOptions;
    sceneOptions.transition = TransitionSettings::Instant();
    const std::unique_ptr<GameScene> game = BuildGameScene(std::move(sceneOptions));
    if (!game) {
        return 1;
    }
    if (!game->Configuration().GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", game->Configuration().GetLoadError());
        return 1;
    }
    const LoadResult loaded =
        game->Context().LocalSaves().LoadGame(saveFile, SavePathScope::AnyFolder);
    if (!loaded.Loaded()) {
        fmt::print(stderr, "{}\n",
                   loaded.status == LoadResult::Status::NoSaveFile ? "No save file at " + saveFile
                                                                   : loaded.error);
        return 1;
    }
    const GameManager& state = game->Game();
    fmt::print("{}: season {}, {}, week {}\n", saveFile, state.GetCurrentSeason() + 1,
               SeasonStageName(state.GetSeasonStage()), state.GetCurrentWeek());
    for (const std::string& line : LeagueReportLines(TakeLeagueReport(*game))) {
        fmt::print("{}\n", line);
    }
    return 0;
}

const RegisterCommand registerReport([](CLI::App& app) {
    auto saveFile = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("report", "Print the league report of a saved league");
    command->add_option("file", *saveFile, "The saved league (made by `play --save`)")->required();
    command->callback([saveFile] {
        const int exitCode = RunReport(*saveFile);
        if (exitCode != 0) {
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
