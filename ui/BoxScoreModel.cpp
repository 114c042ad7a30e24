/*
 * Turns one match reference into two box score tables, one a side. SetMatch finds the match in the
 * chronicle, walks the players of the league for their records of it, and sorts those records into
 * home, away and undecided. The undecided ones are placed by points, so this has to wait until the
 * other two lists are complete. MakeTable then turns each list into sorted rows, a totals row and,
 * if points are missing, a row for the difference. OnChanged is raised last, whether or not the
 * match was found.
 */
#include "ui/BoxScoreModel.h"

#include <algorithm>
#include <array>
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

// Indexed by the match's round, 0 to 3; SetMatch checks that range before it reads a name.
constexpr const char* kRoundNames[] = {"First round", "Second round", "Semi-final", "Final"};

// One player with his record of the match. The record is borrowed from his season, so a Line
// serves only while the tables are being built.
struct Line {
    PlayerPtr player;
    const PlayerMatchStats* record;
};

// Minutes, points, rebounds, assists, steals, blocks, turnovers, fouls, then made-attempted
// texts.
StoryTable MakeTable(std::vector<Line> lines, int score, int userTeamID, int teamID) {
    // A row's cells and values run parallel to these twelve columns: the name, eight counts and
    // three shooting pairs. A new column has to be added to all of them, and kPointsColumn has to
    // keep pointing at PTS.
    StoryTable table;
    table.columns = {"Player", "MIN", "PTS", "REB", "AST", "STL", "BLK",
                     "TOV",    "PF",  "2P",  "3P",  "FT"};
    // The first eight figures are plain counts that are shown and summed; the three after them are
    // made shots, which are shown as pairs and not summed.
    constexpr size_t kCounts = 8;
    // A stable sort, so players with equal minutes keep the order in which they were gathered.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.record->GetTotal(Stat::Minutes) > b.record->GetTotal(Stat::Minutes);
    });
    std::array<int, kCounts + 3> totals{};
    const auto pair = [](int made, int attempted) { return fmt::format("{0}-{1}", made, attempted); };
    for (const Line& line : lines) {
        const PlayerMatchStats& r = *line.record;
        const std::array<int, kCounts + 3> figures = {
            r.GetTotal(Stat::Minutes),         r.GetPoints(),
            r.GetTotal(Stat::Rebounds),        r.GetTotal(Stat::Assists),
            r.GetTotal(Stat::Steals),          r.GetTotal(Stat::Blocks),
            r.GetTotal(Stat::Turnovers),       r.GetTotal(Stat::PersonalFouls),
            r.GetTotal(Stat::TwoPointersMade), r.GetTotal(Stat::ThreePointersMade),
            r.GetTotal(Stat::FreeThrowsMade)};
        StoryRow row;
        row.player = line.player;
        row.teamID = teamID;
        row.marked = teamID == userTeamID;
        row.cells = {line.player->GetFullName() + " (" + line.player->GetPosition() + ")"};
        row.values = {StoryTable::kText};
        for (size_t i = 0; i < kCounts; ++i) {
            row.cells.push_back(std::to_string(figures[i]));
            row.values.push_back(figures[i]);
            totals[i] += figures[i];
        }
        // The cell shows both numbers while the value holds the made shots alone: 5 made of 9
        // gives the text "5-9" and the value 5.
        row.cells.push_back(pair(figures[kCounts], r.GetTotal(Stat::TwoPointersAttempted)));
        row.cells.push_back(pair(figures[kCounts + 1], r.GetTotal(Stat::ThreePointersAttempted)));
        row.cells.push_back(pair(figures[kCounts + 2], r.GetTotal(Stat::FreeThrowsAttempted)));
        row.values.insert(row.values.end(), {static_cast<double>(figures[kCounts]),
                                             static_cast<double>(figures[kCounts + 1]),
                                             static_cast<double>(figures[kCounts + 2])});
        table.rows.push_back(std::move(row));
    }
    StoryRow total;
    total.teamID = teamID;
    total.cells = {"Totals"};
    total.values = {StoryTable::kText};
    for (size_t i = 0; i < kCounts; ++i) {
        total.cells.push_back(std::to_string(totals[i]));
        total.values.push_back(totals[i]);
    }
    // The shooting columns have no totals, but they are still filled so that this row is as long
    // as the others.
    total.cells.insert(total.cells.end(), {"", "", ""});
    total.values.insert(total.values.end(), {StoryTable::kText, StoryTable::kText, StoryTable::kText});
    table.rows.push_back(total);
    // totals has no name column, so points are at index 1 here and at kPointsColumn, 2, in a row.
    // With a score of 102 and listed players adding up to 95, the extra row shows 7; when the
    // points reach the score there is no such row.
    if (totals[1] < score) {
        StoryRow left;
        left.cells.assign(table.columns.size(), "");
        left.cells[0] = BoxScoreModel::kLeftText;
        left.cells[BoxScoreModel::kPointsColumn] = std::to_string(score - totals[1]);
        left.values.assign(left.cells.size(), StoryTable::kText);
        left.values[BoxScoreModel::kPointsColumn] = score - totals[1];
        table.rows.push_back(std::move(left));
    }
    return table;
}

}  // namespace

