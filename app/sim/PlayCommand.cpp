// The `play` subcommand: a new game played headless through the real start-up scene. Each
// advance is the play tab's simulate control, and the frames run until the transition has opened
// its doors again, as the game waits for the user's next press.
//
// Without --seasons it plays one season and prints the final standings, the bracket, the
// champion and the regular season's leaders. With --seasons N the autopilot runs the user's team
// through N whole seasons, off-seasons included, and every season ends with the league's checks;
// a failed check makes the command fail.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/Career.h"
#include "app/sim/Command.h"
#include "app/sim/NewLeague.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SeasonStage.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw::sim {
namespace {

// A regular season of the shipped configuration has about two hundred weeks at most, and the
// playoffs at most seven game days per round.
constexpr int kMaxAdvances = 1000;
// One frame per match and a few for the doors; a week that plays the rest of the season at once
// needs a frame for each of its matches.
constexpr int kMaxFramesPerAdvance = 100000;
// Rows asked for in each leader board.
constexpr size_t kLeaderCount = 5;

// Gems the headless wallet is given per season to be played, unless told otherwise: enough for
// the autopilot's scouting, signings, trades and a salary-cap increase or two each season.
constexpr int kDefaultGemsPerSeason = 200;

// The optional fields tell an option that was not given from one given as 0: team 0 is a valid
// choice, and 0 gems means an empty wallet, not the default amount.
struct PlayOptions {
    std::optional<uint64_t> seed;
    std::optional<int> team;
    std::optional<int> seasons;
    std::optional<int> gems;
    std::string dataDirectory;
    // Where to save the league after the run; empty saves nothing.
    std::string saveFile;
    // A saved league to go on with instead of a new one; empty starts a new game.
    std::string loadFile;
    // A new game's rules; a loaded league keeps its own.
    RuleSetKind rules = RuleSetKind::Realistic;
    // A league file to start the new game from; empty starts from the shipped league.
    std::string leagueFile;
};

// One row of a leader list, taken when the regular season ends.
struct LeaderRow {
    // The row holds copies of the names and figures, not pointers to players, so it stays as it
    // was taken while the playoffs go on.
    std::string player;
    std::string team;
    float value = 0.0f;
    // Matches in the player's latest season, or 0 when he has no season record.
    int games = 0;
};

// One titled list, with its rows in ranking order; the place number is added when it is printed.
struct LeaderBoard {
    std::string title;
    std::vector<LeaderRow> rows;
};

// Names are kept verbatim, carriage returns included; a terminal would jump back on one.
std::string Printable(std::string text) {
    // Removes each carriage return in the text, not just one at the end.
    std::erase(text, '\r');
    return text;
}

std::string TeamName(LeagueSystem& league, int teamID) {
    const TeamPtr team = league.GetTeam(teamID);
    return team ? Printable(team->GetTeamName()) : fmt::format("team {}", teamID);
}

// Turns a list that is already ranked into rows. The order of players is kept and nothing is
// sorted here, so value must compute the same figure the list was ranked by, or the printed
// numbers would not match the places.
LeaderBoard MakeBoard(LeagueSystem& league, std::string title, const PlayerList& players,
                      const std::function<float(const Player&)>& value) {
    LeaderBoard board{std::move(title), {}};
    for (const PlayerPtr& player : players) {
        const PlayerSeason* season = player->GetLatestSeason();
        board.rows.push_back({player->GetFullName(), TeamName(league, player->GetTeamID()),
                              value(*player), season ? season->GetMatchCount() : 0});
    }
    return board;
}

// The per-game average of the keys' sum in the player's current season.
std::function<float(const Player&)> AverageOf(std::span<const Stat> stats) {
    // The lambda captures the span, not the stats behind it, so the array must outlive the
    // returned function. TakeLeaders passes arrays with static storage for that reason. A player
    // without a season counts as 0.
    return [stats](const Player& player) {
        const PlayerSeason* season = player.GetLatestSeason();
        return season ? season->GetAverageOfStat(stats) : 0.0f;
    };
}

// Builds the four boards from the league as it stands at the call. PlayOneSeason calls it when the
// regular season finishes, before the playoffs are played.
std::vector<LeaderBoard> TakeLeaders(LeagueSystem& league) {
    static constexpr std::span<const Stat> kPoints(kPointStats);
    static constexpr Stat kAssists[] = {Stat::Assists};
    static constexpr Stat kRebounds[] = {Stat::Rebounds};
    const int amount = static_cast<int>(kLeaderCount);
    std::vector<LeaderBoard> boards;
    boards.push_back(MakeBoard(league, "Points per game", league.GetTopListOfStat(kPoints, amount),
                               AverageOf(kPoints)));
    boards.push_back(MakeBoard(league, "Assists per game",
                               league.GetTopListOfStat(kAssists, amount), AverageOf(kAssists)));
    boards.push_back(MakeBoard(league, "Rebounds per game",
                               league.GetTopListOfStat(kRebounds, amount), AverageOf(kRebounds)));
    // The MVP figure is a score and not a per-game average, so this board passes its own function
    // instead of AverageOf.
    boards.push_back(
        MakeBoard(league, "MVP race", league.GetMVPList(amount),
                  [](const Player& player) { return LeagueSystem::GetMVPScore(player); }));
    return boards;
}

// Prints the teams in the order GetTeams returns them; the seed column shows the stored seed and
// is not worked out from the row's place.
void PrintStandings(LeagueSystem& league) {
    fmt::print("\nFinal standings\n");
    fmt::print("{:>4}  {:<28} {:>3} {:>3}  {:>5}\n", "Seed", "Team", "W", "L", "Pct");
    for (const TeamPtr& team : league.GetTeams()) {
        TeamSeason& record = team->GetCurrentSeasonStats();
        fmt::print("{:>4}  {:<28} {:>3} {:>3}  {:.3f}\n", team->GetSeed(),
                   Printable(team->GetTeamName()), record.GetWins(), record.GetLosses(),
                   record.GetWinPercentage());
    }
}

// One line for a series: seed, home team, wins of both sides, then the away team's seed and name.
// A team the league does not know gets seed 0, and the winner is added only once there is one, as
// -1 stands for an undecided series.
std::string SeriesLine(LeagueSystem& league, const PlayoffMatchup& series) {
    const auto [homeWins, awayWins] = series.GetSeriesScore();
    const auto seed = [&league](int teamID) {
        const TeamPtr team = league.GetTeam(teamID);
        return team ? team->GetSeed() : 0;
    };
    std::string line =
        fmt::format("({:>2}) {:<28} {} - {}  ({:>2}) {}", seed(series.GetHomeTeamID()),
                    TeamName(league, series.GetHomeTeamID()), homeWins, awayWins,
                    seed(series.GetAwayTeamID()), TeamName(league, series.GetAwayTeamID()));
    if (series.GetSeriesWinner() != -1) {
        line += fmt::format("   winner {}", TeamName(league, series.GetSeriesWinner()));
    }
    return line;
}

// Returns the champion's ID, or -1 when the final has no winner.
int PrintBracket(LeagueSystem& league, PlayoffSystem& playoffs) {
    fmt::print("\nPlayoffs\n");
    int champion = -1;
    // Rounds count from 0 in the playoff system and from 1 in the output.
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        fmt::print("Round {}\n", round + 1);
        for (const PlayoffMatchupPtr& series : playoffs.GetRound(round)->GetMatchups()) {
            fmt::print("  {}\n", SeriesLine(league, *series));
            // Each series overwrites the value, so what remains is the winner of the last series
            // in the last round, the final. An undecided final leaves -1, even when earlier rounds
            // had winners.
            champion = series->GetSeriesWinner();
        }
    }
    return champion;
}

