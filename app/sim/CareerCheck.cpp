/*
 * Inspects the league and the playoff bracket and returns a line of text for each inconsistency.
 * CheckSeasonEnd runs the partial checks in turn, all appending to one fault list, so a fault in
 * one does not stop the others. The games counted per team while walking the matches are handed on
 * to the check of the win-loss records. The team list is read as the standings, so it must already
 * be in table order when the season-end check runs.
 */
#include "app/sim/CareerCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/Config.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace cw::sim {

namespace {

using Faults = std::vector<std::string>;

// League names may end in a carriage return; a terminal would jump back on one.
std::string Name(const std::string& text) {
    std::string name = text;
    std::erase(name, '\r');
    return name;
}

// An ID without a team falls back to its number, so a fault line can still be written about a
// match or series that names a missing team.
std::string TeamName(const LeagueSystem& league, int teamID) {
    // GetTeam logs a miss; a check that names a missing team has found a fault anyway.
    const TeamPtr team = league.GetTeam(teamID);
    return team ? Name(team->GetTeamName()) : fmt::format("team {}", teamID);
}

std::string MatchName(const LeagueSystem& league, const Match& match) {
    return fmt::format("match {} of week {} ({} v {})", match.GetMatchID(), match.GetWeek(),
                       TeamName(league, match.GetHomeTeamID()),
                       TeamName(league, match.GetAwayTeamID()));
}

void CheckPlayer(const Team& team, const Player& player, Faults& faults) {
    const std::string who = Name(player.GetFullName()) + " of " + Name(team.GetTeamName());
    if (player.GetTeamID() != team.GetTeamID()) {
        faults.push_back(fmt::format("{} believes he plays for team {}", who, player.GetTeamID()));
    }
    // HasContract is tested before the contract is read, and the else keeps it to one contract
    // fault per call. A contract with 1 year left passes, one with 0 is reported.
    if (!player.HasContract()) {
        faults.push_back(who + " has no contract");
    } else if (player.GetContract().GetYearsOnContract() <= 0) {
        faults.push_back(fmt::format("{} has a contract of {} years", who,
                                     player.GetContract().GetYearsOnContract()));
    }
}

// Counts every team's scheduled games and reports the matches that were not played or that
// ended level.
std::map<int, int> CheckSeasonMatches(const LeagueSystem& league, Faults& faults) {
    std::map<int, int> scheduled;
    for (const MatchPtr& match : league.GetMatches()) {
        // Games are counted before the test for having been played. A team with 82 scheduled
        // games, one of them unplayed, and a record of 50-31 therefore shows up twice: here for
        // the match, and in CheckRecords because 81 is not 82.
        ++scheduled[match->GetHomeTeamID()];
        ++scheduled[match->GetAwayTeamID()];
        if (!match->GetMatchStatus()) {
            faults.push_back(MatchName(league, *match) + " was never played");
            continue;
        }
        const auto [home, away] = match->GetScore();
        if (home == away) {
            faults.push_back(
                fmt::format("{} ended level, {} - {}", MatchName(league, *match), home, away));
        }
    }
    return scheduled;
}

void CheckRecords(const TeamList& teams, const std::map<int, int>& scheduled, int gamesPerTeam,
                  Faults& faults) {
    for (const TeamPtr& team : teams) {
        // A team without any match has no entry in the map and counts as 0 games, so it is
        // reported instead of passed over.
        const auto found = scheduled.find(team->GetTeamID());
        const int games = found == scheduled.end() ? 0 : found->second;
        const std::string name = Name(team->GetTeamName());
        if (games != gamesPerTeam) {
            faults.push_back(
                fmt::format("{} was scheduled {} games, not {}", name, games, gamesPerTeam));
        }
        const TeamSeason& record = team->GetCurrentSeasonStats();
        // The record is compared with the games actually scheduled, not with the configured
        // number, so a wrong schedule and a wrong record are reported separately.
        if (record.GetWins() + record.GetLosses() != games) {
            faults.push_back(fmt::format("{} has a record of {}-{} for {} scheduled games", name,
                                         record.GetWins(), record.GetLosses(), games));
        }
    }
}

// The percentage is computed here rather than asked of the record, so that a fault in the
// record's own arithmetic cannot hide a wrongly sorted table.
double WinShare(Team& team) {
    const TeamSeason& record = team.GetCurrentSeasonStats();
    const int games = record.GetWins() + record.GetLosses();
    // A team without games gets a share of 0 instead of a division by zero. The cast keeps the
    // division from being an integer one, which would turn 41 wins in 82 games into 0 rather than
    // 0.5.
    return games == 0 ? 0.0 : static_cast<double>(record.GetWins()) / games;
}

void CheckStandings(const TeamList& standings, Faults& faults) {
    std::set<int> seeds;
    for (size_t place = 0; place < standings.size(); ++place) {
        Team& team = *standings[place];
        seeds.insert(team.GetSeed());
        // Places count from 0 and seeds from 1, so the team at index 0 must have seed 1.
        if (team.GetSeed() != static_cast<int>(place) + 1) {
            faults.push_back(fmt::format("{} stands in place {} of the standings with seed {}",
                                         Name(team.GetTeamName()), place + 1, team.GetSeed()));
        }
        // Equal shares pass in either order, as this check does not judge tie-breaks. A 41-41 team
        // above a 50-32 team is a fault, since 0.5 is less than 0.61.
        if (place > 0 && WinShare(*standings[place - 1]) < WinShare(team)) {
            faults.push_back(fmt::format("The standings put {} above {}, who won a larger share",
                                         Name(standings[place - 1]->GetTeamName()),
                                         Name(team.GetTeamName())));
        }
    }
    const int count = static_cast<int>(standings.size());
    // As many different seeds as teams, with 1 the smallest and the count the largest, leaves no
    // room for a gap or a repeat. Among four teams, 1, 2, 2, 4 fails on size and 0, 1, 2, 3 on its
    // ends. The count test keeps an empty set from being dereferenced.
    if (static_cast<int>(seeds.size()) != count ||
        (count > 0 && (*seeds.begin() != 1 || *seeds.rbegin() != count))) {
        faults.push_back(fmt::format("The seeds are not 1 to {} once each", count));
    }
}

void CheckSeries(const LeagueSystem& league, const PlayoffMatchup& series, Faults& faults) {
    const std::string name =
        fmt::format("The series {} v {}", TeamName(league, series.GetHomeTeamID()),
                    TeamName(league, series.GetAwayTeamID()));
    if (series.GetSeriesWinner() == -1) {
        faults.push_back(name + " has no winner");
    }
    const auto [homeWins, awayWins] = series.GetSeriesScore();
    // The higher number of wins must be exactly the number needed. If that is 4, then 4 - 2
    // passes, while 3 - 2 and 5 - 1 are reported; a series broken off at 3 - 2 without a winner
    // gives two faults.
    if (std::max(homeWins, awayWins) != PlayoffMatchup::WinsNeeded()) {
        faults.push_back(fmt::format("{} ended {} - {}", name, homeWins, awayWins));
    }
    for (const MatchPtr& game : series.GetMatches()) {
        // An unplayed game is no fault here, unlike in the regular season: a series can be decided
        // before all its possible games are needed.
        if (!game->GetMatchStatus()) {
            continue;
        }
        const auto [home, away] = game->GetScore();
        if (home == away) {
            faults.push_back(fmt::format("A game of {} ended level, {} - {}", name, home, away));
        }
    }
}

void CheckBracket(LeagueSystem& league, const PlayoffSystem& playoffs, Faults& faults) {
    std::set<int> firstRoundSeeds;
    for (int round = 0; round < PlayoffSystem::kRoundCount; ++round) {
        const PlayoffRound* playoffRound = playoffs.GetRound(round);
        if (playoffRound == nullptr) {
            faults.push_back(fmt::format("The playoffs have no round {}", round + 1));
            // Going on after a missing round lets the remaining rounds still be checked.
            continue;
        }
        for (const PlayoffMatchupPtr& series : playoffRound->GetMatchups()) {
            // An empty slot is reported and skipped before anything is read from it. In the first
            // round its seeds are then missing from the set too, which can add the seeding fault
            // below.
            if (!series || series->IsPlaceholder()) {
                faults.push_back(fmt::format("Round {} has an empty slot", round + 1));
                continue;
            }
            CheckSeries(league, *series, faults);
            // Later rounds are made up of winners, so the full field of qualifiers can be expected
            // in the first round alone.
            if (round == 0) {
                firstRoundSeeds.insert(series->GetHomeTeamSeed());
                firstRoundSeeds.insert(series->GetAwayTeamSeed());
            }
        }
    }
    // A league smaller than the playoff field qualifies whole: with 10 teams and room for 16,
    // seeds 1 to 10 are expected.
    const int qualified =
        std::min<int>(PlayoffSystem::kPlayoffTeamCount, static_cast<int>(league.GetTeams().size()));
    // Both the number of different seeds and the highest one must match. With 16 qualifiers, seed
    // 17 in place of 16 still gives 16 entries, but the highest gives it away.
    if (static_cast<int>(firstRoundSeeds.size()) != qualified ||
        (qualified > 0 && *firstRoundSeeds.rbegin() != qualified)) {
        faults.push_back(fmt::format("The first round is not seeds 1 to {}", qualified));
    }
}

}  // namespace

