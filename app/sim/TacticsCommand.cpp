// The `tactics` subcommand: what each option of the tactics screen does to a season under the
// realistic rules. It plays the same seeded season once with every team at the first option of
// every choice (Balanced, man-to-man, a normal pace), then once for each other option with every
// team playing it, and prints the league's figures per team and match beside the first season's.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/sim/Command.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Tactics.h"
#include "offseason/RealisticRules.h"
#include "season/LeagueSystem.h"
#include "sim/BasketballMatchSimulator.h"
#include "sim/SeasonStatistics.h"
#include "ui/TacticsCatalog.h"

namespace cw::sim {
namespace {

struct TacticsOptions {
    uint64_t seed = 1;
};

// One season of a new league with every team at `tactics`; nothing when it cannot be played.
std::optional<SeasonAverages> PlaySeason(uint64_t seed, const TeamTactics& tactics) {
    // Seeded anew at each call, so every season starts from the same random state. Otherwise the
    // second season would go on from where the first stopped, and the rows would differ by more
    // than their tactics.
    engine::Random::Seed(seed);
    // Each season gets its own scene, so no rosters, results or statistics carry over from the one
    // before.
    engine::Scene scene;
    ConfigManager* configManager = scene.Add<ConfigManager>();
    if (!configManager->GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", configManager->GetLoadError());
        return std::nullopt;
    }
    const Config& config = configManager->GetCurrentConfig();
    // Tactics for everyone can be set only on the basketball simulator, so another kind is
    // refused. The cast also gives null when no simulator is configured, and one test covers both.
    auto* simulator = dynamic_cast<BasketballMatchSimulator*>(config.MatchSimulator.get());
    if (simulator == nullptr || !config.ScheduleGenerator) {
        fmt::print(stderr, "The configuration names no basketball simulator or schedule\n");
        return std::nullopt;
    }
    GameManager* game = scene.Add<GameManager>();
    game->SetRules(RealisticRules());
    LeagueSystem* league = scene.Add<LeagueSystem>();
    league->SetRulesProvider([game]() -> const RuleSet& { return game->GetRules(); });
    const TeamsReadResult read = league->ReadTeamsFromFile(false);
    if (!read.Ok()) {
        fmt::print(stderr, "{}\n", read.error);
        return std::nullopt;
    }
    // The read result is const, so the list is copied to get one that can be passed on as
    // modifiable.
    TeamList teams = read.teams;
    // The failing returns above all come before this line, so the override is never left set by an
    // early exit.
    simulator->SetEveryoneTactics(tactics);
    const MatchList matches =
        SeasonStatistics::PlaySeason(teams, *config.ScheduleGenerator, *simulator,
                                     {.policy = MatchPolicy::Realistic, .userTactics = {}});
    // Clears the override, so the configured simulator does not keep it after this season.
    simulator->SetEveryoneTactics(std::nullopt);
    // The averages are returned by value because the scene ends with this function.
    return SeasonStatistics::Averages(teams, matches);
}

struct Column {
    const char* heading;
    float (*value)(const SeasonAverages&);
};

// The lambdas capture nothing, so they convert to plain function pointers. Two-point attempts are
// derived: 88 field-goal attempts with 35 threes give 53. A new entry appears in the header and in
// every row without further changes.
const Column kColumns[] = {
    {"Poss", [](const SeasonAverages& a) { return a.possessions; }},
    {"Pts", [](const SeasonAverages& a) { return a.points; }},
    {"2PA", [](const SeasonAverages& a) { return a.fieldGoalAttempts - a.threePointAttempts; }},
    {"3PA", [](const SeasonAverages& a) { return a.threePointAttempts; }},
    {"FG%", [](const SeasonAverages& a) { return a.fieldGoalPercentage; }},
    {"FTA", [](const SeasonAverages& a) { return a.freeThrowAttempts; }},
    {"TOV", [](const SeasonAverages& a) { return a.turnovers; }},
    {"STL", [](const SeasonAverages& a) { return a.steals; }},
    {"PF", [](const SeasonAverages& a) { return a.personalFouls; }},
    {"OR%", [](const SeasonAverages& a) { return 100.0f * a.offensiveReboundShare; }},
};

void PrintHeader() {
    // The blank label is as wide as the one in PrintRow; the two widths must change together.
    fmt::print("  {:<32}", "");
    for (const Column& column : kColumns) {
        fmt::print(" {:>6}", column.heading);
    }
    fmt::print("\n");
}

void PrintRow(const std::string& label, const SeasonAverages& averages,
              const SeasonAverages* against) {
    fmt::print("  {:<32}", label);
    for (const Column& column : kColumns) {
        const float value = column.value(averages);
        // Without a season to compare, the row shows plain values; otherwise it shows signed
        // differences, so 101.5 against 99.0 prints as +2.5.
        if (against == nullptr) {
            fmt::print(" {:>6.1f}", value);
        } else {
            fmt::print(" {:>+6.1f}", value - column.value(*against));
        }
    }
    fmt::print("\n");
}

int RunTactics(const TacticsOptions& options) {
    // The baseline is played first because every later row is measured against it.
    const std::optional<SeasonAverages> balanced = PlaySeason(options.seed, TeamTactics{});
    if (!balanced) {
        return 1;
    }
    fmt::print(
        "Every team at one tactics option for a season (seed {}), per team and match; each "
        "option beside every team at the first option of each choice\n\n",
        options.seed);
    PrintHeader();
    PrintRow("First options (Balanced)", *balanced, nullptr);
    const auto& catalog = TacticsCatalog();
    for (int choice = 0; choice < TeamTactics::kChoiceCount; ++choice) {
        const Tactic& tactic = catalog[static_cast<size_t>(choice)];
        fmt::print("\n{}\n", tactic.caption);
        // Option 0 is skipped, since the baseline already plays it: a choice with three options
        // adds two seasons.
        for (int option = 1; option < TeamTactics::kOptionCounts[choice]; ++option) {
            // Starting from fresh tactics each time changes one choice only, so a row never mixes
            // the effects of two.
            const std::optional<SeasonAverages> averages =
                PlaySeason(options.seed, TeamTactics{}.With(choice, option));
            // A season that cannot be played ends the command with an error, leaving the rows
            // already printed in place.
            if (!averages) {
                return 1;
            }
            PrintRow(std::string(tactic.options[static_cast<size_t>(option)].name), *averages,
                     &*balanced);
        }
    }
    return 0;
}

const RegisterCommand registerTactics([](CLI::App& app) {
    auto options = std::make_shared<TacticsOptions>();
    CLI::App* command = app.add_subcommand(
        "tactics", "Play a season with every team at each tactics option, under the realistic "
                   "rules, and print what each option changes against the first ones");
    // The seed has a fixed default instead of being optional, because all the seasons must share
    // one.
    command->add_option("--seed", options->seed,
                        "Seed of the random generator: every season is played from it "
                        "(default: 1)");
    command->callback([options] {
        const int exitCode = RunTactics(*options);
        if (exitCode != 0) {
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
