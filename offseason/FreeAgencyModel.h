#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoreFallback.h"

namespace cw {

class GameContext;

struct FreeAgentRow {
    PlayerPtr player;
    std::string portrait;
    std::string name;
    std::string position;
    std::string ratingText;
    std::string ageText;
    std::string salaryText;
};

// The free-agency list of the off-season: every player entering the last year of his contract,
// best-rated first unless the user sorts by another column. A row opens the player's screen,
// where a negotiation starts; a build without a player screen opens the negotiation itself.
class FreeAgencyModel {
public:
    enum class SortColumn { Name, Position, Age, Salary, Rating };
    static constexpr int kSortColumnCount = 5;

    FreeAgencyModel(GameContext& context, ScreenAvailability hasScreen);

    engine::Event<> OnChanged;

    // Takes the pool again from the league (the list is rebuilt whenever it is shown).
    void LoadFreeAgents();
    const std::vector<FreeAgentRow>& Rows() const { return _rows; }
    static FreeAgentRow MakeRow(const PlayerPtr& player);

    void PressFreeAgent(int row);
    // A column's sort control: figures highest first, texts from A; the same column again
    // turns the order round. Ties keep the pool's order.
    void PressSort(SortColumn column);
    SortColumn GetSortColumn() const { return _sortColumn; }
    bool IsDescending() const { return _descending; }

private:
    void ShowFreeAgents(const PlayerList& players);
    void SortRows();

    GameContext& _context;
    ScreenAvailability _hasScreen;
    std::vector<FreeAgentRow> _rows;
    // The pool's order, from which every sort starts.
    std::vector<FreeAgentRow> _poolRows;
    SortColumn _sortColumn = SortColumn::Rating;
    bool _descending = true;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
