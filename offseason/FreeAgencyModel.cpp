/*
 * Turns the free-agent pool into rows of display text and decides which screen a pressed row
 * opens. LoadFreeAgents asks the pool to rebuild; the pool's event then brings the new list to
 * ShowFreeAgents, which replaces the rows and raises OnChanged.
 */
#include "offseason/FreeAgencyModel.h"

#include "core/GameContext.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/FreeAgents.h"
#include "ui/Navigation.h"

namespace cw {

FreeAgencyModel::FreeAgencyModel(GameContext& context, ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    _subscriptions.push_back(FreeAgents::OnFreeAgentsLoaded.Subscribe(
        [this](const PlayerList& players) { ShowFreeAgents(players); }));
}

void FreeAgencyModel::LoadFreeAgents() {
    // The rebuild raises OnFreeAgentsLoaded, which redraws the rows.
    _context.FreeAgency().LoadFreeAgents();
}

FreeAgentRow FreeAgencyModel::MakeRow(const PlayerPtr& player) {
    FreeAgentRow row;
    row.player = player;
    row.portrait = player->GetPlayerPortrait();
    row.name = player->GetFullName();
    row.position = player->GetPosition();
    row.ratingText = std::to_string(player->GetRating());
    row.ageText = std::to_string(player->GetAge());
    // MakeRow can be called for a player outside the pool, so a missing contract gives blank text.
    row.salaryText =
        player->HasContract()
            ? Extensions::ConvertToMonetaryString(player->GetContract().GetYearlySalary())
            : std::string();
    return row;
}

void FreeAgencyModel::ShowFreeAgents(const PlayerList& players) {
    _rows.clear();
    for (const PlayerPtr& player : players) {
        if (player) {
            _rows.push_back(MakeRow(player));
        }
    }
    OnChanged.Raise();
}

void FreeAgencyModel::PressFreeAgent(int row) {
    if (row < 0 || row >= static_cast<int>(_rows.size())) {
        return;
    }
    if (_hasScreen && _hasScreen(CanvasKey::Player)) {
        // The row number doubles as an index into the pool's own list. That holds because
        // CollectFreeAgents never lists a null player, so ShowFreeAgents skips none and the two
        // line up.
        _context.FreeAgency().PressFreeAgent(row);
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations,
                                    _rows[static_cast<size_t>(row)].player);
}

}  // namespace cw
