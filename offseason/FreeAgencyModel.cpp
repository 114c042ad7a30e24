/*
 * Turns the league's free-agent pool into display rows, keeps them sorted and sends a row press on
 * to the next screen. Loading only asks for a rebuild; the players come back through
 * OnFreeAgentsLoaded, which also fires for rebuilds started elsewhere, such as after a signing or
 * a trade. Each delivery refills the pool-order rows, from which the visible rows are copied and
 * sorted, and OnChanged then tells listeners to read them again.
 */
#include "offseason/FreeAgencyModel.h"

#include <algorithm>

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
    // The pool can hold unattached players, so the contract is read only if there is one;
    // otherwise the text stays empty and the salary sort counts 0.
    row.salaryText =
        player->HasContract()
            ? Extensions::ConvertToMonetaryString(player->GetContract().GetYearlySalary())
            : std::string();
    return row;
}

void FreeAgencyModel::ShowFreeAgents(const PlayerList& players) {
    _poolRows.clear();
    for (const PlayerPtr& player : players) {
        if (player) {
            _poolRows.push_back(MakeRow(player));
        }
    }
    SortRows();
    OnChanged.Raise();
}

void FreeAgencyModel::SortRows() {
    // Sorting the previous result in place would let ties inherit the last column's order.
    _rows = _poolRows;
    const SortColumn column = _sortColumn;
    const bool descending = _descending;
    const auto less = [column](const FreeAgentRow& a, const FreeAgentRow& b) {
        switch (column) {
            case SortColumn::Name: return a.name < b.name;
            case SortColumn::Position: return a.position < b.position;
            // Figures are compared as numbers, because as text "100" would sort before "99".
            case SortColumn::Age: return a.player->GetAge() < b.player->GetAge();
            case SortColumn::Salary: {
                const int x = a.player->HasContract() ? a.player->GetContract().GetYearlySalary() : 0;
                const int y = b.player->HasContract() ? b.player->GetContract().GetYearlySalary() : 0;
                return x < y;
            }
            case SortColumn::Rating: return a.player->GetRating() < b.player->GetRating();
        }
        return false;
    };
    std::stable_sort(_rows.begin(), _rows.end(),
                     [&less, descending](const FreeAgentRow& a, const FreeAgentRow& b) {
                         // Swapping the arguments keeps the strict ordering std::stable_sort
                         // requires; negating less would make equal rows each precede the other.
                         return descending ? less(b, a) : less(a, b);
                     });
}

void FreeAgencyModel::PressSort(SortColumn column) {
    const bool text = column == SortColumn::Name || column == SortColumn::Position;
    // Must run before _sortColumn is overwritten. From the initial Rating, descending, pressing
    // Name gives ascending, Name again descending, then Age descending.
    _descending = column == _sortColumn ? !_descending : !text;
    _sortColumn = column;
    SortRows();
    OnChanged.Raise();
}

void FreeAgencyModel::PressFreeAgent(int row) {
    if (row < 0 || row >= static_cast<int>(_rows.size())) {
        return;
    }
    // An empty _hasScreen counts as having no player screen.
    if (_hasScreen && _hasScreen(CanvasKey::Player)) {
        // The row's player, whatever the order the list is sorted in.
        const PlayerPtr player = _rows[static_cast<size_t>(row)].player;
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations,
                                    _rows[static_cast<size_t>(row)].player);
}

}  // namespace cw