void PrintLeaders(const std::vector<LeaderBoard>& boards) {
    fmt::print("\nRegular season leaders\n");
    for (const LeaderBoard& board : boards) {
        fmt::print("{}\n", board.title);
        for (size_t i = 0; i < board.rows.size(); ++i) {
            const LeaderRow& row = board.rows[i];
            fmt::print("  {}. {:<26} {:<28} {:>7.1f}  ({} games)\n", i + 1, row.player, row.team,
                       row.value, row.games);
        }
    }
}

// Returns the ID of the user's team, or -1 when the requested ID is not in the league. Without a
// request a team is drawn from the random generator, so the generator must be seeded before this
// call for a seed to repeat the choice.
int PickTeam(const PlayOptions& options, LeagueSystem& league) {
    const TeamList& teams = league.GetTeamsSortedByID();
    if (!options.team) {
        // The team count is passed as the upper bound, which relies on Range leaving that bound
        // out: with 30 teams the last valid index is 29.
        return teams[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(teams.size())))]
            ->GetTeamID();
    }
    // A requested ID is looked up among the teams and not used as an index, so an unknown one is
    // noticed here.
    for (const TeamPtr& team : teams) {
        if (team->GetTeamID() == *options.team) {
            return *options.team;
        }
    }
    return -1;
}

