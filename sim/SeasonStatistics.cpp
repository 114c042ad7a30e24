/*
 * Plays a season's schedule and reduces the results to league averages, a table of teams and lists
 * of leading players. PlaySeason changes the teams, their players and the matches, while the other
 * methods only read what has been booked there, so they have figures to show only after matches
 * were played. Averages and the longer Leaders take a match list and connect it to the players'
 * latest-season records by match ID. Standings and the shorter Leaders take no list and use the
 * season figures that teams and players keep themselves. No state is held between calls.
 */
#include "sim/SeasonStatistics.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include <fmt/format.h>

#include "core/MatchSimulator.h"
#include "core/ScheduleGenerator.h"
#include "engine/Log.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/Match.h"
#include "season/MatchBooking.h"

namespace cw {

namespace {

// Gives a fraction from 0 to 1 when part lies within whole, and 0 when nothing was attempted, so
// an empty season yields zeros instead of a division by zero. Callers multiply by 100 where they
// want a percentage.
float Share(long long part, long long whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// The switch has no default, so a compiler can warn when a new LeaderStat is not handled; the
// return after it covers values outside the enum. The Leaders overload that takes matches has a
// switch of its own, which must be extended along with this one.
float PerGame(const PlayerSeason& season, LeaderStat stat) {
    switch (stat) {
        case LeaderStat::Points:
            return season.GetAveragePoints();
        case LeaderStat::Assists:
            return season.GetAverageOfStat(Stat::Assists);
        case LeaderStat::Rebounds:
            return season.GetAverageOfStat(Stat::Rebounds);
    }
    return 0.0f;
}

}  // namespace

MatchList SeasonStatistics::PlaySeason(TeamList& teams, ScheduleGenerator& generator,
                                       MatchSimulator& simulator,
                                       const MatchConditions& conditions) {
    MatchList matches = generator.GenerateSchedule(teams);
    // A stable sort keeps the generator's order among matches of the same week, so the order of
    // play does not depend on the sort.
    std::stable_sort(matches.begin(), matches.end(), [](const MatchPtr& a, const MatchPtr& b) {
        return a->GetWeek() < b->GetWeek();
    });
    // Teams are searched for by ID because their place in the list says nothing about it, the
    // generator being free to reorder them. Null entries are skipped, and an unknown ID gives
    // null.
    const auto teamOf = [&teams](int teamID) -> Team* {
        const auto found = std::find_if(teams.begin(), teams.end(), [teamID](const TeamPtr& team) {
            return team && team->GetTeamID() == teamID;
        });
        return found != teams.end() ? found->get() : nullptr;
    };
    for (const MatchPtr& match : matches) {
        Team* home = teamOf(match->GetHomeTeamID());
        Team* away = teamOf(match->GetAwayTeamID());
        if (home == nullptr || away == nullptr) {
            engine::Log::Error(fmt::format(
                "Match {} cannot be played: a team is not in the season's list", match->GetMatchID()));
            // The match is passed over but stays in the returned list, so callers must go by its
            // status and not by the list's length.
            continue;
        }
        MatchBooking::PlayAndBook(simulator, *match, *home, *away, conditions,
                                  MatchBooking::Standings::Count);
    }
    return matches;
}

SeasonAverages SeasonStatistics::Averages(const TeamList& teams, const MatchList& matches) {
    // IDs of the played matches, used to pick out the player records that belong to the list.
    // Records of other matches drop out here.
    std::unordered_set<int> played;
    for (const MatchPtr& match : matches) {
        if (match->GetMatchStatus()) {
            played.insert(match->GetMatchID());
        }
    }
    std::array<long long, kStatCount> totals{};
    long long points = 0;
    for (const TeamPtr& team : teams) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            const PlayerSeason* season = player->GetLatestSeason();
            if (season == nullptr) {
                continue;
            }
            for (const PlayerMatchStats& record : season->GetMatchStats()) {
                if (!played.contains(record.GetMatchID())) {
                    continue;
                }
                for (int i = 0; i < kStatCount; ++i) {
                    totals[static_cast<size_t>(i)] += record.GetTotal(static_cast<Stat>(i));
                }
                points += record.GetPoints();
            }
        }
    }
    const auto total = [&totals](Stat stat) { return totals[static_cast<size_t>(stat)]; };
    SeasonAverages averages;
    // Each match is played by two teams, so 1230 played matches make 2460 team games.
    averages.teamGames = 2 * static_cast<int>(played.size());
    const auto perGame = [&averages](long long value) {
        return averages.teamGames > 0
                   ? static_cast<float>(value) / static_cast<float>(averages.teamGames)
                   : 0.0f;
    };
    averages.points = perGame(points);
    // Percentages divide summed makes by summed attempts instead of averaging per player: 1 of 1
    // and 4 of 9 give 5 of 10, so 50, not 72.2.
    averages.fieldGoalPercentage =
        100.0f * Share(total(Stat::TwoPointersMade) + total(Stat::ThreePointersMade),
                       total(Stat::TwoPointersAttempted) + total(Stat::ThreePointersAttempted));
    averages.threePointAttempts = perGame(total(Stat::ThreePointersAttempted));
    averages.threePointPercentage =
        100.0f * Share(total(Stat::ThreePointersMade), total(Stat::ThreePointersAttempted));
    averages.assists = perGame(total(Stat::Assists));
    averages.steals = perGame(total(Stat::Steals));
    averages.blocks = perGame(total(Stat::Blocks));
    averages.rebounds = perGame(total(Stat::Rebounds));
    const long long fieldGoalAttempts =
        total(Stat::TwoPointersAttempted) + total(Stat::ThreePointersAttempted);
    averages.fieldGoalAttempts = perGame(fieldGoalAttempts);
    averages.freeThrowAttempts = perGame(total(Stat::FreeThrowsAttempted));
    averages.freeThrowPercentage =
        100.0f * Share(total(Stat::FreeThrowsMade), total(Stat::FreeThrowsAttempted));
    averages.turnovers = perGame(total(Stat::Turnovers));
    averages.personalFouls = perGame(total(Stat::PersonalFouls));
    // Left as a fraction from 0 to 1, unlike the percentages around it.
    averages.offensiveReboundShare = Share(total(Stat::OffensiveRebounds), total(Stat::Rebounds));
    // The free-throw term is added outside perGame because freeThrowAttempts is already a mean,
    // which is why it must be set first. With 88 attempts, 10 offensive rebounds, 14 turnovers and
    // 25 free throws a game this gives 92 + 11 = 103.
    averages.possessions =
        perGame(fieldGoalAttempts - total(Stat::OffensiveRebounds) + total(Stat::Turnovers)) +
        0.44f * averages.freeThrowAttempts;
    int homeWins = 0;
    for (const MatchPtr& match : matches) {
        if (match->GetMatchStatus()) {
            const auto [home, away] = match->GetScore();
            homeWins += home > away ? 1 : 0;
        }
    }
    averages.homeWinPercentage = 100.0f * Share(homeWins, static_cast<long long>(played.size()));
    // Negative means that no team with nine listed players has been seen yet; it becomes 0 at the
    // end if none turns up.
    float fewestNinth = -1.0f;
    const int teamCount = std::max<int>(1, static_cast<int>(teams.size()));
    for (const TeamPtr& team : teams) {
        std::vector<float> minutes;
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            const PlayerSeason* season = player->GetLatestSeason();
            if (season == nullptr) {
                continue;
            }
            // Only the matches asked about: a season's records also hold its playoffs.
            int games = 0;
            long long minutesPlayed = 0;
            for (const PlayerMatchStats& record : season->GetMatchStats()) {
                if (played.contains(record.GetMatchID())) {
                    ++games;
                    minutesPlayed += record.GetTotal(Stat::Minutes);
                }
            }
            // Minutes per team match, so that a player who sat out counts with his absences.
            minutes.push_back(static_cast<float>(minutesPlayed) /
                              static_cast<float>(std::max(1, averages.teamGames / teamCount)));
            // Tests for half of a team's matches without a division that would round. With 30
            // teams and 2460 team games, 41 games pass (41 * 2 * 30 = 2460) and 40 do not. The
            // test for games above 0 also guards the division below, which here is by the player's
            // own games.
            if (games > 0 && games * 2 * teamCount >= averages.teamGames) {
                averages.mostMinutes =
                    std::max(averages.mostMinutes,
                             static_cast<float>(minutesPlayed) / static_cast<float>(games));
            }
        }
        std::sort(minutes.begin(), minutes.end(), std::greater<>());
        // After the descending sort, index 8 is the ninth man. Teams with fewer than nine entries
        // are left out, not counted as 0.
        if (minutes.size() >= 9 && (fewestNinth < 0.0f || minutes[8] < fewestNinth)) {
            fewestNinth = minutes[8];
        }
    }
    averages.fewestNinthManMinutes = std::max(fewestNinth, 0.0f);
    return averages;
}

