#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "model/Transactions.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The transactions and news log without its widgets: the entries of one season or of all,
// newest first, one kind or all, and the latest five for the main menu's feed. A row opens its
// player while he is in the league, else its team. The listing starts at the newest season: a
// long career's whole log is thousands of rows, one season's a few hundred.
class NewsModel {
public:
    static constexpr size_t kFeedLength = 5;

    explicit NewsModel(GameContext& context);

    engine::Event<> OnChanged;

    static constexpr int kAllSeasons = -1;

    // -1 for every kind.
    void SetKind(int kind);
    int Kind() const { return _kind; }
    // kAllSeasons for the whole log.
    void SetSeason(int season);
    int Season() const { return _season; }
    // The seasons the log has entries of, newest first.
    std::vector<int> Seasons() const;
    void Refresh();
    // When, kind, what.
    const StoryTable& Table() const { return _table; }
    // The latest entries, newest first, of every kind.
    std::vector<StoryRow> Feed(size_t count = kFeedLength) const;
    // "Season 3, week 12: Trade - Pavel Ahlberg joins Ashcombe Harriers from Redcliff Embers"
    std::string Sentence(const Transaction& entry) const;

    static constexpr const char* kEmptyText = "Nothing has happened in the league yet.";

    void PressRow(const StoryRow& row) const;

private:
    // The league's players by ID, built once per listing: a long career's log has thousands of
    // entries and a row looks its player up.
    using PlayersByID = std::unordered_map<std::string_view, PlayerPtr>;
    PlayersByID PlayersInLeague() const;
    StoryRow RowOf(const Transaction& entry, const PlayersByID& players) const;

    GameContext& _context;
    int _kind = -1;
    // Chosen at the first refresh: the newest season of the log.
    static constexpr int kUnchosen = -2;
    int _season = kUnchosen;
    StoryTable _table;
};

}  // namespace cw