// Plays advances until the off-season; false when an advance never finished or the season did
// not end within the bound.
bool PlaySeason(GameScene& game, int& regularSeasonAdvances, int& playoffAdvances) {
    GameManager& state = game.Game();
    for (int advance = 0; advance < kMaxAdvances; ++advance) {
        // The stage is tested before each advance, so a game already in the off-season returns
        // without playing anything.
        if (state.GetSeasonStage() == SeasonStage::OffSeason) {
            return true;
        }
        // The conditional picks which counter to raise. It reads the stage before the advance, so
        // the advance that finishes the regular season still counts as a regular season one.
        ++(state.GetSeasonStage() == SeasonStage::RegularSeason ? regularSeasonAdvances
                                                                : playoffAdvances);
        state.Advance();
        // The matches and the transition run over frames after Advance returns, so the next
        // advance has to wait until the game is idle. The frame bound turns a game that never
        // settles into an error instead of an endless loop.
        if (!game.StepUntilIdle(kMaxFramesPerAdvance)) {
            fmt::print(stderr, "Advance {} did not finish within {} frames\n", advance + 1,
                       kMaxFramesPerAdvance);
            return false;
        }
    }
    fmt::print(stderr, "The season did not end within {} advances\n", kMaxAdvances);
    return state.GetSeasonStage() == SeasonStage::OffSeason;
}

// The chosen seed is returned so that RunPlay can print it, which lets a run with a random seed be
// repeated through --seed.
uint64_t ChooseSeed(const PlayOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    // Two 32-bit draws fill the high and low halves: 1 and 2 would give 0x0000000100000002. The
    // cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) | device();
}

// Saves the league as the play tab's save control does, into a file the caller names.
bool SaveLeague(GameScene& game, const std::string& saveFile) {
    LocalSaveManager* saves = &game.Context().LocalSaves();
    // SaveGame takes no path and writes to the one set here, so the path must be set, and
    // accepted, first.
    if (!saves->SetFilePath(saveFile, SavePathScope::AnyFolder)) {
        fmt::print(stderr, "The league cannot be saved to {}\n", saveFile);
        return false;
    }
    const SaveResult saved = saves->SaveGame();
    if (!saved.Ok()) {
        fmt::print(stderr, "The league was not saved to {}: {}\n", saveFile, saved.error);
        return false;
    }
    fmt::print("\nSaved to {}\n", saveFile);
    return true;
}

// --- A whole career ---

struct CareerTotals {
    // Sums over the seasons played so far. PlayCareer compares seasonsPassed with the number of
    // seasons asked for to decide whether the run succeeded.
    int seasons = 0;
    int seasonsPassed = 0;
    // The seasons the user's team won, numbered from 1 as they are printed.
    std::vector<int> titles;
    AutopilotTally tally;
    double seconds = 0.0;
};

// An amount in millions with one decimal: 12340000 becomes "12.3M".
std::string Millions(long long amount) {
    return fmt::format("{:.1f}M", static_cast<double>(amount) / 1e6);
}

// Serves both a single season's tally and the career's sum, so the two print in the same form.
void PrintActivity(const AutopilotTally& tally) {
    fmt::print(
        "  Trades {} ({} offers taken, {} for salary); signings {} ({} extensions); "
        "drafted {}; scouting steps {}; cap increases {}\n",
        tally.TradesMade(), tally.offersAccepted, tally.salaryTrades, tally.signings,
        tally.extensions, tally.prospectsDrafted, tally.scoutingSteps, tally.capIncreases);
}