BoxScoreModel::BoxScoreModel(GameContext& context) : _context(context) {}

void BoxScoreModel::SetMatch(const MatchRef& ref) {
    _found = false;
    _home = StoryTable{};
    _away = StoryTable{};
    _title = kNotFoundText;
    for (const ArchivedMatch& match : _context.Chronicle().MatchesOf(ref.season)) {
        if (match.matchID == ref.matchID) {
            _match = match;
            _found = true;
        }
    }
    // Listeners are told here too, so a screen replaces the earlier match with the not-found title
    // and two empty tables.
    if (!_found) {
        OnChanged.Raise();
        return;
    }
    const auto nameOf = [this](int teamID) {
        const TeamPtr team = _context.League().GetTeam(teamID);
        return team ? team->GetTeamName() : std::string("-");
    };
    _homeName = nameOf(_match.homeTeamID);
    _awayName = nameOf(_match.awayTeamID);
    // Rounds 0 to 3 are named and any other value falls back to the week: season 2 with round 3
    // reads "Season 3, Final".
    _title = _match.round >= 0 && _match.round < 4
                 ? fmt::format("Season {0}, {1}", ref.season + 1, kRoundNames[_match.round])
                 : fmt::format("Season {0}, week {1}", ref.season + 1, _match.week);
    std::vector<Line> home;
    std::vector<Line> away;
    // Records whose season names neither side; they wait here because the room left for them is
    // known only after the whole walk.
    std::vector<Line> unplaced;
    for (const PlayerPtr& player : _context.League().GetAllPlayers()) {
        const PlayerSeason* season = LeagueChronicle::SeasonOf(*player, ref.season);
        if (season == nullptr) {
            continue;
        }
        for (const PlayerMatchStats& record : season->GetMatchStats()) {
            if (record.GetMatchID() != ref.matchID) {
                continue;
            }
            const Line line{player, &record};
            if (season->GetTeamID() == _match.homeTeamID) {
                home.push_back(line);
            } else if (season->GetTeamID() == _match.awayTeamID) {
                away.push_back(line);
            } else {
                unplaced.push_back(line);
            }
        }
    }
    // A player traded since the match keeps one season record, with his new team: he played
    // for the side whose score still has room for his points.
    const auto points = [](const std::vector<Line>& lines) {
        int sum = 0;
        for (const Line& line : lines) {
            sum += line.record->GetPoints();
        }
        return sum;
    };
    // The room is worked out again for each line, since a placed player uses some of it up. With
    // 100 home points and 88 listed the room is 12: a 10-point record goes home and leaves 2, so a
    // second 10-point record goes away.
    for (const Line& line : unplaced) {
        const int homeRoom = _match.homePoints - points(home);
        (homeRoom >= line.record->GetPoints() ? home : away).push_back(line);
    }
    const int userTeamID = _context.Game().GetTeamID();
    _home = MakeTable(std::move(home), _match.homePoints, userTeamID, _match.homeTeamID);
    _away = MakeTable(std::move(away), _match.awayPoints, userTeamID, _match.awayTeamID);
    OnChanged.Raise();
}

// The totals row and the row for missing points carry no player, so pressing them does nothing.
void BoxScoreModel::PressRow(const StoryRow& row) const {
    if (row.player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, row.player);
    }
}

}  // namespace cw
