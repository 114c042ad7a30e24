/*
 * Builds two tables, the user's team's season and one week's league results, from the chronicle's
 * played matches and the league's list of matches to come. SetSeason and SetWeek only store a
 * choice; Refresh checks it against what exists, rebuilds all the lists and raises OnChanged. The
 * constructor reads nothing from the context, so the getters have no content until the first
 * Refresh.
 */
#include "ui/ScheduleModel.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

constexpr const char* kRoundNames[] = {"First round", "Second round", "Semi-final", "Final"};

// A round from 0 to 3 marks a playoff match and picks its name, so round 2 reads "Semi-final".
// Regular season matches carry a negative round and show their week.
std::string WeekText(const ArchivedMatch& match) {
    if (match.round >= 0 && match.round < 4) {
        return kRoundNames[match.round];
    }
    return fmt::format("Week {0}", match.week);
}

}  // namespace

// The season is chosen at the first refresh: a screen builds its model before the systems exist.
ScheduleModel::ScheduleModel(GameContext& context) : _context(context), _season(-1) {}

std::string ScheduleModel::TeamName(int teamID) const {
    const TeamPtr team = _context.League().GetTeam(teamID);
    return team ? team->GetTeamName() : std::string("-");
}

void ScheduleModel::SetSeason(int season) {
    _season = season;
    // Dropping the week makes Refresh choose the latest played week of the new season instead of
    // carrying over the old number.
    _week = -1;
    Refresh();
}

void ScheduleModel::SetWeek(int week) {
    _week = week;
    Refresh();
}

void ScheduleModel::Refresh() {
    // The season under way comes first, then the finished ones from the chronicle's last entry
    // backwards. The test in the loop keeps the current season from being listed twice.
    _seasons = {_context.Season()};
    const auto& finished = _context.Chronicle().GetSeasons();
    for (auto entry = finished.rbegin(); entry != finished.rend(); ++entry) {
        if (entry->Season != _context.Season() && entry->Complete) {
            _seasons.push_back(entry->Season);
        }
    }
    // A season that is not in the list, such as the constructor's -1, falls back to the one under
    // way.
    if (std::find(_seasons.begin(), _seasons.end(), _season) == _seasons.end()) {
        _season = _context.Season();
    }
    const int userTeamID = _context.Game().GetTeamID();
    const std::vector<ArchivedMatch> played = _context.Chronicle().MatchesOf(_season);

    _user = StoryTable{};
    _user.columns = {"Week", "Opponent", "Result", "Record"};
    int wins = 0;
    int losses = 0;
    for (const ArchivedMatch& match : played) {
        if (match.homeTeamID != userTeamID && match.awayTeamID != userTeamID) {
            continue;
        }
        const bool home = match.homeTeamID == userTeamID;
        const int scored = home ? match.homePoints : match.awayPoints;
        const int against = home ? match.awayPoints : match.homePoints;
        const bool won = scored >= against;
        // Playoff matches leave the record alone, so their rows repeat the wins and losses counted
        // so far.
        if (match.round < 0) {
            (won ? wins : losses) += 1;
        }
        StoryRow row;
        row.matchID = match.matchID;
        row.teamID = home ? match.awayTeamID : match.homeTeamID;
        row.cells = {WeekText(match), (home ? "vs " : "@ ") + TeamName(row.teamID),
                     fmt::format("{0} {1}-{2}", won ? "W" : "L", scored, against),
                     fmt::format("{0}-{1}", wins, losses)};
        // One number for each cell, in column order. Playoff round 1 becomes 1001, which places it
        // after the regular weeks; a 104-99 win gives a margin of 5; the record is represented by
        // its wins. kText stands where a cell has no number.
        row.values = {static_cast<double>(match.round < 0 ? match.week : 1000 + match.round),
                      StoryTable::kText, static_cast<double>(scored - against),
                      static_cast<double>(wins)};
        row.marked = won;
        _user.rows.push_back(std::move(row));
    }
    if (_season == _context.Season()) {
        // The matches to come: the regular season's list holds them all from its first week.
        for (const MatchPtr& match : _context.League().GetMatches()) {
            // Matches with a result already came from the chronicle above, so taking them here
            // would list them twice.
            if (!match || match->GetMatchStatus() || !match->IsMyTeamMatch(userTeamID)) {
                continue;
            }
            const bool home = match->IsHomeTeam(userTeamID);
            StoryRow row;
            row.teamID = home ? match->GetAwayTeamID() : match->GetHomeTeamID();
            row.cells = {fmt::format("Week {0}", match->GetWeek()),
                         (home ? "vs " : "@ ") + TeamName(row.teamID), "-", "-"};
            row.values = {static_cast<double>(match->GetWeek()), StoryTable::kText,
                          StoryTable::kText, StoryTable::kText};
            _user.rows.push_back(std::move(row));
        }
    }
    _summary = fmt::format("{0}: {1}-{2}", TeamName(userTeamID), wins, losses);

    _weeks.clear();
    for (const ArchivedMatch& match : played) {
        if (match.round < 0 && std::find(_weeks.begin(), _weeks.end(), match.week) == _weeks.end()) {
            _weeks.push_back(match.week);
        }
    }
    // The order matters beyond display: the fallback below takes the last entry as the latest
    // week.
    std::sort(_weeks.begin(), _weeks.end());
    // A week without played matches in this season is replaced by the latest one, or by -1 when
    // nothing has been played, which leaves the results table empty.
    if (std::find(_weeks.begin(), _weeks.end(), _week) == _weeks.end()) {
        _week = _weeks.empty() ? -1 : _weeks.back();
    }
    _week_results = StoryTable{};
    _week_results.columns = {"Match", "Score"};
    for (const ArchivedMatch& match : played) {
        if (match.round >= 0 || match.week != _week) {
            continue;
        }
        StoryRow row;
        row.matchID = match.matchID;
        // The away side comes first in both cells, so each score lines up with its team's name.
        row.cells = {TeamName(match.awayTeamID) + " @ " + TeamName(match.homeTeamID),
                     fmt::format("{0}-{1}", match.awayPoints, match.homePoints)};
        // The score's number is the total of both teams: 104-99 gives 203.
        row.values = {StoryTable::kText, static_cast<double>(match.awayPoints + match.homePoints)};
        row.marked = match.homeTeamID == userTeamID || match.awayTeamID == userTeamID;
        _week_results.rows.push_back(std::move(row));
    }
    OnChanged.Raise();
}

// Expects a row from the tables as last refreshed: the reference pairs the row's match with the
// season chosen now, as the row itself holds no season.
void ScheduleModel::PressMatch(const StoryRow& row) const {
    if (row.matchID >= 0) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::BoxScore,
                                        MatchRef{_season, row.matchID});
    }
}

}  // namespace cw