// Prints two snapshots: the full lines for the season just played, then a shorter line for the
// start of the next one, which shows what the off-season did to rosters, ages and payrolls.
void PrintLeagueReport(const SeasonReport& report) {
    for (const std::string& line : LeagueReportLines(report.report)) {
        fmt::print("{}\n", line);
    }
    const LeagueReport& next = report.nextSeason;
    fmt::print(
        "  Report next season: rosters {} to {}, {} missing a position; payroll {:.1f}% of the "
        "cap; age {:.1f} on average, oldest {}; rating {:.1f} on average; {} unattached; "
        "{} retired, youngest {}\n",
        next.smallestRoster, next.largestRoster, next.teamsMissingAPosition,
        next.salaryCap > 0 ? 100.0 * next.meanPayroll / static_cast<double>(next.salaryCap) : 0.0,
        next.meanAge, next.oldest, next.meanRating, next.unattached, next.retired,
        next.youngestRetired);
}

void PrintSeasonActivity(const SeasonReport& report) {
    const AutopilotTally& tally = report.tally;
    PrintActivity(tally);
    // The gems left are a balance and not a count, so they come from the report itself; adding
    // them up over seasons would mean nothing.
    fmt::print("  Gems spent {}, left {}\n", tally.gemsSpent, report.gemsLeft);
}

void PrintLeagueFigures(const LeagueFigures& league) {
    fmt::print(
        "  League per team and match: {:.1f} points, FG {:.1f}%, 3PA {:.1f}, 3P {:.1f}%, "
        "{:.1f} rebounds, {:.1f} assists\n",
        league.points, league.fieldGoalPercent, league.threesAttempted, league.threePercent,
        league.rebounds, league.assists);
    fmt::print(
        "  Players: rating {:.1f} on average, lowest {}; age {:.1f} on average, oldest {}, "
        "{} aged 38 or more; payroll {} on average\n",
        league.averageRating, league.lowestRating, league.averageAge, league.oldest,
        league.agedThirtyEightAndOver, Millions(static_cast<long long>(league.averagePayroll)));
    // The averages in this block are printed only for a league marked realistic; for others the
    // two lines are left out.
    if (league.realistic) {
        // The offensive rebound figure is a fraction and is scaled here, so 0.25 prints as 25.0%.
        // The other percentages in this block are printed as they are stored.
        const SeasonAverages& a = league.averages;
        fmt::print(
            "  Realistic figures: FGA {:.1f}, FTA {:.1f}, FT {:.1f}%, turnovers {:.1f}, fouls "
            "{:.1f}, offensive rebounds {:.1f}%, possessions {:.1f}, steals {:.1f}, blocks "
            "{:.1f}, home wins {:.1f}%\n",
            a.fieldGoalAttempts, a.freeThrowAttempts, a.freeThrowPercentage, a.turnovers,
            a.personalFouls, 100.0f * a.offensiveReboundShare, a.possessions, a.steals, a.blocks,
            a.homeWinPercentage);
        fmt::print(
            "  Leaders: {:.1f} points, {:.1f} rebounds, {:.1f} assists, the fewest {} matches; {} "
            "scorers at 25 or more; most minutes a game {:.1f}, fewest of a ninth man {:.1f}\n",
            league.scoringLeader, league.reboundsLeader, league.assistsLeader,
            league.fewestLeaderMatches, league.scorersAt25, a.mostMinutes,
            a.fewestNinthManMinutes);
    }
}

// Faults and a problem are separate results and both can be printed. Faults mark the season as
// failed but let the career go on, while a problem makes PlayCareer stop after this season.
void PrintSeasonChecks(const SeasonReport& report) {
    if (report.faults.empty()) {
        fmt::print("  Check passed\n");
    } else {
        fmt::print("  CHECK FAILED: {} fault(s)\n", report.faults.size());
        for (const std::string& fault : report.faults) {
            fmt::print("    - {}\n", fault);
        }
    }
    if (!report.problem.empty()) {
        fmt::print("  AUTOPILOT STOPPED: {}\n", report.problem);
    }
}

