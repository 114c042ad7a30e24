/*
 * Builds the rows of a sortable player or team table for one season, and separate leader lists for
 * each stat. Each setter stores its choice and calls Refresh, which rebuilds the season list and
 * the table, sorts it and raises OnChanged. A row's cells hold the shown texts and its values the
 * sort keys, so both are filled in step, one entry per column in the order of the titles. The
 * constructor reads nothing from the context, so the season and the table mean something only
 * after a first Refresh.
 */
#include "ui/StatTableModel.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// Reads without a bounds check, so totals must reach the StatIndex of each stat asked for.
int Sum(const std::vector<int>& totals, const std::vector<Stat>& stats) {
    int sum = 0;
    for (const Stat stat : stats) {
        sum += totals[static_cast<size_t>(StatIndex(stat))];
    }
    return sum;
}

// Lays the season's totals out by stat number, the layout Sum reads, so that a column made of
// several counters can be added up.
std::vector<int> TotalsOf(const PlayerSeason& season) {
    std::vector<int> totals(kStatCount, 0);
    for (int stat = 0; stat < kStatCount; ++stat) {
        totals[static_cast<size_t>(stat)] = season.GetSeasonTotal(static_cast<Stat>(stat));
    }
    return totals;
}

}  // namespace

const std::vector<StatTableModel::Column>& StatTableModel::StatColumns() {
    // The order here fixes the order of the stat cells, values and titles in both tables and of
    // the leader lists. PTS is the sum of the counters in kPointStats; Refresh relies on it being
    // the second entry when it picks the default sort column.
    static const std::vector<Column> columns = {
        {"MIN", {Stat::Minutes}},
        {"PTS", {kPointStats.begin(), kPointStats.end()}},
        {"REB", {Stat::Rebounds}},
        {"AST", {Stat::Assists}},
        {"STL", {Stat::Steals}},
        {"BLK", {Stat::Blocks}},
        {"2PM", {Stat::TwoPointersMade}},
        {"2PA", {Stat::TwoPointersAttempted}},
        {"3PM", {Stat::ThreePointersMade}},
        {"3PA", {Stat::ThreePointersAttempted}},
        {"FTM", {Stat::FreeThrowsMade}},
        {"FTA", {Stat::FreeThrowsAttempted}},
    };
    return columns;
}

// The season is chosen at the first refresh: a screen builds its model before the systems exist.
StatTableModel::StatTableModel(GameContext& context) : _context(context) { _season = -1; }

std::string StatTableModel::TeamName(int teamID) const {
    // A negative ID stands for no team and is not looked up; it and an ID the league does not find
    // both read as a dash.
    const TeamPtr team = teamID >= 0 ? _context.League().GetTeam(teamID) : nullptr;
    return team ? team->GetTeamName() : std::string("-");
}

void StatTableModel::SetSeason(int season) {
    _season = season;
    Refresh();
}
void StatTableModel::SetSubject(Subject subject) {
    _subject = subject;
    // The two tables number their columns differently: index 4 is MIN for players but OPP for
    // teams. A kept index would sort the new table by an unrelated column, so Refresh is made to
    // choose its default again.
    _table.sortColumn = -1;
    Refresh();
}
void StatTableModel::SetMode(Mode mode) {
    _mode = mode;
    Refresh();
}
void StatTableModel::SetPosition(std::string position) {
    _position = std::move(position);
    Refresh();
}
void StatTableModel::SetTeamFilter(int teamID) {
    _teamID = teamID;
    Refresh();
}

void StatTableModel::PressSort(int column) {
    const bool same = column == _table.sortColumn;
    // Text columns are 0 to 2 for players and only 0 for teams. A first press on index 2 therefore
    // sorts Pos from A to Z, but W from the highest down.
    const bool text = column < kGamesColumn && (_subject == Subject::Players || column == 0);
    // Sorts the present rows in place without reading the league again; rows that tie keep the
    // order of the sort before.
    _table.SortBy(column, same ? !_table.descending : !text);
    OnChanged.Raise();
}