Faults CareerCheck::CheckRosters(LeagueSystem& league) {
    Faults faults;
    // Keyed by the player object rather than by name, so two players who share a name are not
    // taken for one.
    std::map<const Player*, std::string> rosterOf;
    for (const TeamPtr& team : league.GetTeams()) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            if (!player) {
                faults.push_back(Name(team->GetTeamName()) + " has an empty roster place");
                continue;
            }
            // emplace leaves an existing entry alone, so held keeps naming the first roster the
            // player was found on. A player on three rosters gives two faults, both naming that
            // first team.
            const auto [held, first] = rosterOf.emplace(player.get(), team->GetTeamName());
            if (!first) {
                faults.push_back(fmt::format("{} is on the rosters of both {} and {}",
                                             Name(player->GetFullName()), Name(held->second),
                                             Name(team->GetTeamName())));
            }
            CheckPlayer(*team, *player, faults);
        }
    }
    return faults;
}

Faults CareerCheck::CheckSeasonEnd(LeagueSystem& league, const PlayoffSystem& playoffs,
                                   const Config& config) {
    // This list is the one the later checks append to, so roster faults come first in the result.
    Faults faults = CheckRosters(league);
    const std::map<int, int> scheduled = CheckSeasonMatches(league, faults);
    const TeamList& standings = league.GetTeams();
    CheckRecords(standings, scheduled, config.GamesPerTeamInRegularSeason, faults);
    CheckStandings(standings, faults);
    CheckBracket(league, playoffs, faults);
    return faults;
}

}  // namespace cw::sim
