// The `load` subcommand: loads a saved league into the real start-up scene, as a filled save
// slot does, and prints where the game stands: season, stage and week, the user's team with its
// record and seed, and the size of the league. A save that cannot be loaded is reported with the
// loader's message and a failing exit code.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "app/sim/Command.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "model/TeamSeason.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"

namespace cw::sim {
namespace {

struct LoadOptions {
    std::string saveFile;
    std::string dataDirectory;
};

// Names are kept verbatim, carriage returns included; a terminal would jump back on one.
std::string Printable(std::string text) {
    std::erase(text, '\r');
    return text;
}

size_t PlayedMatches(const MatchList& matches) {
    size_t played = 0;
    for (const MatchPtr& match : matches) {
        played += match->GetMatchStatus() ? 1 : 0;
    }
    return played;
}

void PrintSummary(GameScene& game) {
    GameManager& state = game.Game();
    LeagueSystem& league = game.League();
    fmt::print("Season {}, {}, week {}\n", state.GetCurrentSeason(),
               SeasonStageName(state.GetSeasonStage()), state.GetCurrentWeek());
    if (const TeamPtr team = league.GetTeam(state.GetTeamID())) {
        const TeamSeason& record = team->GetCurrentSeasonStats();
        fmt::print("The user runs {} (team {}): {} - {}, seed {}\n", Printable(team->GetTeamName()),
                   team->GetTeamID(), record.GetWins(), record.GetLosses(), team->GetSeed());
    }
    const MatchList& matches = league.GetMatches();
    fmt::print("League: {} teams, {} players; season matches: {} ({} played)\n",
               league.GetTeams().size(), league.GetAllPlayers().size(), matches.size(),
               PlayedMatches(matches));
    if (state.GetSeasonStage() == SeasonStage::Playoffs) {
        fmt::print("Playoffs: round {}\n", game.Playoffs().GetPlayoffRound() + 1);
    }
}

int RunLoad(const LoadOptions& options) {
    GameSceneOptions sceneOptions;
    sceneOptions.transition = TransitionSettings::Instant();
    sceneOptions.dataDirectory = options.dataDirectory;
    const std::unique_ptr<GameScene> game = BuildGameScene(std::move(sceneOptions));
    if (!game) {
        return 1;
    }
    const LoadResult loaded =
        game->Context().LocalSaves().LoadGame(options.saveFile, SavePathScope::AnyFolder);
    if (loaded.status == LoadResult::Status::NoSaveFile) {
        fmt::print(stderr, "No save file at {}\n", options.saveFile);
        return 1;
    }
    if (!loaded.Loaded()) {
        fmt::print(stderr, "{}\n", loaded.error);
        return 1;
    }
    PrintSummary(*game);
    return 0;
}

const RegisterCommand registerLoad([](CLI::App& app) {
    auto options = std::make_shared<LoadOptions>();
    CLI::App* command =
        app.add_subcommand("load", "Load a saved league and print where the game stands");
    command->add_option("file", options->saveFile, "The save file (made by `play --save`)")
        ->required();
    command->add_option("--data", options->dataDirectory,
                        "Data directory for the embedded services' files (default: none)");
    command->callback([options] {
        const int exitCode = RunLoad(*options);
        if (exitCode != 0) {
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