// The row is an index into the table as it is sorted now, so an index taken before a sort or
// refresh may open something else.
void StatTableModel::PressRow(size_t row) const {
    if (row >= _table.rows.size()) {
        return;
    }
    const StoryRow& shown = _table.rows[row];
    // Player rows carry a team ID too, so the player has to be tested first or a press would open
    // the team.
    if (shown.player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, shown.player);
    } else if (const TeamPtr team = _context.League().GetTeam(shown.teamID)) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamHistory, team);
    }
}

void StatTableModel::Refresh() {
    _seasons.clear();
    _seasons.push_back(_context.Season());
    const auto& finished = _context.Chronicle().GetSeasons();
    for (auto entry = finished.rbegin(); entry != finished.rend(); ++entry) {
        // The season under way is already at the front; skipping its chronicle entry keeps it from
        // being listed twice.
        if (entry->Season != _context.Season()) {
            _seasons.push_back(entry->Season);
        }
    }
    // A season that is not in the list, such as the -1 set by the constructor, falls back to the
    // one under way.
    if (std::find(_seasons.begin(), _seasons.end(), _season) == _seasons.end()) {
        _season = _context.Season();
    }
    // The user's sort is saved here because the fresh table below starts with no sort column.
    const int sortColumn = _table.sortColumn;
    const bool descending = _table.descending;
    _table = StoryTable{};
    if (_subject == Subject::Players) {
        BuildPlayers();
    } else {
        BuildTeams();
    }
    // Points, highest first, until the user picks a column.
    const int pointsColumn = (_subject == Subject::Players ? kFirstStatColumn : 5) + 1;
    // PTS stands one after the first stat column: 4 + 1 = 5 for players, 5 + 1 = 6 for teams.
    // SortBy stores the column, so later refreshes keep it like a user's choice.
    _table.SortBy(sortColumn >= 0 ? sortColumn : pointsColumn, sortColumn >= 0 ? descending : true);
    OnChanged.Raise();
}

void StatTableModel::BuildPlayers() {
    _table.columns = {"Player", "Team", "Pos", "G"};
    for (const Column& column : StatColumns()) {
        _table.columns.push_back(column.title);
    }
    const int userTeamID = _context.Game().GetTeamID();
    for (const PlayerPtr& player : _context.League().GetAllPlayers()) {
        const PlayerSeason* season = LeagueChronicle::SeasonOf(*player, _season);
        if (season == nullptr) {
            continue;
        }
        // The team is the one in the chosen season's record, while the position is read from the
        // player and not from that season.
        if ((!_position.empty() && player->GetPosition() != _position) ||
            (_teamID >= 0 && season->GetTeamID() != _teamID)) {
            continue;
        }
        StoryRow row;
        row.player = player;
        row.teamID = season->GetTeamID();
        row.marked = row.teamID == userTeamID;
        const int games = season->GetMatchCount();
        row.cells = {player->GetFullName(), TeamName(row.teamID), player->GetPosition(),
                     std::to_string(games)};
        // The NaN marks make SortBy compare these three columns by their cell texts.
        row.values = {StoryTable::kText, StoryTable::kText, StoryTable::kText,
                      static_cast<double>(games)};
        const std::vector<int> totals = TotalsOf(*season);
        for (const Column& column : StatColumns()) {
            const int sum = Sum(totals, column.stats);
            if (_mode == Mode::Totals) {
                row.values.push_back(sum);
                row.cells.push_back(std::to_string(sum));
            } else {
                // The same single-precision mean as the season record's own averages.
                const float mean = season->GetAverageOfStat(std::span<const Stat>(column.stats));
                // The sort value stays unrounded: means of 12.34 and 12.31 both show as 12.3 but
                // still sort apart.
                row.values.push_back(mean);
                row.cells.push_back(OneDecimalText(mean));
            }
        }
        _table.rows.push_back(std::move(row));
    }
}

