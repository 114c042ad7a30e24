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
// in the pool's order. A row opens the player's screen, where a negotiation starts; a build
// without a player screen opens the negotiation itself.
class FreeAgencyModel {
public:
    FreeAgencyModel(GameContext& context, ScreenAvailability hasScreen);

    engine::Event<> OnChanged;

    // Takes the pool again from the league (the list is rebuilt whenever it is shown).
    void LoadFreeAgents();
    const std::vector<FreeAgentRow>& Rows() const { return _rows; }
    static FreeAgentRow MakeRow(const PlayerPtr& player);

    void PressFreeAgent(int row);

private:
    void ShowFreeAgents(const PlayerList& players);

    GameContext& _context;
    ScreenAvailability _hasScreen;
    std::vector<FreeAgentRow> _rows;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