void PrintSeason(const SeasonReport& report, const std::string& userTeam) {
    fmt::print("\nSeason {}\n", report.season + 1);
    // Without a champion, a problem means the season broke off before the title was decided, so
    // the result lines are skipped and only the checks are shown. A problem that arises after the
    // title still prints the whole season.
    if (report.champion.empty() && !report.problem.empty()) {
        PrintSeasonChecks(report);
        return;
    }
    fmt::print("  Champion: {}{}\n", Printable(report.champion),
               report.userIsChampion ? " (the user's team)" : "");
    fmt::print("  {}: {}-{}, seed {}\n", userTeam, report.wins, report.losses, report.seed);
    fmt::print("  Payroll {} of a {} cap; roster {}, {} at the next season's start\n",
               Millions(report.payroll), Millions(report.salaryCap), report.roster,
               report.rosterAtNextSeason);
    fmt::print(
        "  League rosters at the next season's start: {:.1f} players on average, "
        "smallest {} with {}\n",
        report.averageRoster, Printable(report.smallestRosterTeam), report.smallestRoster);
    PrintLeagueFigures(report.league);
    // The Classic league's lines stay what they always were; the report comes with the rules
    // that keep a league whole for decades (`report FILE` prints it for any saved league).
    if (report.report.rules != RuleSetName(RuleSetKind::Classic)) {
        PrintLeagueReport(report);
    }
    PrintSeasonActivity(report);
    PrintSeasonChecks(report);
    fmt::print("  Time {:.3f} s\n", report.seconds);
}

// Adds one season to the career. The tally is summed field by field, so a counter added to
// AutopilotTally needs a line here too, or the summary would leave it at 0.
void AddToTotals(CareerTotals& totals, const SeasonReport& report) {
    ++totals.seasons;
    totals.seasonsPassed += report.Passed() ? 1 : 0;
    if (report.userIsChampion) {
        // Stored from 1, so that the summary names the same season numbers as the season headings.
        totals.titles.push_back(report.season + 1);
    }
    totals.tally.offersAccepted += report.tally.offersAccepted;
    totals.tally.salaryTrades += report.tally.salaryTrades;
    totals.tally.signings += report.tally.signings;
    totals.tally.extensions += report.tally.extensions;
    totals.tally.scoutingSteps += report.tally.scoutingSteps;
    totals.tally.prospectsDrafted += report.tally.prospectsDrafted;
    totals.tally.capIncreases += report.tally.capIncreases;
    totals.tally.gemsSpent += report.tally.gemsSpent;
    totals.seconds += report.seconds;
}

// Takes the wallet's balance separately, because the totals hold only what was spent.
void PrintCareerSummary(const CareerTotals& totals, int seasonsAsked, int gemsLeft) {
    const AutopilotTally& tally = totals.tally;
    fmt::print("\nCareer summary\n");
    fmt::print("  Seasons played {} of {}; checks passed in {}\n", totals.seasons, seasonsAsked,
               totals.seasonsPassed);
    std::string titles = totals.titles.empty() ? "none" : "";
    for (size_t i = 0; i < totals.titles.size(); ++i) {
        // The word "season" is put before the first number only: titles in seasons 3 and 7 give
        // "season 3, 7".
        titles += fmt::format("{}{}", i == 0 ? "season " : ", ", totals.titles[i]);
    }
    fmt::print("  Titles of the user's team: {}\n", titles);
    PrintActivity(tally);
    fmt::print("  Gems spent {}, left {}\n", tally.gemsSpent, gemsLeft);
    // The guard avoids dividing by zero when no season was played.
    fmt::print("Time {:.3f} s in all, {:.3f} s per season\n", totals.seconds,
               totals.seasons > 0 ? totals.seconds / totals.seasons : 0.0);
}

// Runs the autopilot for the requested number of seasons, printing each as it ends. True only when
// every requested season was played and passed its checks.
bool PlayCareer(GameScene& game, const PlayOptions& options, int teamID) {
    // The number of seasons must be set before this call: RunPlay comes here for a new game only
    // when it is, and the command's callback refuses --load without it.
    const int seasons = *options.seasons;
    // The gems are one grant for the whole run, not a yearly one: by default 5 seasons give 5 *
    // 200 = 1000 at the start. An explicit 0 is kept.
    const int gems = options.gems.value_or(kDefaultGemsPerSeason * seasons);
    const std::string userTeam = TeamName(game.League(), teamID);
    fmt::print(
        "The headless run gives the user's wallet {} gems for scouting, signings, trades "
        "and salary-cap increases\n",
        gems);
    Career career(game);
    // A loaded league already has its user team and its place in the season, so it is continued
    // and not started; only the gems are passed on.
    if (!options.loadFile.empty()) {
        career.Continue(gems);
    } else if (!career.Start(teamID, gems)) {
        fmt::print(stderr, "The game did not start\n");
        return false;
    }
    CareerTotals totals;
    for (int season = 0; season < seasons; ++season) {
        const SeasonReport report = career.PlaySeason();
        PrintSeason(report, userTeam);
        AddToTotals(totals, report);
        // The season that hit the problem has already been printed and added to the totals, so the
        // summary includes it.
        if (!report.problem.empty()) {
            break;
        }
    }
    PrintCareerSummary(totals, seasons, game.Game().GetGems());
    // Compared with the seasons asked for, not those played, so a run cut short fails: stopping
    // after 4 of 10 leaves at most 4 passes.
    return totals.seasonsPassed == seasons;
}