void StatTableModel::BuildTeams() {
    _table.columns = {"Team", "G", "W", "L", "OPP"};
    for (const Column& column : StatColumns()) {
        _table.columns.push_back(column.title);
    }
    std::vector<TeamSeasonLine> lines;
    const ChronicleSeason* entry = _context.Chronicle().FindSeason(_season);
    // A complete season already has its team lines stored. Otherwise they are worked out from the
    // players' records and the season's matches, with the team IDs given in the order of the
    // standings.
    if (entry != nullptr && entry->Complete) {
        lines = entry->Teams;
    } else {
        std::vector<int> teamIDs;
        for (const TeamPtr& team : _context.League().Standings()) {
            teamIDs.push_back(team->GetTeamID());
        }
        lines = LeagueChronicle::BuildTeamLines(_season, _context.League().GetAllPlayers(),
                                                _context.Chronicle().MatchesOf(_season), teamIDs);
    }
    const int userTeamID = _context.Game().GetTeamID();
    for (const TeamSeasonLine& line : lines) {
        if (_teamID >= 0 && line.TeamID != _teamID) {
            continue;
        }
        StoryRow row;
        row.teamID = line.TeamID;
        row.marked = line.TeamID == userTeamID;
        const double games = std::max(1, line.Games);
        // Appends one value and its cell together. A total of 2200 over 20 games gives 110.0 per
        // game, and a team without games gets 0. Call it only after the cells and values are
        // assigned below, since those assignments replace whatever the row held.
        const auto figure = [&](double total) {
            const double shown = _mode == Mode::Totals ? total : (line.Games > 0 ? total / games : 0.0);
            row.values.push_back(shown);
            row.cells.push_back(_mode == Mode::Totals ? fmt::format("{0:.0f}", shown) : OneDecimalText(shown));
        };
        row.cells = {TeamName(line.TeamID), std::to_string(line.Games), std::to_string(line.Wins),
                     std::to_string(line.Losses)};
        row.values = {StoryTable::kText, static_cast<double>(line.Games),
                      static_cast<double>(line.Wins), static_cast<double>(line.Losses)};
        figure(line.PointsAgainst);
        for (const Column& column : StatColumns()) {
            // Sum indexes up to the last stat, so a line whose totals have another length shows
            // zeros instead of being read.
            figure(line.Totals.size() == static_cast<size_t>(kStatCount) ? Sum(line.Totals, column.stats) : 0);
        }
        _table.rows.push_back(std::move(row));
    }
}

std::vector<StatTableModel::Leaders> StatTableModel::BuildLeaders() const {
    struct Candidate {
        PlayerPtr player;
        const PlayerSeason* season;
    };
    std::vector<Candidate> candidates;
    for (const PlayerPtr& player : _context.League().GetAllPlayers()) {
        if (const PlayerSeason* season = LeagueChronicle::SeasonOf(*player, _season)) {
            candidates.push_back({player, season});
        }
    }
    const int userTeamID = _context.Game().GetTeamID();
    std::vector<Leaders> leaders;
    for (const Column& column : StatColumns()) {
        Leaders list;
        list.title = column.title;
        // Holds pointers into candidates, which is why that list is completed first and must not
        // grow while these are in use.
        std::vector<std::pair<float, const Candidate*>> ranked;
        for (const Candidate& candidate : candidates) {
            ranked.emplace_back(candidate.season->GetAverageOfStat(std::span<const Stat>(column.stats)),
                                &candidate);
        }
        // Ties keep the league's player order, as the league tab's lists do.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // With fewer than ten candidates the list is simply shorter.
        for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(kLeaderCount); ++i) {
            const Candidate& candidate = *ranked[i].second;
            StoryRow row;
            row.player = candidate.player;
            row.teamID = candidate.season->GetTeamID();
            row.marked = row.teamID == userTeamID;
            // The rank is the place in the list, so players with equal figures still get different
            // numbers.
            row.cells = {fmt::format("{0}. {1} ({2})", i + 1, candidate.player->GetFullName(),
                                     TeamName(row.teamID)),
                         OneDecimalText(ranked[i].first)};
            row.values = {StoryTable::kText, ranked[i].first};
            list.rows.push_back(std::move(row));
        }
        leaders.push_back(std::move(list));
    }
    return leaders;
}

}  // namespace cw
