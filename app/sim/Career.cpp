/*
 * Drives one league through whole seasons and condenses each into a SeasonReport. Start or
 * Continue readies the game and its gems, then every PlaySeason call lets the autopilot play and
 * reads the results between its steps. The order of those reads matters, because the off-season
 * work and the next season's start change the rosters, contracts and payrolls being measured. The
 * game scene is held by reference and shared with the autopilot, so it must outlive the Career.
 */
#include "app/sim/Career.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <unordered_set>

#include "app/sim/CareerCheck.h"
#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/Match.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw::sim {

namespace {

constexpr int kMaxFramesToStart = 100000;
constexpr const char* kAtNextSeason = "at the start of the next season: ";

// Reads the winner from the first matchup of the last round. Returns -1 when that round is absent,
// has no matchups or holds a null one, so callers must test the sign before looking up a team.
int ChampionID(const PlayoffSystem& playoffs) {
    const PlayoffRound* finalRound = playoffs.GetRound(PlayoffSystem::kRoundCount - 1);
    if (finalRound == nullptr || finalRound->GetMatchups().empty() ||
        !finalRound->GetMatchups().front()) {
        return -1;
    }
    return finalRound->GetMatchups().front()->GetSeriesWinner();
}

}  // namespace

Career::Career(GameScene& game) : _game(game), _autopilot(game) {}

bool Career::Start(int teamID, int gems) {
    GameManager& state = _game.Game();
    state.SetSelectedTeamID(teamID);
    _game.League().StartNewGame();
    state.StartGame();
    // Start-up work runs over several frames, so the game is stepped until it settles. If it is
    // still busy when the frame limit is reached, Start fails and the gems are not added.
    if (!_game.StepUntilIdle(kMaxFramesToStart)) {
        return false;
    }
    state.AddToGems(gems);
    return true;
}

void Career::Continue(int gems) {
    _game.Game().AddToGems(gems);
}

// Plays one season in stages and stops advancing at the first stage that fails. The failure's text
// goes into report.problem, and fields belonging to stages not reached keep their defaults.
SeasonReport Career::PlaySeason() {
    const auto started = std::chrono::steady_clock::now();
    SeasonReport report;
    report.season = _game.Game().GetCurrentSeason();
    // The tally accumulates across calls, so it is cleared here to make the report cover this
    // season alone.
    _autopilot.ResetTally();
    if (!_autopilot.PlayToOffSeason()) {
        report.problem = _autopilot.GetProblem();
    } else {
        // The season's figures and checks are taken before PrepareNextSeason, whose trades, draft
        // and signings would otherwise alter the rosters they describe.
        TakeSeasonResult(report);
        report.faults = CareerCheck::CheckSeasonEnd(
            _game.League(), _game.Playoffs(), _game.Context().Configuration().GetCurrentConfig());
        if (!_autopilot.PrepareNextSeason()) {
            report.problem = _autopilot.GetProblem();
        }
        // Taken even when the preparation failed, so the report still shows the payroll and roster
        // it stopped with. It has to precede StartNextSeason, after which expired contracts no
        // longer count.
        TakeOffSeasonResult(report);
        // The empty-problem test comes first so that a failed preparation never goes on to start
        // the next season, nor has its message overwritten.
        if (report.problem.empty() && !_autopilot.StartNextSeason()) {
            report.problem = _autopilot.GetProblem();
        }
        if (report.problem.empty()) {
            TakeNextSeasonResult(report);
            // Roster faults found now are appended to those from the season's end, and the prefix
            // tells the two sets apart.
            for (const std::string& fault : CareerCheck::CheckRosters(_game.League())) {
                report.faults.push_back(kAtNextSeason + fault);
            }
        }
    }
    report.tally = _autopilot.Tally();
    report.gemsLeft = _game.Game().GetGems();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    report.seconds = elapsed.count();
    return report;
}

