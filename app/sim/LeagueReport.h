#pragma once

#include <string>
#include <vector>

namespace cw {
class GameScene;
}

namespace cw::sim {

// The figures an outside check reads of a league: how its best players' seasons look, how the
// minutes and the payrolls are spread, how the players develop and whether every team can
// field every position. `courtwise-sim play --seasons N` prints one per season (taken at the end
// of the regular season, the rosters at the next season's start), `courtwise-sim report FILE`
// one for a saved league.
struct LeagueReport {
    // Per game, in the current season's records of players with at least one match.
    double topScorer = 0.0;
    double topRebounder = 0.0;
    double topPasser = 0.0;
    double mostMinutes = 0.0;
    // Of the rostered players, the share with a match in the season, in percent.
    double sharePlayed = 0.0;
    // The teams' mean payroll and the configured cap.
    double meanPayroll = 0.0;
    long long salaryCap = 0;
    // Of the rostered players, the share whose rating is above the one he started the season
    // with, in percent.
    double shareRose = 0.0;
    double meanRating = 0.0;
    int lowestSkill = 0;
    double meanAge = 0.0;
    int oldest = 0;
    int smallestRoster = 0;
    int largestRoster = 0;
    // Teams without a player of some position.
    int teamsMissingAPosition = 0;
    int players = 0;
    // Unattached players waiting for a team.
    int unattached = 0;
    // The players the latest season of the history lists as retired, and the youngest of them
    // (0 when nobody retired).
    int retired = 0;
    int youngestRetired = 0;
    std::string rules;
};

LeagueReport TakeLeagueReport(GameScene& game);
// The report's lines, each starting with two blanks; stable, so that scripts can read them.
std::vector<std::string> LeagueReportLines(const LeagueReport& report);

}  // namespace cw::sim
