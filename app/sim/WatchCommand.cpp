// `courtwise-sim watch --seed N`: starts a new game as `play` does and prints the user's first
// match possession by possession, with the same play-by-play lines as the match screen.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/sim/Command.h"
#include "app/sim/NewLeague.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Random.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "sim/MatchRecording.h"
#include "ui/MatchWatch.h"

namespace cw::sim {
namespace {

// Registers the `watch` subcommand and carries it out. CLI11 writes the parsed options into one
// shared WatchOptions, which the command's callback hands to RunWatch. That function seeds the
// generator, builds the scene and the league, settles the user's team and starts the game, in this
// order. It then advances until the user's team has a match, runs that one through MatchWatch and
// prints its recording. Failures come back as a nonzero exit code.
constexpr int kMaxAdvances = 200;
// Bounds one StepUntilIdle call, so a scene that never settles ends in an error, not a hang.
constexpr int kMaxFramesPerAdvance = 100000;

struct WatchOptions {
    // Empty when the option is absent, so `--seed 0` is still a seed of its own; `team` does the
    // same for team 0.
    std::optional<uint64_t> seed;
    std::optional<int> team;
    RuleSetKind rules = RuleSetKind::Realistic;
    std::string leagueFile;
};

std::string TeamName(LeagueSystem& league, int teamID) {
    const TeamPtr team = league.GetTeam(teamID);
    return team != nullptr ? team->GetTeamName() : fmt::format("team {}", teamID);
}

void PrintRecording(const MatchRecording& recording) {
    fmt::print("{} @ {}\n", recording.GetAwayTeamName(), recording.GetHomeTeamName());
    for (size_t i = 0; i < recording.GetPossessions().size(); ++i) {
        fmt::print("{}\n", recording.Line(i));
    }
    const auto [home, away] = recording.GetFinalScore();
    fmt::print("Final: {} {} - {} {}\n", recording.GetHomeTeamName(), home, away,
               recording.GetAwayTeamName());
}

int RunWatch(const WatchOptions& options) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        // Two 32-bit draws make one 64-bit seed; the cast comes first because shifting a 32-bit
        // value by 32 is undefined.
        seed = (static_cast<uint64_t>(device()) << 32) | device();
    }
    engine::Random::Seed(seed);
    GameSceneOptions sceneOptions;
    sceneOptions.transition = TransitionSettings::Instant();
    sceneOptions.rules = options.rules;
    const std::unique_ptr<GameScene> game = BuildGameScene(std::move(sceneOptions));
    if (!game) {
        return 1;
    }
    if (!game->Configuration().GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", game->Configuration().GetLoadError());
        return 1;
    }
    LeagueSystem& league = game->League();
    if (!ReadNewLeague(*game, options.leagueFile)) {
        return 1;
    }
    // The same choice of team as `play` makes for the same seed.
    const TeamList& teams = league.GetTeamsSortedByID();
    int teamID = -1;
    if (options.team) {
        // An unknown ID becomes -1 and ends in the message below with exit code 2.
        teamID = league.GetTeam(*options.team) != nullptr ? *options.team : -1;
    } else {
        // This draw is skipped when `--team` is given, so naming the team a seed would have picked
        // can still lead to a different match.
        teamID = teams[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(teams.size())))]
                     ->GetTeamID();
    }
    if (teamID < 0) {
        fmt::print(stderr, "No team has ID {}; the league's IDs run from 0 to {}\n",
                   options.team.value_or(-1), teams.size() - 1);
        return 2;
    }
    fmt::print("Seed {}; the user runs {} (team {})\n", seed, TeamName(league, teamID), teamID);
    game->Game().SetSelectedTeamID(teamID);
    league.StartNewGame();
    game->Game().StartGame();
    if (!game->StepUntilIdle(kMaxFramesPerAdvance)) {
        fmt::print(stderr, "The game did not start\n");
        return 1;
    }
    MatchWatch watch(game->Context());
    for (int advance = 0; advance < kMaxAdvances; ++advance) {
        // Asked before the frames run, because playing the match can change the answer, and used
        // again afterwards to tell whether a recording is due.
        const bool userPlays = league.HasNextGame(0);
        if (userPlays) {
            watch.Start();
        } else {
            game->Game().Advance();
        }
        if (!game->StepUntilIdle(kMaxFramesPerAdvance)) {
            fmt::print(stderr, "Advance {} did not finish\n", advance + 1);
            return 1;
        }
        if (userPlays) {
            if (watch.LastRecording() == nullptr) {
                fmt::print(stderr, "The user's match was not recorded\n");
                return 1;
            }
            PrintRecording(*watch.LastRecording());
            return 0;
        }
    }
    fmt::print(stderr, "The user's team did not play within {} advances\n", kMaxAdvances);
    return 1;
}

const RegisterCommand registerWatch([](CLI::App& app) {
    // Shared ownership keeps the options alive after this function returns: the lambdas hold
    // copies of the pointer, and the two Add calls below get references into the same object.
    auto options = std::make_shared<WatchOptions>();
    CLI::App* command = app.add_subcommand(
        "watch", "Start a new game and print the user's first match possession by possession");
    command->add_option_function<uint64_t>(
        "--seed", [options](uint64_t seed) { options->seed = seed; },
        "Seed of the random generator; the same seed gives the same match (default: a random "
        "seed, printed)");
    command->add_option_function<int>(
        "--team", [options](int team) { options->team = team; },
        "ID of the user's team (default: a random team, as `play` picks it)");
    AddRulesOption(command, options->rules);
    AddLeagueOption(command, options->leagueFile);
    command->callback([options] {
        const int exitCode = RunWatch(*options);
        if (exitCode != 0) {
            // The callback returns nothing, so the exit code travels as an exception, which
            // CLI11_PARSE in main turns into the process's exit code.
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
