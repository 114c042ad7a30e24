// The `season-stats` subcommand: builds a new league from the shipped assets, plays one whole
// regular season with the configured schedule generator and simulator, and prints what a season
// of box scores would show: the league's averages per team and match beside the range of real
// professional basketball, the standings, and the leaders in points, assists and rebounds.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Command.h"
#include "app/sim/NewLeague.h"
#include "persistence/CustomLeague.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "offseason/RealisticRules.h"
#include "season/LeagueSystem.h"
#include "sim/BasketballMatchSimulator.h"
#include "sim/SeasonStatistics.h"

namespace cw::sim {
namespace {

// A seed or team left unset differs from any number given: without a seed the generator is not
// seeded here, and without a team the value -1 is passed on. An empty path selects the configured
// simulator or the shipped league.
struct SeasonStatsOptions {
    std::optional<uint64_t> seed;
    std::optional<int> userTeam;
    std::string simulatorSettings;
    RuleSetKind rules = RuleSetKind::Realistic;
    // A league file to play instead of the shipped league.
    std::string leagueFile;
};

// A figure of the league and the range a real professional league's season falls in.
struct Figure {
    const char* label;
    float value;
    float low;
    float high;
};

// A carriage return in a name would send a terminal's cursor back to the start of the line, and
// the rest of the row would overprint it. The text is taken by value, so the caller's name stays
// unchanged.
std::string Printable(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Of the players who played half of the season: how many score 25 a match or more, the fewest
// matches the leader in points, assists or rebounds played, and the fewest of any of the ten
// best in each.
struct LeaderFigures {
    int scorersAt25 = 0;
    int fewestLeaderMatches = 0;
    int fewestTopTenMatches = 0;
};

// Both kinds of figure come from the leader lists, which already leave out players below
// minimumGames. The scorers are counted over a list of up to 1000 entries, because ten could cut
// the count short; the match counts use the ten best.
LeaderFigures CountLeaders(const TeamList& teams, int minimumGames) {
    LeaderFigures figures;
    for (const StatLeader& leader :
         SeasonStatistics::Leaders(teams, LeaderStat::Points, 1000, minimumGames)) {
        figures.scorersAt25 += leader.perGame >= 25.0f ? 1 : 0;
    }
    // Both minimums start at the largest int so that the first leader seen replaces them. If
    // nobody qualifies in any of the three statistics they keep that value, which prints as
    // outside the range.
    figures.fewestLeaderMatches = std::numeric_limits<int>::max();
    figures.fewestTopTenMatches = std::numeric_limits<int>::max();
    for (const LeaderStat stat : {LeaderStat::Points, LeaderStat::Assists, LeaderStat::Rebounds}) {
        const std::vector<StatLeader> leaders =
            SeasonStatistics::Leaders(teams, stat, 10, minimumGames);
        // The lists come best first, so index 0 is the leader and counts towards both figures. If
        // the points list has players with 70, 60 and 65 matches, the leader figure becomes 70 and
        // the top-ten figure 60; the assists and rebounds lists can then only lower them.
        for (size_t i = 0; i < leaders.size(); ++i) {
            figures.fewestTopTenMatches = std::min(figures.fewestTopTenMatches, leaders[i].games);
            if (i == 0) {
                figures.fewestLeaderMatches = std::min(figures.fewestLeaderMatches, leaders[i].games);
            }
        }
    }
    return figures;
}

// These rows have no heading of their own: they continue the table that PrintAverages opens, so
// they must be printed straight after it. The rebound share is a fraction and is scaled to match
// its range, 0.25 becoming 25.0.
void PrintRealisticFigures(const SeasonAverages& averages, const LeaderFigures& leaders) {
    const Figure figures[] = {
        {"Field-goal attempts", averages.fieldGoalAttempts, 84.0f, 94.0f},
        {"Free-throw attempts", averages.freeThrowAttempts, 18.0f, 25.0f},
        {"Free-throw %", averages.freeThrowPercentage, 74.0f, 81.0f},
        {"Turnovers", averages.turnovers, 11.0f, 15.0f},
        {"Personal fouls", averages.personalFouls, 16.0f, 22.0f},
        {"Offensive rebound %", 100.0f * averages.offensiveReboundShare, 20.0f, 32.0f},
        {"Possessions", averages.possessions, 95.0f, 103.0f},
        {"Home wins %", averages.homeWinPercentage, 53.0f, 60.0f},
        {"Most minutes a game", averages.mostMinutes, 30.0f, 42.0f},
        {"Fewest, ninth man", averages.fewestNinthManMinutes, 10.0f, 30.0f},
        {"Scorers at 25 or more", static_cast<float>(leaders.scorersAt25), 8.0f, 25.0f},
        {"Fewest, a leader", static_cast<float>(leaders.fewestLeaderMatches), 65.0f, 82.0f},
        // Leaders qualify with half of the season's matches.
        {"Fewest, a top-10", static_cast<float>(leaders.fewestTopTenMatches), 41.0f, 82.0f},
    };
    for (const Figure& figure : figures) {
        // Both ends of the range count as inside. The test uses the unrounded value, so 94.04
        // against a high of 94 prints as 94.0 and is still marked outside.
        const bool inside = figure.value >= figure.low && figure.value <= figure.high;
        fmt::print("  {:<22} {:>6.1f}      {:>5.0f} - {:<5.0f} {}\n", figure.label, figure.value,
                   figure.low, figure.high, inside ? "" : "outside");
    }
}

// Printed under either rule set, unlike the realistic figures. The heading gives the number of
// team matches that the averages are taken over, and the column widths here must stay equal to
// those in PrintRealisticFigures for the two sets of rows to line up.
void PrintAverages(const SeasonAverages& averages) {
    const Figure figures[] = {
        {"Points", averages.points, 100.0f, 118.0f},
        {"Field-goal %", averages.fieldGoalPercentage, 44.0f, 50.0f},
        {"Three-point attempts", averages.threePointAttempts, 30.0f, 42.0f},
        {"Three-point %", averages.threePointPercentage, 33.0f, 38.0f},
        {"Assists", averages.assists, 22.0f, 29.0f},
        {"Steals", averages.steals, 6.0f, 9.0f},
        {"Blocks", averages.blocks, 4.0f, 6.0f},
        {"Rebounds", averages.rebounds, 40.0f, 50.0f},
    };
    fmt::print("\nLeague averages per team and match ({} team matches)    real range\n",
               averages.teamGames);
    for (const Figure& figure : figures) {
        const bool inside = figure.value >= figure.low && figure.value <= figure.high;
        fmt::print("  {:<22} {:>6.1f}      {:>5.0f} - {:<5.0f} {}\n", figure.label, figure.value,
                   figure.low, figure.high, inside ? "" : "outside");
    }
}

void PrintStandings(const std::vector<TeamStanding>& standings) {
    // front() and back() below are undefined on an empty list, so a league without standings
    // prints nothing.
    if (standings.empty()) {
        return;
    }
    // The list is ordered best first, so the two ends give the win spread without a search.
    const TeamStanding& best = standings.front();
    const TeamStanding& worst = standings.back();
    fmt::print(
        "\nWin spread: worst {} {}-{}, best {} {}-{}   (real range: worst 15-25, best "
        "58-68 wins)\n",
        Printable(worst.team->GetTeamName()), worst.wins, worst.losses,
        Printable(best.team->GetTeamName()), best.wins, best.losses);
    fmt::print("\nStandings                         W   L  rating\n");
    for (size_t i = 0; i < standings.size(); ++i) {
        const TeamStanding& row = standings[i];
        fmt::print("  {:>2}. {:<26} {:>3} {:>3}  {:>4}\n", i + 1,
                   Printable(row.team->GetTeamName()), row.wins, row.losses,
                   row.team->GetAverageTeamRating());
    }
}

void PrintLeaders(const std::string& title, const std::vector<StatLeader>& leaders,
                  const LeagueSystem& league) {
    fmt::print("\n{}\n", title);
    for (size_t i = 0; i < leaders.size(); ++i) {
        const StatLeader& leader = leaders[i];
        // The leader entry holds the player and not the team, so the team is looked up by the
        // player's ID. A player whose ID matches no team in the league is still listed, with "-"
        // for the abbreviation.
        const TeamPtr team = league.GetTeam(leader.player->GetTeamID());
        fmt::print("  {:>2}. {:<24} {:<4} {:<15} {:>5.1f}  ({} matches)\n", i + 1,
                   Printable(leader.player->GetFullName()),
                   team ? team->GetTeamAbbreviation() : std::string("-"),
                   leader.player->GetPosition(), leader.perGame, leader.games);
    }
}

// The configured simulator, or one with the settings of the file given on the command line.
std::shared_ptr<MatchSimulator> ChooseSimulator(const SeasonStatsOptions& options,
                                                const Config& config, std::string& error) {
    // A null result means failure, with the reason left in error for the caller to print. The
    // configured simulator is returned as a shared pointer to the same object, while a settings
    // file gives a new simulator that leaves the configured one untouched.
    if (options.simulatorSettings.empty()) {
        if (!config.MatchSimulator) {
            error = "The configuration names no match simulator";
        }
        return config.MatchSimulator;
    }
    // The read is limited in size, so an oversized file is refused instead of being taken into
    // memory whole. The path goes along to LoadFromText as well as the text.
    const std::optional<std::string> text = engine::ReadBoundedFile(
        options.simulatorSettings, engine::kMostAuthoredFileBytes, error, engine::Links::Follow);
    if (!text) {
        return nullptr;
    }
    SimulatorSettings settings;
    if (!SimulatorSettings::LoadFromText(*text, options.simulatorSettings, settings, error)) {
        return nullptr;
    }
    return std::make_shared<BasketballMatchSimulator>(std::move(settings));
}

// The user's team plays by the minutes the rotation screen's auto-assignment would give it.
bool PickUserTeam(const SeasonStatsOptions& options, GameManager& game, LeagueSystem& league) {
    // The selection is set even when no team was asked for, with -1 standing for none. An unknown
    // team ID is refused only afterwards, which does no harm because the caller then ends the run.
    game.SetSelectedTeamID(options.userTeam.value_or(-1));
    if (!options.userTeam) {
        return true;
    }
    const TeamPtr team = league.GetTeam(*options.userTeam);
    if (!team) {
        fmt::print(stderr, "The league has no team {}\n", *options.userTeam);
        return false;
    }
    // The minutes depend on the match policy of the game's rules, so SetRules must have run before
    // this, and the league must already hold its teams.
    StartingLineup::AutoAssignMinutes(team->GetPlayersFromTeam(),
                                      game.GetRules().Matches().Policy());
    return true;
}

int RunSeasonStats(const SeasonStatsOptions& options) {
    // Seeding comes before the scene, the league and the schedule exist, so that random draws made
    // while building them also follow the seed.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    engine::Scene scene;
    ConfigManager* configManager = scene.Add<ConfigManager>();
    // The load error is checked before the configuration is used; the reference taken below
    // belongs to the manager and is valid only while the scene lives.
    if (!configManager->GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", configManager->GetLoadError());
        return 1;
    }
    const Config& config = configManager->GetCurrentConfig();
    std::string error;
    const std::shared_ptr<MatchSimulator> simulator = ChooseSimulator(options, config, error);
    // The two failures share one message line. ChooseSimulator explains a missing simulator
    // through error, so an empty error here means that the simulator was found and the schedule
    // generator is what is missing.
    if (!simulator || !config.ScheduleGenerator) {
        fmt::print(stderr, "{}\n",
                   error.empty() ? "The configuration names no schedule generator" : error);
        return 1;
    }
    GameManager* game = scene.Add<GameManager>();
    // The season is played without the full scene, so the rules are handed over here as the
    // scene hands over its own.
    game->SetRules(options.rules == RuleSetKind::Realistic ? RealisticRules() : ClassicRules());
    LeagueSystem* league = scene.Add<LeagueSystem>();
    // The provider asks the game for its rules at each call, so it follows a later SetRules. The
    // written return type matters: without it the lambda would return a copy, and a reference to
    // that copy would dangle.
    league->SetRulesProvider([game]() -> const RuleSet& { return game->GetRules(); });
    TeamList teams;
    if (!options.leagueFile.empty()) {
        // The season is drawn afresh over the file's teams, as for the shipped league.
        const league_file::LeagueFileRead file = league_file::ReadFile(options.leagueFile, config);
        if (!file.Ok()) {
            fmt::print(stderr, "{}\n", file.error);
            return 1;
        }
        league_file::BuiltLeague built = league_file::Build(file.league, config);
        // The list is copied before the next line moves it into the league. Both lists point at
        // the same teams, so what the season does to one is seen through the other.
        teams = built.teams;
        league->SetTeamsFromLeagueFile(std::move(built.teams), {});
    } else {
        const TeamsReadResult read = league->ReadTeamsFromFile(false);
        if (!read.Ok()) {
            fmt::print(stderr, "{}\n", read.error);
            return 1;
        }
        teams = read.teams;
    }
    if (!PickUserTeam(options, *game, *league)) {
        return 1;
    }
    // Sorted only after the league has its teams. The same list serves the shaping of the rosters
    // here and the standings after the season.
    const TeamList byID = league->GetTeamsSortedByID();
    // The season a new game would open with: its rules shape the first league as they do there.
    game->GetRules().Rosters().ShapeFirstLeague(
        LeagueMoment{byID, options.userTeam.value_or(-1), config});
    // A steady clock is used because the system clock can be set back or forward during the run.
    // Only the playing of the season is timed, not the loading or the printing.
    const auto started = std::chrono::steady_clock::now();
    const MatchList matches =
        SeasonStatistics::PlaySeason(teams, *config.ScheduleGenerator, *simulator,
                                     {.userTeamID = options.userTeam.value_or(-1),
                                      .policy = game->GetRules().Matches().Policy(),
                                      .userTactics = {}});
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);

    // The week of the last match stands for the length of the season, and the check for an empty
    // list guards back(). The seed is shown only if one was given.
    fmt::print("Season of {} teams: {} matches over {} weeks, played in {:.0f} ms{}\n",
               teams.size(), matches.size(), matches.empty() ? 0 : matches.back()->GetWeek(),
               elapsed.count(),
               options.seed ? fmt::format(" (seed {})", *options.seed) : std::string());
    const SeasonAverages averages = SeasonStatistics::Averages(teams, matches);
    PrintAverages(averages);
    // Leaders must have played half of their team's season, as a per-match mean over a handful
    // of matches says little.
    const int minimumGames = config.GamesPerTeamInRegularSeason / 2;
    if (options.rules == RuleSetKind::Realistic) {
        PrintRealisticFigures(averages, CountLeaders(teams, minimumGames));
    }
    // The standings receive no matches: wins and losses are read from the teams, so this must
    // follow PlaySeason.
    PrintStandings(SeasonStatistics::Standings(byID));
    const char* qualifier = "at least half of the season's matches";
    PrintLeaders(fmt::format("Points per match ({})", qualifier),
                 SeasonStatistics::Leaders(teams, LeaderStat::Points, 10, minimumGames), *league);
    PrintLeaders(fmt::format("Assists per match ({})", qualifier),
                 SeasonStatistics::Leaders(teams, LeaderStat::Assists, 10, minimumGames), *league);
    PrintLeaders(fmt::format("Rebounds per match ({})", qualifier),
                 SeasonStatistics::Leaders(teams, LeaderStat::Rebounds, 10, minimumGames), *league);
    return 0;
}

const RegisterCommand registerSeasonStats([](CLI::App& app) {
    // The options below write into this shared object during parsing, after this lambda has
    // returned; the copies of the pointer held by the callbacks keep it alive until the season is
    // run.
    auto options = std::make_shared<SeasonStatsOptions>();
    CLI::App* command = app.add_subcommand(
        "season-stats", "Play a whole regular season of a new league and print its statistics");
    // A function is used here, and for the team, so that the optional stays unset unless the
    // option is given; a seed of 0 is thus a real seed.
    command->add_option_function<uint64_t>(
        "--seed", [options](uint64_t seed) { options->seed = seed; },
        "Seed of the random generator, for a repeatable season (default: a random seed)");
    command->add_option_function<int>(
        "--team", [options](int teamID) { options->userTeam = teamID; },
        "Team ID to run as the user's team, playing by auto-assigned minutes (default: none, "
        "every team is the computer's)");
    command->add_option("--simulator-settings", options->simulatorSettings,
                        "A simulator settings file to play with instead of the configured one "
                        "(default: the configured simulator)");
    AddRulesOption(command, options->rules);
    AddLeagueOption(command, options->leagueFile);
    command->callback([options] {
        const int exitCode = RunSeasonStats(*options);
        if (exitCode != 0) {
            // The exit code leaves the parse through the exception, after the cause has been
            // printed to stderr.
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