// --- One season in detail ---

bool PlayOneSeason(GameScene& game, int teamID) {
    LeagueSystem& league = game.League();
    std::vector<LeaderBoard> leaders;
    // The leaders are taken inside the event because the playoffs follow before anything is
    // printed. The handler writes through a reference to leaders, which is declared first and so
    // outlives the subscription.
    const engine::Subscription seasonEnd = LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [&](const TeamList&, SeasonStage) { leaders = TakeLeaders(league); });

    // The set-up screen's start control.
    game.Game().SetSelectedTeamID(teamID);
    league.StartNewGame();
    game.Game().StartGame();
    if (!game.StepUntilIdle(kMaxFramesPerAdvance)) {
        fmt::print(stderr, "The game did not start\n");
        return false;
    }
    // Counted before the first advance, so the figure is the size of the schedule the season
    // starts with.
    const size_t regularSeasonMatches = league.GetMatches().size();
    int regularSeasonAdvances = 0;
    int playoffAdvances = 0;
    const bool finished = PlaySeason(game, regularSeasonAdvances, playoffAdvances);

    fmt::print("Regular season: {} matches in {} advances; playoffs: {} advances\n",
               regularSeasonMatches, regularSeasonAdvances, playoffAdvances);
    // The results are printed even when the season did not finish, so a failed run still shows how
    // far it came.
    PrintStandings(league);
    const int champion = PrintBracket(league, game.Playoffs());
    fmt::print("\nChampion: {}\n",
               champion >= 0 ? TeamName(league, champion) : std::string("none"));
    PrintLeaders(leaders);
    // A season that reached the off-season without a winner in the final counts as failed.
    return finished && champion >= 0;
}

void PrintElapsed(std::chrono::steady_clock::time_point started) {
    // The start time comes from RunPlay's beginning, so building the scene and reading the league
    // are included. A steady clock is not moved by changes to the system time.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    fmt::print("\nElapsed {:.3f} s\n", elapsed.count());
}

// A saved league played on by the autopilot: the user's team is the save's.
int ContinueSavedCareer(GameScene& game, const PlayOptions& options, uint64_t seed,
                        std::chrono::steady_clock::time_point started) {
    const LoadResult loaded = game.Context().LocalSaves().LoadGame(options.loadFile,
                                                                   SavePathScope::AnyFolder);
    // Covers every load failure. A missing file gets its own message with the path; the rest print
    // the loader's error.
    if (!loaded.Loaded()) {
        fmt::print(stderr, "{}\n", loaded.status == LoadResult::Status::NoSaveFile
                                       ? "No save file at " + options.loadFile
                                       : loaded.error);
        return 1;
    }
    // Read after the load, because the team comes from the save; the --team option plays no part
    // on this path.
    const int teamID = game.Game().GetTeamID();
    fmt::print("Seed {}; loaded {} at season {}, {}, week {}; the user runs {} (team {})\n", seed,
               options.loadFile, game.Game().GetCurrentSeason() + 1,
               SeasonStageName(game.Game().GetSeasonStage()), game.Game().GetCurrentWeek(),
               TeamName(game.League(), teamID), teamID);
    const bool played = PlayCareer(game, options, teamID);
    // Saving does not depend on the result of the play, so a league that failed its checks is
    // still written when a file was named.
    const bool saved = options.saveFile.empty() || SaveLeague(game, options.saveFile);
    PrintElapsed(started);
    // Both the seasons and a requested save must succeed for exit code 0.
    return played && saved ? 0 : 1;
}

