/*
 * Builds the table of records from the chronicle's finished seasons, the careers of present and
 * retired players, and the MVP history. Refresh starts from an empty table; each pass carries a
 * running best together with its holder and season, and the add helper turns the winner into a
 * row. The comparisons are strict, so the first holder met keeps a record that is later equalled.
 * A row carries a player or a team ID where it has one to open, and PressRow follows it.
 */
#include "ui/RecordsModel.h"

#include <fmt/format.h>
#include <map>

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

int CareerPoints(const std::vector<int>& totals) {
    // Totals of any other length count as no points, which keeps the indexing below inside the
    // vector. Free throws are added as a count, being worth one point each, and the other two
    // entries as points: 100, 400 and 300 make 800.
    if (totals.size() != static_cast<size_t>(kStatCount)) {
        return 0;
    }
    return totals[StatIndex(Stat::FreeThrowsMade)] + totals[StatIndex(Stat::TwoPointersPoints)] +
           totals[StatIndex(Stat::ThreePointersPoints)];
}

}  // namespace

RecordsModel::RecordsModel(GameContext& context) : _context(context) {}

void RecordsModel::Refresh() {
    _table = StoryTable{};
    _table.columns = {"Record", "Holder", "Figure", "When"};
    const LeagueSystem& league = _context.League();
    const auto teamName = [&league](int teamID) {
        const TeamPtr team = league.GetTeam(teamID);
        return team ? team->GetTeamName() : std::string("-");
    };
    // Figures are written without decimals, while the number itself goes into the row's values.
    // The defaults suit a record with nothing to open: no team and no player.
    const auto add = [this](std::string record, std::string holder, double figure, std::string when,
                            int teamID = -1, PlayerPtr player = nullptr) {
        StoryRow row;
        row.cells = {std::move(record), std::move(holder), fmt::format("{0:.0f}", figure), std::move(when)};
        row.values = {StoryTable::kText, StoryTable::kText, figure, StoryTable::kText};
        row.teamID = teamID;
        row.player = std::move(player);
        // The test for a negative ID keeps a row without a team from being marked as the user's.
        row.marked = teamID >= 0 && teamID == _context.Game().GetTeamID();
        _table.rows.push_back(std::move(row));
    };
    // Starting below zero lets a real zero take the record, so a team with 0 wins can still be the
    // first best.
    int mostPoints = -1;
    int mostPointsTeam = -1;
    int mostPointsSeason = 0;
    int bestWins = -1;
    int bestLosses = 0;
    int bestTeam = -1;
    int bestSeason = 0;
    HistoryPlayer bestGame;
    int bestGameSeason = 0;
    std::map<int, int> titles;
    bool any = false;
    for (const ChronicleSeason& entry : _context.Chronicle().GetSeasons()) {
        if (!entry.Complete) {
            continue;
        }
        any = true;
        for (size_t i = 0; i < entry.MatchCount(); ++i) {
            const ArchivedMatch match = entry.MatchAt(i);
            // The home side is weighed first, so in a 98-98 game that sets the record the home
            // team holds it.
            for (const bool home : {true, false}) {
                const int points = home ? match.homePoints : match.awayPoints;
                if (points > mostPoints) {
                    mostPoints = points;
                    mostPointsTeam = home ? match.homeTeamID : match.awayTeamID;
                    mostPointsSeason = entry.Season;
                }
            }
        }
        for (const TeamSeasonLine& line : entry.Teams) {
            // Wins alone decide; the losses are only carried along for the text. After 60-22, a
            // later 60-20 does not replace it.
            if (line.Wins > bestWins) {
                bestWins = line.Wins;
                bestLosses = line.Losses;
                bestTeam = line.TeamID;
                bestSeason = entry.Season;
            }
            // The first game that is set is taken whatever its value; after that only a higher
            // value replaces it.
            if (line.BestGame.IsSet() && (!bestGame.IsSet() || line.BestGame.Value > bestGame.Value)) {
                bestGame = line.BestGame;
                bestGameSeason = entry.Season;
            }
            if (line.Finish == static_cast<int>(SeasonFinish::Champion)) {
                ++titles[line.TeamID];
            }
        }
    }
    // These rows need at least one finished season. The career and MVP rows further down do not
    // depend on it.
    if (any) {
        // Seasons are stored counting from 0 and shown counting from 1, so a stored 0 reads
        // "Season 1".
        add("Most points by a team in a game", teamName(mostPointsTeam), mostPoints,
            fmt::format("Season {0}", mostPointsSeason + 1), mostPointsTeam);
        add("Best regular season", teamName(bestTeam) + fmt::format(" ({0}-{1})", bestWins, bestLosses),
            bestWins, fmt::format("Season {0}", bestSeason + 1), bestTeam);
        if (bestGame.IsSet()) {
            // The team is named in the text only: with -1 and no player the row is never marked
            // and pressing it opens nothing.
            add("Most points by a player in a game", bestGame.Name + " (" + teamName(bestGame.TeamID) + ")",
                bestGame.Value, fmt::format("Season {0}", bestGameSeason + 1), -1);
        }
        int mostTitles = 0;
        int titleTeam = -1;
        // The map runs in order of team ID, so equal counts go to the lowest: two titles each for
        // teams 3 and 7 give team 3. Without a champion the ID stays -1 and no row is added.
        for (const auto& [teamID, count] : titles) {
            if (count > mostTitles) {
                mostTitles = count;
                titleTeam = teamID;
            }
        }
        if (titleTeam >= 0) {
            add("Most titles", teamName(titleTeam), mostTitles, "", titleTeam);
        }
    }
    // Career points: the players in the league over all their seasons, and the careers of those
    // who have left.
    int careerBest = -1;
    std::string careerName;
    PlayerPtr careerPlayer;
    std::string careerWhen;
    // Present players are weighed before retired ones, so a retired career must be strictly higher
    // to take the record.
    for (const PlayerPtr& player : league.GetAllPlayers()) {
        const int points = CareerPoints(LeagueChronicle::CareerOf(*player).Totals);
        if (points > careerBest) {
            careerBest = points;
            careerName = player->GetFullName();
            careerPlayer = player;
            careerWhen = "active";
        }
    }
    for (const RetiredCareer& career : _context.Chronicle().GetRetired()) {
        const int points = CareerPoints(career.Totals);
        if (points > careerBest) {
            careerBest = points;
            careerName = career.Name;
            // Clears the present player who led until now; otherwise the row would show the
            // retired name but open the other player.
            careerPlayer = nullptr;
            careerWhen = fmt::format("Seasons {0}-{1}", career.FirstSeason + 1, career.LastSeason + 1);
        }
    }
    // A best of 0 adds no row, so a league where nobody has scored yet shows no career record.
    if (careerBest > 0) {
        add("Most career points", careerName, careerBest, careerWhen, -1, careerPlayer);
    }
    std::map<std::string, std::pair<std::string, int>> mvps;
    for (const SeasonHistory& season : _context.History().GetSeasons()) {
        if (season.MVP.IsSet()) {
            // Keyed by player ID, so two players with the same name are counted apart. The
            // bindings refer into the map, so the increment changes the stored count.
            auto& [name, count] = mvps[season.MVP.PlayerID];
            name = season.MVP.Name;
            ++count;
        }
    }
    std::string mvpName;
    std::string mvpID;
    int mvpCount = 0;
    for (const SeasonHistory& season : _context.History().GetSeasons()) {
        // The first to reach the highest count, in season order.
        if (season.MVP.IsSet() && mvps[season.MVP.PlayerID].second > mvpCount) {
            mvpCount = mvps[season.MVP.PlayerID].second;
            mvpName = season.MVP.Name;
            mvpID = season.MVP.PlayerID;
        }
    }
    if (mvpCount > 0) {
        // Stays null when the winner is no longer among the league's players; the row is still
        // added, but has nothing to open.
        PlayerPtr holder;
        for (const PlayerPtr& player : league.GetAllPlayers()) {
            if (player->GetPlayerID() == mvpID) {
                holder = player;
            }
        }
        add("Most MVP awards", mvpName, mvpCount, "", -1, holder);
    }
    OnChanged.Raise();
}

void RecordsModel::PressRow(const StoryRow& row) const {
    // The player comes before the team. A row with neither, or with an ID the league does not
    // know, does nothing.
    if (row.player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, row.player);
    } else if (const TeamPtr team = row.teamID >= 0 ? _context.League().GetTeam(row.teamID) : nullptr) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamHistory, team);
    }
}

}  // namespace cw