std::vector<TeamStanding> SeasonStatistics::Standings(const TeamList& teams) {
    std::vector<TeamStanding> standings;
    for (const TeamPtr& team : teams) {
        const auto [wins, losses] = team->GetCurrentSeasonStats().GetRecord();
        standings.push_back({team, wins, losses});
    }
    // Ranks by wins alone, so 10-5 stands above 9-0 when teams have played unequal numbers of
    // matches.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const TeamStanding& a, const TeamStanding& b) { return a.wins > b.wins; });
    return standings;
}

std::vector<StatLeader> SeasonStatistics::Leaders(const TeamList& teams, LeaderStat stat, int count,
                                                  int minimumGames) {
    std::vector<StatLeader> leaders;
    for (const TeamPtr& team : teams) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            const PlayerSeason* season = player->GetLatestSeason();
            // With minimumGames at 0 this also admits a player whose match count is 0, which the
            // overload below never does.
            if (season != nullptr && season->GetMatchCount() >= minimumGames) {
                leaders.push_back({player, season->GetMatchCount(), PerGame(*season, stat)});
            }
        }
    }
    std::stable_sort(leaders.begin(), leaders.end(), [](const StatLeader& a, const StatLeader& b) {
        return a.perGame > b.perGame;
    });
    // A negative count is raised to 0 before the cast, since -1 as size_t would be huge and keep
    // the whole list. The list is only ever shortened.
    if (leaders.size() > static_cast<size_t>(std::max(count, 0))) {
        leaders.resize(static_cast<size_t>(std::max(count, 0)));
    }
    return leaders;
}

