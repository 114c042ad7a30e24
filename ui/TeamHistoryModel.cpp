/*
 * Builds one team's history from the complete seasons in the chronicle: a table row and a win
 * count for each season, and a list of records. SetTeam stores the team and calls Refresh, which
 * does it all in one pass from the newest season to the oldest, keeping the best finds so far,
 * then words the records and raises OnChanged. PressRow opens the player whom Refresh attached to
 * a row.
 */
#include "ui/TeamHistoryModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

TeamHistoryModel::TeamHistoryModel(GameContext& context) : _context(context) {}

void TeamHistoryModel::SetTeam(int teamID) {
    _teamID = teamID;
    Refresh();
}

void TeamHistoryModel::Refresh() {
    // A negative ID means the user's own team. The ID found is stored, so later refreshes stay
    // with that team until SetTeam is called.
    if (_teamID < 0) {
        _teamID = _context.Game().GetTeamID();
    }
    const LeagueSystem& league = _context.League();
    const TeamPtr team = league.GetTeam(_teamID);
    _teamName = team ? team->GetTeamName() : std::string("-");
    _seasons = StoryTable{};
    _seasons.columns = {"Season", "Record", "Place", "Playoffs", "Best player"};
    _wins.clear();
    _records.clear();
    int titles = 0;
    const TeamSeasonLine* bestSeason = nullptr;
    int bestSeasonNumber = 0;
    HistoryPlayer bestGame;
    int bestGameSeason = 0;
    ArchivedMatch mostPoints{};
    int mostPointsSeason = -1;
    ArchivedMatch fewestAllowed{};
    int fewestAllowedSeason = -1;
    const auto& seasons = _context.Chronicle().GetSeasons();
    // Going from newest to oldest puts the latest season in the first row. It also settles ties
    // below: the comparisons are strict, so an older season must be better, not equal, to replace
    // a newer one.
    for (auto entry = seasons.rbegin(); entry != seasons.rend(); ++entry) {
        if (!entry->Complete) {
            continue;
        }
        const TeamSeasonLine* line = entry->TeamLine(_teamID);
        if (line == nullptr) {
            continue;
        }
        StoryRow row;
        row.teamID = _teamID;
        // Seasons are numbered from 0 but shown from 1: season 0 reads "Season 1". The same + 1 is
        // applied to the win counts and the records.
        row.cells = {fmt::format("Season {0}", entry->Season + 1),
                     fmt::format("{0}-{1}", line->Wins, line->Losses),
                     std::to_string(line->Place),
                     LeagueHistory::FinishText(static_cast<SeasonFinish>(line->Finish)),
                     line->Best.IsSet() ? line->Best.Name : std::string("-")};
        // Sort keys behind the texts: a record such as 50-32 sorts by its 50 wins and the playoffs
        // by the finish number, while the best player sorts by name.
        row.values = {static_cast<double>(entry->Season), static_cast<double>(line->Wins),
                      static_cast<double>(line->Place), static_cast<double>(line->Finish),
                      StoryTable::kText};
        // The line keeps only the best player's name and ID, so the player is looked up in the
        // league. If no one there has the ID, the name still shows but the row opens nothing.
        for (const PlayerPtr& player : league.GetAllPlayers()) {
            if (player->GetPlayerID() == line->Best.PlayerID) {
                row.player = player;
            }
        }
        _seasons.rows.push_back(std::move(row));
        // Inserted at the front because the loop runs backwards; the win counts thus end up oldest
        // first, opposite to the rows.
        _wins.insert(_wins.begin(), {entry->Season + 1, line->Wins});
        titles += line->Finish == static_cast<int>(SeasonFinish::Champion) ? 1 : 0;
        if (bestSeason == nullptr || line->Wins > bestSeason->Wins) {
            bestSeason = line;
            bestSeasonNumber = entry->Season;
        }
        if (line->BestGame.IsSet() && (!bestGame.IsSet() || line->BestGame.Value > bestGame.Value)) {
            bestGame = line->BestGame;
            bestGameSeason = entry->Season;
        }
        for (size_t i = 0; i < entry->MatchCount(); ++i) {
            const ArchivedMatch match = entry->MatchAt(i);
            if (match.homeTeamID != _teamID && match.awayTeamID != _teamID) {
                continue;
            }
            const bool home = match.homeTeamID == _teamID;
            const int scored = home ? match.homePoints : match.awayPoints;
            const int against = home ? match.awayPoints : match.homePoints;
            // The first match found is taken as it is. After that the team's side in the kept
            // match is worked out anew, as it may have been home there and away here: kept as the
            // away team at 98-110, it is beaten by 111 points.
            const bool moreScored = mostPointsSeason < 0 ||
                                    scored > (mostPoints.homeTeamID == _teamID ? mostPoints.homePoints
                                                                               : mostPoints.awayPoints);
            if (moreScored) {
                mostPoints = match;
                mostPointsSeason = entry->Season;
            }
            // The same comparison on the opponent's points, where the lower figure wins.
            const bool fewer = fewestAllowedSeason < 0 ||
                               against < (fewestAllowed.homeTeamID == _teamID ? fewestAllowed.awayPoints
                                                                              : fewestAllowed.homePoints);
            if (fewer) {
                fewestAllowed = match;
                fewestAllowedSeason = entry->Season;
            }
        }
    }
    const auto opponent = [this, &league](const ArchivedMatch& match) {
        const TeamPtr other =
            league.GetTeam(match.homeTeamID == _teamID ? match.awayTeamID : match.homeTeamID);
        return other ? other->GetTeamName() : std::string("-");
    };
    // The first match found sets both point records, so this one test covers the two of them.
    if (mostPointsSeason >= 0) {
        const bool home = mostPoints.homeTeamID == _teamID;
        _records.push_back({"Most points in a game",
                            fmt::format("{0} against {1}, season {2}",
                                        home ? mostPoints.homePoints : mostPoints.awayPoints,
                                        opponent(mostPoints), mostPointsSeason + 1)});
        // The two records can come from different matches, so the team's side is worked out for
        // each.
        const bool fewHome = fewestAllowed.homeTeamID == _teamID;
        _records.push_back({"Fewest points allowed",
                            fmt::format("{0} by {1}, season {2}",
                                        fewHome ? fewestAllowed.awayPoints : fewestAllowed.homePoints,
                                        opponent(fewestAllowed), fewestAllowedSeason + 1)});
    }
    if (bestSeason != nullptr) {
        _records.push_back({"Best season", fmt::format("{0}-{1}, season {2}", bestSeason->Wins,
                                                       bestSeason->Losses, bestSeasonNumber + 1)});
    }
    if (bestGame.IsSet()) {
        _records.push_back({"Most points by a player",
                            fmt::format("{0}, {1:.0f} in season {2}", bestGame.Name, bestGame.Value,
                                        bestGameSeason + 1)});
    }
    // Added without a condition, so a team with no complete season still shows a count of 0.
    _records.push_back({"Titles", std::to_string(titles)});
    OnChanged.Raise();
}

void TeamHistoryModel::PressRow(const StoryRow& row) const {
    if (row.player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, row.player);
    }
}

}  // namespace cw
