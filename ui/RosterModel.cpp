/*
 * Turns a team's roster into a sortable table with a text and a sorting value for each cell.
 * SetTeam makes the rows once, in roster order, and keeps them aside; it and PressSort both copy
 * those rows into the table, sort the copy and raise OnChanged. Row presses and ShownPlayers read
 * the sorted table, so their indexes and order match what is on screen.
 */
#include "ui/RosterModel.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/GameContext.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/StatKeys.h"
#include "model/Team.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

bool IsTextColumn(int column) {
    return column == RosterModel::kName || column == RosterModel::kPosition;
}

// The position is shown by its initials; it sorts by its whole name, as the roster is listed.
double PositionOrder(const std::string& position) {
    // The value is the name's place in the alphabetical list. A position not in the list gets the
    // list's length and so sorts after all the known ones.
    std::vector<std::string_view> names(kLineupPositions.begin(), kLineupPositions.end());
    std::sort(names.begin(), names.end());
    const auto found = std::find(names.begin(), names.end(), position);
    return static_cast<double>(found - names.begin());
}

}  // namespace

StoryRow RosterModel::MakeRow(const PlayerPtr& player) const {
    // Every player gets a fresh record when a season starts, so the latest is this season's.
    const PlayerSeason* season = player->GetLatestSeason();
    // A player without a season record shows zeros rather than being left out.
    const float points = season != nullptr ? season->GetAveragePoints() : 0.0f;
    const float rebounds = season != nullptr ? season->GetAverageOfStat(Stat::Rebounds) : 0.0f;
    const float assists = season != nullptr ? season->GetAverageOfStat(Stat::Assists) : 0.0f;
    const int rating = player->CalculateRatingForPosition();
    const bool contract = player->HasContract();
    // Without a contract the cells show "-" while the sorting values are 0, so he ranks with the
    // lowest salaries and years.
    const int salary = contract ? player->GetContract().GetYearlySalary() : 0;
    const int years = contract ? player->GetContract().GetYearsOnContract() : 0;

    StoryRow row;
    row.player = player;
    row.teamID = player->GetTeamID();
    // An injured player says for how many matches he is out beside his name, where the eye
    // starts reading the row.
    std::string name = player->GetFullName();
    if (player->IsInjured()) {
        name += " (Out " + std::to_string(player->GetInjuredMatches()) + ")";
    }
    // Cells and values must both follow the order of the Column enum and of the headings set in
    // SetTeam, since a column number indexes them all.
    row.cells = {name,
                 Extensions::PositionInitials(player->GetPosition()),
                 std::to_string(rating),
                 std::to_string(player->GetAge()),
                 contract ? Extensions::ConvertToMonetaryString(salary) : std::string("-"),
                 contract ? std::to_string(years) : std::string("-"),
                 Extensions::PerGameText(points),
                 Extensions::PerGameText(rebounds),
                 Extensions::PerGameText(assists)};
    // The figures go in as numbers, not as their shown texts, so a salary sorts by its amount and
    // not by its spelling.
    row.values = {StoryTable::kText,
                  PositionOrder(player->GetPosition()),
                  static_cast<double>(rating),
                  static_cast<double>(player->GetAge()),
                  static_cast<double>(salary),
                  static_cast<double>(years),
                  static_cast<double>(points),
                  static_cast<double>(rebounds),
                  static_cast<double>(assists)};
    return row;
}

void RosterModel::SetTeam(const TeamPtr& team) {
    // Compared before the team is overwritten, and the sort is saved before the table is replaced,
    // as both would be lost afterwards. A different team, or none, goes back to position order.
    const bool sameTeam = team != nullptr && _team == team;
    const int sortColumn = sameTeam ? _table.sortColumn : kPosition;
    const bool descending = sameTeam ? _table.descending : false;
    _team = team;
    _table = StoryTable{};
    _table.columns = {"Player", "Pos", "OVR", "Age", "Salary", "Yrs", "PPG", "RPG", "APG"};
    _rosterRows.clear();
    if (team != nullptr) {
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            if (player != nullptr) {
                _rosterRows.push_back(MakeRow(player));
            }
        }
    }
    // Copied, not moved: later sorts need the roster order again.
    _table.rows = _rosterRows;
    _table.SortBy(sortColumn, descending);
    OnChanged.Raise();
}

PlayerList RosterModel::ShownPlayers() const {
    PlayerList players;
    for (const StoryRow& row : _table.rows) {
        players.push_back(row.player);
    }
    return players;
}

void RosterModel::PressSort(int column) {
    if (column < 0 || column >= kColumnCount) {
        return;
    }
    const bool same = column == _table.sortColumn;
    // Must be read before SortBy replaces the table's sort state. A first press on the rating
    // gives highest first and a second lowest first; a first press on the name starts from A.
    const bool highestFirst = same ? !_table.descending : !IsTextColumn(column);
    _table.rows = _rosterRows;
    _table.SortBy(column, highestFirst);
    OnChanged.Raise();
}

void RosterModel::PressRow(size_t row) const {
    if (row < _table.rows.size()) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player,
                                        _table.rows[row].player);
    }
}

}  // namespace cw
