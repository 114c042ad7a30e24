#pragma once

#include "engine/Event.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The league's records over every finished season the save keeps: team and player highs in one
// game, the best season, the most career points (players in the league and those who left),
// the most MVP awards and the most titles.
class RecordsModel {
public:
    explicit RecordsModel(GameContext& context);

    engine::Event<> OnChanged;

    void Refresh();
    // Record, holder, figure, when.
    const StoryTable& Table() const { return _table; }
    static constexpr const char* kEmptyText = "Records are kept from the first finished season on.";

    void PressRow(const StoryRow& row) const;

private:
    GameContext& _context;
    StoryTable _table;
};

}  // namespace cw