void Career::TakeSeasonResult(SeasonReport& report) {
    const int championID = ChampionID(_game.Playoffs());
    // The lookup is skipped for a negative ID, leaving the champion's name empty.
    if (const TeamPtr champion = championID >= 0 ? _game.League().GetTeam(championID) : nullptr) {
        report.champion = champion->GetTeamName();
    }
    report.userIsChampion = championID == _game.Game().GetTeamID();
    if (const TeamPtr user = _autopilot.UserTeam()) {
        const TeamSeason& record = user->GetCurrentSeasonStats();
        report.wins = record.GetWins();
        report.losses = record.GetLosses();
        report.seed = user->GetSeed();
    }
    report.league = TakeLeagueFigures();
    report.report = TakeLeagueReport(_game);
}

// Makes one pass over the finished matches for points and their IDs, then one over the players for
// ratings, ages and box-score totals. Totals become averages only at the end, where empty
// denominators yield 0.
LeagueFigures Career::TakeLeagueFigures() const {
    LeagueFigures figures;
    LeagueSystem& league = _game.League();
    // IDs of the league's finished matches. Players' stat lines for any other match are skipped
    // below, so the shooting, rebound and assist totals cover the same matches as the points.
    std::unordered_set<int> seasonMatches;
    long long points = 0;
    for (const MatchPtr& match : league.GetMatches()) {
        if (match && match->GetMatchStatus()) {
            seasonMatches.insert(match->GetMatchID());
            points += match->GetScore().first + match->GetScore().second;
        }
    }
    // Each match is played by two teams: 10 matches with 2,000 points between them make 20 team
    // matches, or 100 points per team and match.
    const double teamMatches = 2.0 * static_cast<double>(seasonMatches.size());
    long long shots = 0;
    long long made = 0;
    long long threes = 0;
    long long threesMade = 0;
    long long rebounds = 0;
    long long assists = 0;
    long long ratings = 0;
    long long ages = 0;
    // Starts at the largest int so that the first player's rating replaces it; with no players it
    // is put back to 0 further down.
    figures.lowestRating = std::numeric_limits<int>::max();
    const PlayerList players = league.GetAllPlayers();
    for (const PlayerPtr& player : players) {
        ratings += player->GetRating();
        ages += player->GetAge();
        figures.lowestRating = std::min(figures.lowestRating, player->GetRating());
        figures.oldest = std::max(figures.oldest, player->GetAge());
        figures.agedThirtyEightAndOver += player->GetAge() >= 38 ? 1 : 0;
        const PlayerSeason* season = player->GetLatestSeason();
        // A player without a season still counts towards the rating and age figures above, but has
        // no match stats to add.
        if (season == nullptr) {
            continue;
        }
        for (const PlayerMatchStats& stats : season->GetMatchStats()) {
            if (!seasonMatches.contains(stats.GetMatchID())) {
                continue;
            }
            // Field goals include threes: 30 of 60 twos and 10 of 30 threes give 40 of 90, about
            // 44.4 percent.
            shots += stats.GetTotal(Stat::TwoPointersAttempted) +
                     stats.GetTotal(Stat::ThreePointersAttempted);
            made += stats.GetTotal(Stat::TwoPointersMade) + stats.GetTotal(Stat::ThreePointersMade);
            threes += stats.GetTotal(Stat::ThreePointersAttempted);
            threesMade += stats.GetTotal(Stat::ThreePointersMade);
            rebounds += stats.GetTotal(Stat::Rebounds);
            assists += stats.GetTotal(Stat::Assists);
        }
    }
    const auto perTeamMatch = [teamMatches](long long total) {
        return teamMatches > 0.0 ? static_cast<double>(total) / teamMatches : 0.0;
    };
    const auto percent = [](long long part, long long whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    figures.points = perTeamMatch(points);
    figures.fieldGoalPercent = percent(made, shots);
    figures.threesAttempted = perTeamMatch(threes);
    figures.threePercent = percent(threesMade, threes);
    figures.rebounds = perTeamMatch(rebounds);
    figures.assists = perTeamMatch(assists);
    if (!players.empty()) {
        const auto count = static_cast<double>(players.size());
        figures.averageRating = static_cast<double>(ratings) / count;
        figures.averageAge = static_cast<double>(ages) / count;
    } else {
        figures.lowestRating = 0;
    }
    // Under any other policy these fields keep their defaults, and the realistic flag tells
    // readers whether they were filled.
    if (_game.Context().Rules().Matches().Policy() == MatchPolicy::Realistic) {
        figures.realistic = true;
        const TeamList& teams = league.GetTeams();
        figures.averages = SeasonStatistics::Averages(teams, league.GetMatches());
        // Integer division rounds down, so a schedule of 82 games gives a minimum of 41, and one
        // of 83 does too.
        const int minimumGames =
            _game.Context().Configuration().GetCurrentConfig().GamesPerTeamInRegularSeason / 2;
        figures.fewestLeaderMatches = std::numeric_limits<int>::max();
        // Pairs each statistic with the address of the field its leader's value is written to, so
        // one loop fills all three.
        const std::pair<LeaderStat, float*> leaders[] = {
            {LeaderStat::Points, &figures.scoringLeader},
            {LeaderStat::Assists, &figures.assistsLeader},
            {LeaderStat::Rebounds, &figures.reboundsLeader}};
        for (const auto& [stat, value] : leaders) {
            const std::vector<StatLeader> best =
                SeasonStatistics::Leaders(teams, league.GetMatches(), stat, 1000, minimumGames);
            if (!best.empty()) {
                *value = best.front().perGame;
                figures.fewestLeaderMatches =
                    std::min(figures.fewestLeaderMatches, best.front().games);
            }
            if (stat == LeaderStat::Points) {
                for (const StatLeader& leader : best) {
                    figures.scorersAt25 += leader.perGame >= 25.0f ? 1 : 0;
                }
            }
        }
    }
    long long payroll = 0;
    for (const TeamPtr& team : league.GetTeams()) {
        payroll += team->GetTotalSalaryAmount();
    }
    if (!league.GetTeams().empty()) {
        figures.averagePayroll =
            static_cast<double>(payroll) / static_cast<double>(league.GetTeams().size());
    }
    return figures;
}

void Career::TakeOffSeasonResult(SeasonReport& report) {
    report.payroll = _autopilot.Payroll();
    report.salaryCap = _autopilot.SalaryCapInForce();
    if (const TeamPtr user = _autopilot.UserTeam()) {
        report.roster = static_cast<int>(user->GetPlayersFromTeam().size());
    }
}

// Must run after StartNextSeason has succeeded, since it reads the rosters as they stand once the
// new season is open.
void Career::TakeNextSeasonResult(SeasonReport& report) {
    report.nextSeason = TakeLeagueReport(_game);
    const TeamPtr user = _autopilot.UserTeam();
    report.rosterAtNextSeason = user ? static_cast<int>(user->GetPlayersFromTeam().size()) : 0;
    TeamPtr smallest;
    const TeamList& teams = _game.League().GetTeams();
    size_t players = 0;
    for (const TeamPtr& team : teams) {
        players += team->GetPlayersFromTeam().size();
        // The strict comparison keeps the first team on a tie: with rosters of 14, 12 and 12 the
        // second team is reported, and the average is 38 / 3, about 12.67.
        if (!smallest ||
            team->GetPlayersFromTeam().size() < smallest->GetPlayersFromTeam().size()) {
            smallest = team;
        }
    }
    // A smallest team exists only if the league has teams, which also keeps the division below
    // from having a zero divisor.
    if (smallest) {
        report.smallestRosterTeam = smallest->GetTeamName();
        report.smallestRoster = static_cast<int>(smallest->GetPlayersFromTeam().size());
        report.averageRoster = static_cast<double>(players) / static_cast<double>(teams.size());
    }
}

}  // namespace cw::sim