// Sets up the scene, then goes one of three ways: a saved career, a new career or one detailed
// season. Returns 0 on success, 2 when the requested team does not exist and 1 for other failures.
int RunPlay(const PlayOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const uint64_t seed = ChooseSeed(options);
    // Seeded before the scene is built, the league read and the team drawn, so that their random
    // draws follow from the printed seed too.
    engine::Random::Seed(seed);

    GameSceneOptions sceneOptions;
    // No one watches the doors in a headless run, so the transition is set to its instant form.
    sceneOptions.transition = TransitionSettings::Instant();
    sceneOptions.dataDirectory = options.dataDirectory;
    sceneOptions.rules = options.rules;
    const std::unique_ptr<GameScene> game = BuildGameScene(std::move(sceneOptions));
    if (!game) {
        return 1;
    }
    // The scene can exist with a configuration that failed to load, so this is checked apart from
    // the null test above.
    if (!game->Configuration().GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", game->Configuration().GetLoadError());
        return 1;
    }
    // Branches off before a new league is read, since the save brings its own teams.
    if (!options.loadFile.empty()) {
        return ContinueSavedCareer(*game, options, seed, started);
    }
    LeagueSystem& league = game->League();
    if (!ReadNewLeague(*game, options.leagueFile)) {
        return 1;
    }
    const int teamID = PickTeam(options, league);
    // PickTeam gives -1 only for a requested ID it did not find, so options.team is set whenever
    // this message reads it.
    if (teamID < 0) {
        fmt::print(stderr, "No team has ID {}; the league's IDs run from 0 to {}\n", *options.team,
                   league.GetTeamsSortedByID().size() - 1);
        return 2;
    }

    fmt::print("Seed {}; the user runs {} (team {})\n", seed, TeamName(league, teamID), teamID);
    const bool played =
        options.seasons ? PlayCareer(*game, options, teamID) : PlayOneSeason(*game, teamID);
    const bool saved = options.saveFile.empty() || SaveLeague(*game, options.saveFile);
    PrintElapsed(started);
    return played && saved ? 0 : 1;
}

const RegisterCommand registerPlay([](CLI::App& app) {
    // Shared with the lambdas below, which run during the parse, after this function has returned;
    // the plain options are bound to fields of the same object.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand(
        "play", "Play a new game through the game's own flow: one season, or a whole career");
    // The optional fields are set through small functions, so they stay empty unless the option
    // appears on the command line.
    command->add_option_function<uint64_t>(
        "--seed", [options](uint64_t seed) { options->seed = seed; },
        "Seed of the random generator; the same seed gives the same season (default: a random "
        "seed, printed)");
    command->add_option_function<int>(
        "--team", [options](int team) { options->team = team; },
        "ID of the user's team (default: a random team)");
    command->add_option("--data", options->dataDirectory,
                        "Data directory for the embedded services' files (default: none)");
    command->add_option(
        "--save", options->saveFile,
        "Save the league to this file after the run, for `load` (default: no save)");
    // The check refuses 0 and negative counts during parsing, so PlayCareer is never asked for an
    // empty career.
    command
        ->add_option_function<int>(
            "--seasons", [options](int seasons) { options->seasons = seasons; },
            "Play this many whole seasons, off-seasons included, with the autopilot running the "
            "user's team, and check the league after each (default: one season with playoffs)")
        ->check(CLI::PositiveNumber);
    AddRulesOption(command, options->rules);
    AddLeagueOption(command, options->leagueFile);
    command->add_option("--load", options->loadFile,
                        "Go on with the league saved in this file (made by `--save`) instead of a "
                        "new game; needs --seasons (default: a new game)");
    // Unlike --seasons, 0 is accepted here and starts the run with no gems granted.
    command
        ->add_option_function<int>(
            "--gems", [options](int gems) { options->gems = gems; },
            "Gems the headless run gives the user's wallet at the start (default: 200 per season)")
        ->check(CLI::NonNegativeNumber);
    // These rules each concern two options, so they are tested here, once the whole command line
    // has been parsed, whatever the order the options came in.
    command->callback([options] {
        if (!options->loadFile.empty() && !options->seasons) {
            throw CLI::ValidationError("--load", "a saved league is played on with --seasons N");
        }
        // Both options name the league to play, so giving the two together is refused instead of
        // one silently winning.
        if (!options->loadFile.empty() && !options->leagueFile.empty()) {
            throw CLI::ValidationError("--league",
                                       "a new game starts from a league file; --load goes on "
                                       "with a saved one");
        }
        const int exitCode = RunPlay(*options);
        if (exitCode != 0) {
            throw CLI::RuntimeError(exitCode);
        }
    });
});

}  // namespace
}  // namespace cw::sim
