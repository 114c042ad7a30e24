#pragma once

#include <string>
#include <vector>

#include "app/sim/Autopilot.h"
#include "app/sim/LeagueReport.h"
#include "sim/SeasonStatistics.h"

namespace cw {
class GameScene;
}

namespace cw::sim {

// The league as a whole at the end of a season: how its matches were played and how its players
// and payrolls stand, so that a long career shows what drifts.
struct LeagueFigures {
    // Per team and regular-season match.
    double points = 0.0;
    double fieldGoalPercent = 0.0;
    double threesAttempted = 0.0;
    double threePercent = 0.0;
    double rebounds = 0.0;
    double assists = 0.0;
    double averageRating = 0.0;
    int lowestRating = 0;
    double averageAge = 0.0;
    int oldest = 0;
    int agedThirtyEightAndOver = 0;
    double averagePayroll = 0.0;
    // Under the realistic rules: the season's box-score figures and its leaders (per match, of
    // the players with half of the season), which the summary prints on a line of their own.
    bool realistic = false;
    SeasonAverages averages;
    float scoringLeader = 0.0f;
    float assistsLeader = 0.0f;
    float reboundsLeader = 0.0f;
    int scorersAt25 = 0;
    int fewestLeaderMatches = 0;
};

// One season of a career as the summary shows it.
struct SeasonReport {
    // The season number that was played; 0 is the first season of a game.
    int season = 0;
    std::string champion;
    bool userIsChampion = false;
    int wins = 0;
    int losses = 0;
    int seed = 0;
    // The user's payroll and the cap in force as the checklist judged them before the next
    // season started, and the roster then and once the contracts that ran out had ended.
    long long payroll = 0;
    long long salaryCap = 0;
    int roster = 0;
    int rosterAtNextSeason = 0;
    // The league's smallest roster at the start of the next season: computer-run teams fill
    // theirs only through the draft and trades.
    std::string smallestRosterTeam;
    int smallestRoster = 0;
    double averageRoster = 0.0;
    LeagueFigures league;
    // The league as outside checks read it: at the end of the regular season, and its rosters
    // once the next season has opened.
    LeagueReport report;
    LeagueReport nextSeason;
    AutopilotTally tally;
    int gemsLeft = 0;
    // What the checks after the season found.
    std::vector<std::string> faults;
    // A step the autopilot could not get past; the career cannot go on after one.
    std::string problem;
    double seconds = 0.0;

    bool Passed() const { return faults.empty() && problem.empty(); }
};

// A new game played season after season by the autopilot, with the checks after every season.
class Career {
public:
    explicit Career(GameScene& game);

    // The set-up screen's start control for the league already read: the user's team, the first
    // schedule and the start of the game. The headless run's wallet then gets `gems`.
    bool Start(int teamID, int gems);
    // A loaded game goes on from where it was saved; the headless run's wallet gets `gems`.
    void Continue(int gems);
    // The regular season, the playoffs and the off-season, up to the start of the next season.
    SeasonReport PlaySeason();

    Autopilot& Pilot() { return _autopilot; }

private:
    void TakeSeasonResult(SeasonReport& report);
    LeagueFigures TakeLeagueFigures() const;
    void TakeOffSeasonResult(SeasonReport& report);
    void TakeNextSeasonResult(SeasonReport& report);

    GameScene& _game;
    Autopilot _autopilot;
};

}  // namespace cw::sim
