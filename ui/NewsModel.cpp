/*
 * Turns the league's transaction log into table rows and a short feed, and opens the screen behind
 * a pressed row. Refresh rebuilds the whole table: it walks the log backwards, keeps the entries
 * that pass the kind and season filters, and lets RowOf build each row around the text from
 * Sentence. The two setters store a filter and then refresh, so OnChanged follows each choice.
 * Feed reads the same log but ignores both filters and leaves the table alone. Nothing here
 * subscribes to the log, so new entries reach the table at the next Refresh.
 */
#include "ui/NewsModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SeasonStage.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

NewsModel::NewsModel(GameContext& context) : _context(context) {}

void NewsModel::SetKind(int kind) {
    _kind = kind;
    Refresh();
}

// A season set before the first refresh replaces kUnchosen, so Refresh keeps it instead of picking
// the newest.
void NewsModel::SetSeason(int season) {
    _season = season;
    Refresh();
}

std::vector<int> NewsModel::Seasons() const {
    std::vector<int> seasons;
    const std::vector<Transaction>& log = _context.Chronicle().GetLog();
    // The log is kept in the order things happened, so a season's entries stand together.
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        // Comparing with the last season found skips the search for neighbouring entries; the
        // search still keeps out a season that turns up again later. Entries of seasons 0, 0, 1,
        // 2, 2 give 2, 1, 0.
        if (seasons.empty() || seasons.back() != entry->Season) {
            if (std::find(seasons.begin(), seasons.end(), entry->Season) == seasons.end()) {
                seasons.push_back(entry->Season);
            }
        }
    }
    return seasons;
}

std::string NewsModel::Sentence(const Transaction& entry) const {
    // A negative team ID, or one the league does not know, reads as a dash, so a sentence can
    // still be built.
    const auto teamName = [this](int teamID) {
        const TeamPtr team = teamID >= 0 ? _context.League().GetTeam(teamID) : nullptr;
        return team ? team->GetTeamName() : std::string("-");
    };
    const std::string& who = entry.PlayerName;
    // A system that logs without a detail gets no empty brackets.
    const std::string detail =
        entry.Detail.empty() ? std::string() : fmt::format(" ({0})", entry.Detail);
    switch (entry.GetKind()) {
        case TransactionKind::Trade:
            return fmt::format("{0} is traded to {1} by {2}", who, teamName(entry.TeamID),
                               teamName(entry.OtherTeamID));
        case TransactionKind::Signing:
            // A signing names a former team only when the entry has one; a negative OtherTeamID
            // drops the "from" part.
            return entry.OtherTeamID >= 0
                       ? fmt::format("{0} signs with {1} from {2}{3}", who, teamName(entry.TeamID),
                                     teamName(entry.OtherTeamID), detail)
                       : fmt::format("{0} signs with {1}{2}", who, teamName(entry.TeamID), detail);
        case TransactionKind::ReSigning:
            return fmt::format("{0} re-signs with {1}{2}", who, teamName(entry.TeamID), detail);
        case TransactionKind::Release:
            return fmt::format("{0} is released by {1}{2}", who, teamName(entry.TeamID), detail);
        case TransactionKind::DraftPick:
            return fmt::format("{0} is drafted by {1}{2}", who, teamName(entry.TeamID), detail);
        case TransactionKind::Injury:
            return fmt::format("{0} of {1} is injured{2}", who, teamName(entry.TeamID), detail);
        case TransactionKind::Retirement:
            return fmt::format("{0} retires from {1}{2}", who, teamName(entry.TeamID), detail);
    }
    // Reached by a kind that none of the cases handles: the row then shows just the player's name.
    return who;
}

NewsModel::PlayersByID NewsModel::PlayersInLeague() const {
    PlayersByID players;
    // The IDs are views into the players, whom the map's own pointers keep alive.
    for (PlayerPtr& player : _context.League().GetAllPlayers()) {
        // The ID is read before the pointer is moved into the map, because the loop's pointer
        // cannot be relied on afterwards.
        const std::string_view id = player->GetPlayerID();
        players.emplace(id, std::move(player));
    }
    return players;
}

StoryRow NewsModel::RowOf(const Transaction& entry, const PlayersByID& players) const {
    StoryRow row;
    const char* stage =
        entry.Stage == static_cast<int>(SeasonStage::OffSeason)
            ? "off-season"
            : (entry.Stage == static_cast<int>(SeasonStage::Playoffs) ? "playoffs" : "week");
    // Week 0 of the regular season is its first day, before any match: when contracts run out.
    const bool dated = entry.Stage == static_cast<int>(SeasonStage::RegularSeason);
    // Seasons are stored from 0 and shown from 1: season 2, week 12 reads "Season 3, week 12", and
    // week 0 reads "Season 3, start". Outside the regular season the week is left out and the
    // stage's name stands in its place.
    const std::string when = dated && entry.Week > 0
                                 ? fmt::format("Season {0}, week {1}", entry.Season + 1, entry.Week)
                             : dated ? fmt::format("Season {0}, start", entry.Season + 1)
                                     : fmt::format("Season {0}, {1}", entry.Season + 1, stage);
    row.cells = {when, std::string(TransactionKindText(entry.GetKind())), Sentence(entry)};
    row.values = {static_cast<double>(entry.Season), StoryTable::kText, StoryTable::kText};
    row.teamID = entry.TeamID;
    // Either side counts, so a trade is marked both when the user's team gains the player and when
    // it gives him up.
    row.marked = entry.TeamID == _context.Game().GetTeamID() ||
                 entry.OtherTeamID == _context.Game().GetTeamID();
    // A player who has left the league is not in the lookup; his row keeps no player, and PressRow
    // falls back to the team.
    if (const auto found = players.find(entry.PlayerID); found != players.end()) {
        row.player = found->second;
    }
    return row;
}

void NewsModel::Refresh() {
    _table = StoryTable{};
    _table.columns = {"When", "Kind", "What"};
    const std::vector<Transaction>& log = _context.Chronicle().GetLog();
    // The choice is made once and then kept: later refreshes stay on that season even when the log
    // has moved on to a newer one. An empty log settles on all seasons.
    if (_season == kUnchosen) {
        _season = log.empty() ? kAllSeasons : log.back().Season;
    }
    const PlayersByID players = PlayersInLeague();
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        if ((_kind < 0 || entry->Kind == _kind) &&
            (_season == kAllSeasons || entry->Season == _season)) {
            _table.rows.push_back(RowOf(*entry, players));
        }
    }
    OnChanged.Raise();
}

std::vector<StoryRow> NewsModel::Feed(size_t count) const {
    std::vector<StoryRow> rows;
    const std::vector<Transaction>& log = _context.Chronicle().GetLog();
    const PlayersByID players = PlayersInLeague();
    for (auto entry = log.rbegin(); entry != log.rend() && rows.size() < count; ++entry) {
        rows.push_back(RowOf(*entry, players));
    }
    return rows;
}

// The pointer itself is the item handed over, so the opened screen must implement ISettable for
// exactly that pointer type. A row with neither a player nor a known team does nothing.
void NewsModel::PressRow(const StoryRow& row) const {
    if (row.player) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, row.player);
    } else if (const TeamPtr team =
                   row.teamID >= 0 ? _context.League().GetTeam(row.teamID) : nullptr) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::TeamHistory, team);
    }
}

}  // namespace cw
