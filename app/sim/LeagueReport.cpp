/*
 * Measures a league in one pass over its teams and players and turns the figures into text.
 * TakeLeagueReport fills a LeagueReport from the live game: sums and extremes are gathered in the
 * loop, then means and shares are worked out once the counts are known. It reads the current
 * state, so the moment of the call decides which season the figures describe. LeagueReportLines
 * formats such a report without needing the game, so a report can be kept and printed later.
 */
#include "app/sim/LeagueReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>
#include <span>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/PositionConfig.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"

namespace cw::sim {

namespace {

// The average over the season's matches, or 0 for a season without one, so that no average is
// asked for over zero matches.
double PerGame(const PlayerSeason& season, std::span<const Stat> stats) {
    return season.GetMatchCount() > 0 ? static_cast<double>(season.GetAverageOfStat(stats)) : 0.0;
}

}  // namespace

LeagueReport TakeLeagueReport(GameScene& game) {
    LeagueReport report;
    GameContext& context = game.Context();
    LeagueSystem& league = context.League();
    const Config& config = context.Configuration().GetCurrentConfig();
    report.rules = std::string(context.Rules().Name());
    report.salaryCap = config.SalaryCap;
    // The averaging call takes a span of stats that it adds up, so a single stat is passed as an
    // array of one.
    static constexpr Stat kRebounds[] = {Stat::Rebounds};
    static constexpr Stat kAssists[] = {Stat::Assists};
    static constexpr Stat kMinutes[] = {Stat::Minutes};
    long long ratings = 0;
    long long ages = 0;
    int played = 0;
    int rose = 0;
    // The minimums start at the largest int so that the first value seen replaces them; when
    // nothing was seen they are set back to 0 below.
    report.lowestSkill = std::numeric_limits<int>::max();
    report.smallestRoster = std::numeric_limits<int>::max();
    long long payroll = 0;
    // Read in the league's own order: asking for a sorted list would reorder the league.
    const TeamList& teams = league.Teams();
    for (const TeamPtr& team : teams) {
        const int size = static_cast<int>(team->GetPlayersFromTeam().size());
        report.smallestRoster = std::min(report.smallestRoster, size);
        report.largestRoster = std::max(report.largestRoster, size);
        payroll += team->GetTotalSalaryAmount();
        // The position names this team covers, compared with the configured positions after its
        // players are read.
        std::set<std::string> positions;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            positions.insert(player->GetPosition());
            ++report.players;
            ratings += player->GetRating();
            ages += player->GetAge();
            report.oldest = std::max(report.oldest, player->GetAge());
            rose += player->GetSeasonImprovement() > 0 ? 1 : 0;
            for (const PlayerSkill& skill : player->GetSkills()) {
                report.lowestSkill = std::min(report.lowestSkill, skill.GetRatingForSkill());
            }
            const PlayerSeason* season = player->GetLatestSeason();
            // A player without a match still counts in the roster, rating, age and skill figures
            // above, but not among those who played or the leaders.
            if (season == nullptr || season->GetMatchCount() == 0) {
                continue;
            }
            ++played;
            report.topScorer = std::max(report.topScorer, PerGame(*season, kPointStats));
            report.topRebounder = std::max(report.topRebounder, PerGame(*season, kRebounds));
            report.topPasser = std::max(report.topPasser, PerGame(*season, kAssists));
            report.mostMinutes = std::max(report.mostMinutes, PerGame(*season, kMinutes));
        }
        // The break counts a team once however many positions it lacks: a team without two of them
        // adds 1, not 2.
        for (const Position& position : config.PositionConfig.GetPositions()) {
            if (!positions.contains(position.GetPositionName())) {
                ++report.teamsMissingAPosition;
                break;
            }
        }
    }
    // Shares are percentages of all rostered players: 360 of 450 with a match gives 100.0 * 360 /
    // 450 = 80.0. Without players the means and shares keep their initial 0.
    if (report.players > 0) {
        const auto count = static_cast<double>(report.players);
        report.meanRating = static_cast<double>(ratings) / count;
        report.meanAge = static_cast<double>(ages) / count;
        report.sharePlayed = 100.0 * played / count;
        report.shareRose = 100.0 * rose / count;
    } else {
        report.lowestSkill = 0;
    }
    if (teams.empty()) {
        report.smallestRoster = 0;
    } else {
        report.meanPayroll = static_cast<double>(payroll) / static_cast<double>(teams.size());
    }
    report.unattached = static_cast<int>(league.GetUnattachedPlayers().size());
    const std::vector<SeasonHistory>& seasons = context.History().GetSeasons();
    // Only the last entry of the history is read; with no history yet, both retirement figures
    // stay 0.
    if (!seasons.empty()) {
        for (const HistoryPlayer& player : seasons.back().Retired) {
            // For entries in the Retired list, Value is read as the player's age.
            const int age = static_cast<int>(player.Value);
            // The first age is taken as it is, since a minimum against the initial 0 would stay 0.
            // Ages 38, 35 and 40 give 38, then 35, then 35. The count must go up after this test.
            report.youngestRetired =
                report.retired == 0 ? age : std::min(report.youngestRetired, age);
            ++report.retired;
        }
    }
    return report;
}

std::vector<std::string> LeagueReportLines(const LeagueReport& report) {
    // Mean payroll as a percentage of the cap: 90M under a 120M cap gives 75.0. A cap of 0 gives 0
    // instead of a division by zero.
    const double capShare = report.salaryCap > 0
                                ? 100.0 * report.meanPayroll / static_cast<double>(report.salaryCap)
                                : 0.0;
    return {
        fmt::format("  Report ({} rules): leaders per game {:.1f} points, {:.1f} rebounds, "
                    "{:.1f} assists; most minutes {:.1f} a game",
                    report.rules, report.topScorer, report.topRebounder, report.topPasser,
                    report.mostMinutes),
        fmt::format("  Report players: {} rostered, {:.1f}% played, {:.1f}% rose; rating {:.1f} "
                    "on average, lowest skill {}; age {:.1f} on average, oldest {}; {} unattached",
                    report.players, report.sharePlayed, report.shareRose, report.meanRating,
                    report.lowestSkill, report.meanAge, report.oldest, report.unattached),
        fmt::format("  Report teams: payroll {:.1f}M on average, {:.1f}% of the {:.1f}M cap; "
                    "rosters {} to {}; {} missing a position",
                    report.meanPayroll / 1e6, capShare, static_cast<double>(report.salaryCap) / 1e6,
                    report.smallestRoster, report.largestRoster, report.teamsMissingAPosition),
    };
}

}  // namespace cw::sim
