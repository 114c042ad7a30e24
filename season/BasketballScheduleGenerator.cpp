/*
 * Pairs teams into the matches of a season, one week per match. GenerateSchedule resets each
 * team's matchdays, then goes through the teams and fills up their missing games: it picks the
 * candidate with the fewest matchdays so far, finds the earliest week free for both, draws the
 * home side and marks the week taken for the two teams. The teams themselves hold the counts and
 * free weeks, so a booking made for one changes what is possible for later ones. A repetition that
 * finds no opponent or no shared week adds no match.
 */
#include "season/BasketballScheduleGenerator.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Extensions.h"
#include "model/Team.h"
#include "season/Match.h"

namespace cw {

namespace {

TeamPtr FindTeam(const TeamList& teams, int teamID) {
    for (const TeamPtr& team : teams) {
        if (team->GetTeamID() == teamID) {
            return team;
        }
    }
    return nullptr;
}

}  // namespace

MatchList BasketballScheduleGenerator::GenerateSchedule(TeamList& teams) {
    MatchList matches;
    engine::Log::Info(fmt::format("Teams in league: {0}", teams.size()));
    for (const TeamPtr& team : teams) {
        team->InitializeAvailableMatchdays();
    }
    TeamList teamsToPlay = Extensions::Shuffle(teams);
    const int gamesPerTeam = GamesPerTeam();
    // Each match serves two teams, hence the half: 30 teams with 82 games need 1,230 places, plus
    // one. The max keeps a negative setting from turning into a huge unsigned size.
    matches.reserve(static_cast<size_t>(std::max(gamesPerTeam, 0)) * teams.size() / 2 + 1);
    for (const TeamPtr& team : teams) {
        teamsToPlay = UpdatePossibleOpponents(teamsToPlay);
        // The count is taken once: each repetition below adds a match to this team.
        const int repetitions = gamesPerTeam - team->GetMatchdayCount();
        for (int i = 0; i < repetitions; ++i) {
            if (teamsToPlay.size() < 2) {
                continue;
            }
            TeamList possibleOpponents;
            possibleOpponents.reserve(teamsToPlay.size());
            std::copy_if(teamsToPlay.begin(), teamsToPlay.end(),
                         std::back_inserter(possibleOpponents),
                         [&team](const TeamPtr& candidate) { return candidate != team; });
            // The opponent is one of the teams being scheduled; they are the league's teams.
            const TeamPtr opponent = FindTeam(
                possibleOpponents, GetRandomOpponent(team->GetTeamID(), possibleOpponents));
            if (!opponent) {
                continue;
            }
            const int week = FindFreeMatchday(*team, *opponent);
            // 0 means no shared week, so real weeks have to be numbered from 1.
            if (week == 0) {
                engine::Log::Warning(fmt::format("{} and {} share no free week",
                                                 team->GetTeamName(), opponent->GetTeamName()));
                continue;
            }
            const bool teamAtHome = GetHomeOrAway();
            // Taken only once the pairing and week are settled, so an attempt that fails uses up
            // no ID.
            const int matchID = NextMatchID();
            matches.push_back(teamAtHome
                                  ? std::make_shared<Match>(matchID, week, team->GetTeamID(),
                                                            opponent->GetTeamID())
                                  : std::make_shared<Match>(matchID, week, opponent->GetTeamID(),
                                                            team->GetTeamID()));
            team->AddMatchdayAsTaken(week);
            opponent->AddMatchdayAsTaken(week);
            // Has to come after both bookings, because it judges the opponent by its new matchday
            // count.
            UpdatePossibleOpponents(teamsToPlay, opponent);
        }
    }
    return matches;
}

TeamList BasketballScheduleGenerator::UpdatePossibleOpponents(const TeamList& teamsToPlay) {
    TeamList withFreeWeeks;
    withFreeWeeks.reserve(teamsToPlay.size());
    std::copy_if(teamsToPlay.begin(), teamsToPlay.end(), std::back_inserter(withFreeWeeks),
                 [](const TeamPtr& team) { return !team->GetAvailableMatchdays().empty(); });
    return withFreeWeeks;
}

TeamList& BasketballScheduleGenerator::UpdatePossibleOpponents(TeamList& teamsToPlay,
                                                               const TeamPtr& toCheck) {
    // Teams are compared by pointer, and one that is not in the list changes nothing. Erasing
    // keeps the order of the others, on which ties between opponents depend.
    const auto found = std::find(teamsToPlay.begin(), teamsToPlay.end(), toCheck);
    if (found != teamsToPlay.end() && toCheck->GetMatchdayCount() >= GamesPerTeam()) {
        teamsToPlay.erase(found);
    }
    return teamsToPlay;
}

// No random draw takes place: the same list and counts give the same team. With counts 3, 1 and 1
// the second is chosen. `teamID` serves only the warning.
int BasketballScheduleGenerator::GetRandomOpponent(int teamID, const TeamList& possibleOpponents) {
    // The first entry of a stable sort by matchday count, fewest first, is the first entry with
    // the smallest count.
    const auto fewest = std::min_element(possibleOpponents.begin(), possibleOpponents.end(),
                                         [](const TeamPtr& a, const TeamPtr& b) {
                                             return a->GetMatchdayCount() < b->GetMatchdayCount();
                                         });
    if (fewest == possibleOpponents.end()) {
        engine::Log::Warning(fmt::format("No opponent left for team {}", teamID));
        return -1;
    }
    return (*fewest)->GetTeamID();
}

int BasketballScheduleGenerator::FindFreeMatchday(const Team& team, const Team& opponent) {
    // Both lists of free weeks are kept in ascending order, so one pass over both finds the
    // earliest week they share.
    const std::vector<int>& ours = team.GetAvailableMatchdays();
    const std::vector<int>& theirs = opponent.GetAvailableMatchdays();
    auto other = theirs.begin();
    for (int week : ours) {
        // The search goes on from where it stopped, since the weeks passed over are smaller than
        // any still to come. With 2, 5, 9 against 1, 5, 8, week 2 moves `other` to 5 and week 5
        // matches.
        other = std::lower_bound(other, theirs.end(), week);
        if (other == theirs.end()) {
            break;
        }
        if (*other == week) {
            return week;
        }
    }
    return 0;
}

bool BasketballScheduleGenerator::GetHomeOrAway() {
    return engine::Random::Value() > 0.5f;
}

int BasketballScheduleGenerator::GamesPerTeam() {
    return ConfigManager::Current().GamesPerTeamInRegularSeason;
}

int BasketballScheduleGenerator::NextMatchID() {
    if (GameManager::Instance != nullptr) {
        return GameManager::Instance->GetNextMatchID();
    }
    // Without a game state (tools and tests that build no scene) the IDs still have to be
    // unique, so they come from a counter of this process.
    static int localMatchID = 0;
    // The first ID is 0, and the counter is not reset between schedules, so a second schedule
    // carries on from the first.
    return localMatchID++;
}

}  // namespace cw