// Works out each mean from the single match records, as the season's own averages would include
// matches outside the list. A player with 50 points in two listed matches gets 25, whatever he
// scored elsewhere.
std::vector<StatLeader> SeasonStatistics::Leaders(const TeamList& teams, const MatchList& matches,
                                                  LeaderStat stat, int count, int minimumGames) {
    std::unordered_set<int> played;
    for (const MatchPtr& match : matches) {
        if (match->GetMatchStatus()) {
            played.insert(match->GetMatchID());
        }
    }
    std::vector<StatLeader> leaders;
    for (const TeamPtr& team : teams) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            const PlayerSeason* season = player->GetLatestSeason();
            if (season == nullptr) {
                continue;
            }
            int games = 0;
            long long sum = 0;
            for (const PlayerMatchStats& record : season->GetMatchStats()) {
                if (!played.contains(record.GetMatchID())) {
                    continue;
                }
                ++games;
                switch (stat) {
                    case LeaderStat::Points:
                        sum += record.GetPoints();
                        break;
                    case LeaderStat::Assists:
                        sum += record.GetTotal(Stat::Assists);
                        break;
                    case LeaderStat::Rebounds:
                        sum += record.GetTotal(Stat::Rebounds);
                        break;
                }
            }
            // Games must be above 0 even if minimumGames is 0 or less, because the sum is divided
            // by them. The minimum counts listed matches only.
            if (games > 0 && games >= minimumGames) {
                leaders.push_back(
                    {player, games, static_cast<float>(sum) / static_cast<float>(games)});
            }
        }
    }
    std::stable_sort(leaders.begin(), leaders.end(), [](const StatLeader& a, const StatLeader& b) {
        return a.perGame > b.perGame;
    });
    if (leaders.size() > static_cast<size_t>(std::max(count, 0))) {
        leaders.resize(static_cast<size_t>(std::max(count, 0)));
    }
    return leaders;
}

}  // namespace cw
