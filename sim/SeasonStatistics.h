#pragma once

#include <vector>

#include "core/MatchSimulator.h"
#include "model/Fwd.h"
#include "model/StatKeys.h"

namespace cw {

class ScheduleGenerator;

// League-wide figures of one team in one match, averaged over a season.
struct SeasonAverages {
    int teamGames = 0;
    float points = 0.0f;
    float fieldGoalPercentage = 0.0f;
    float threePointAttempts = 0.0f;
    float threePointPercentage = 0.0f;
    float assists = 0.0f;
    float steals = 0.0f;
    float blocks = 0.0f;
    float rebounds = 0.0f;
    float fieldGoalAttempts = 0.0f;
    float freeThrowAttempts = 0.0f;
    float freeThrowPercentage = 0.0f;
    float turnovers = 0.0f;
    float personalFouls = 0.0f;
    // Of all rebounds, the share taken at the other team's basket.
    float offensiveReboundShare = 0.0f;
    // Field-goal attempts less offensive rebounds, plus turnovers and 0.44 of the free throws:
    // the usual estimate from a box score.
    float possessions = 0.0f;
    float homeWinPercentage = 0.0f;
    // The most minutes a game of any player with half of the matches played, and the fewest a
    // team's ninth man by minutes plays, both over the matches asked about.
    float mostMinutes = 0.0f;
    float fewestNinthManMinutes = 0.0f;
};

struct TeamStanding {
    TeamPtr team;
    int wins = 0;
    int losses = 0;
};

struct StatLeader {
    PlayerPtr player;
    int games = 0;
    float perGame = 0.0f;
};

// What a leader list ranks by.
enum class LeaderStat { Points, Assists, Rebounds };

// Plays and sums up a whole regular season: for tools, benchmarks and tests that look at the
// simulator's output as a season's box scores would.
class SeasonStatistics {
public:
    // Generates the schedule for `teams` (reordering the list), sorts it by week as the league
    // does and plays and books every match under the conditions (no favoured team unless they
    // name one); every match counts in the standings.
    static MatchList PlaySeason(TeamList& teams, ScheduleGenerator& generator,
                                MatchSimulator& simulator, const MatchConditions& conditions = {});

    // The per-team-and-match means over the played matches of `matches`, from the statistics the
    // players of `teams` were credited with in them.
    static SeasonAverages Averages(const TeamList& teams, const MatchList& matches);

    // The teams' current season records, most wins first (ties keep the list's order).
    static std::vector<TeamStanding> Standings(const TeamList& teams);

    // The `count` best per-match means of the current season among players with at least
    // `minimumGames` matches; ties keep the roster order.
    static std::vector<StatLeader> Leaders(const TeamList& teams, LeaderStat stat, int count,
                                           int minimumGames);
    // The same over the played matches of `matches` only (a league's regular season, say, when
    // the records also hold its playoffs).
    static std::vector<StatLeader> Leaders(const TeamList& teams, const MatchList& matches,
                                           LeaderStat stat, int count, int minimumGames);
};

}  // namespace cw
