#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The roster screen's table of players without its widgets: name, position, rating, age,
// contract and the season's points, rebounds and assists a game, sortable by every column.
// It opens sorted by position, as the roster has always been listed; a row opens its player.
class RosterModel {
public:
    enum Column : int {
        kName = 0,
        kPosition,
        kRating,
        kAge,
        kSalary,
        kYears,
        kPoints,
        kRebounds,
        kAssists,
        kColumnCount
    };

    explicit RosterModel(GameContext& context) : _context(context) {}

    engine::Event<> OnChanged;

    // Reads the team's players again; keeps the column the table was sorted by.
    void SetTeam(const TeamPtr& team);
    const TeamPtr& GetTeam() const { return _team; }
    const StoryTable& Table() const { return _table; }
    PlayerList ShownPlayers() const;

    // A header press: figures first sort highest first, texts from A; a second press on the
    // same column turns the order round.
    void PressSort(int column);
    void PressRow(size_t row) const;

private:
    StoryRow MakeRow(const PlayerPtr& player) const;

    GameContext& _context;
    TeamPtr _team;
    // The rows in roster order: every sort starts from it, so ties keep the roster's order.
    std::vector<StoryRow> _rosterRows;
    StoryTable _table;
};

}  // namespace cw
