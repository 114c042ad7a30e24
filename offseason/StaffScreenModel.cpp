/*
 * Turns the staff system's tiles and candidate rows into plain display records and forwards
 * presses back to it. The only state of its own is the role whose candidates are listed;
 * everything else is read afresh on each call. Staff system events are passed on as OnChanged, so
 * a view needs to watch just this model.
 */
#include "offseason/StaffScreenModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"

namespace cw {

StaffScreenModel::StaffScreenModel(GameContext& context, ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    // The handlers capture this, so the model must stay at one address while it is subscribed.
    _subscriptions.push_back(StaffSystem::OnStaffPostsRefreshed.Subscribe([this] {
        // A post filled (or every post emptied at a new season) makes the old list stale.
        if (_listedRole && _context.Staff().GetPost(*_listedRole)->IsSet()) {
            _listedRole.reset();
        }
        OnChanged.Raise();
    }));
    _subscriptions.push_back(
        StaffSystem::OnStaffListGenerated.Subscribe([this] { OnChanged.Raise(); }));
}

std::array<StaffPostTile, StaffSystem::kRoleCount> StaffScreenModel::PostTiles() const {
    std::array<StaffPostTile, StaffSystem::kRoleCount> tiles;
    for (int role = 0; role < StaffSystem::kRoleCount; ++role) {
        const StaffMemberHired* tile = _context.Staff().GetPostTile(role);
        StaffPostTile& shown = tiles[static_cast<size_t>(role)];
        shown.roleName = kRoleNames[static_cast<size_t>(role)];
        if (tile == nullptr) {
            continue;
        }
        shown.hired = tile->IsHired();
        shown.pressable = tile->IsPressable();
        shown.portrait = tile->GetPortrait();
        shown.boostText = tile->GetBoostText();
    }
    return tiles;
}

std::vector<StaffCandidateRow> StaffScreenModel::CandidateRows() const {
    std::vector<StaffCandidateRow> rows;
    if (!_listedRole) {
        return rows;
    }
    for (const StaffMemberItem& item : _context.Staff().GetCandidateRows()) {
        // Shown rows come first without gaps, so stopping here keeps each result index equal to
        // the staff system's row index, which PressHire relies on.
        if (!item.IsShown()) {
            break;
        }
        rows.push_back({item.GetPortrait(), item.GetBoostText(), item.GetPriceText(),
                        StaffMemberItem::CalculatePrice(item.GetMember())});
    }
    return rows;
}

std::string StaffScreenModel::ListTitle() const {
    if (!_listedRole) {
        return "Choose a vacant post to see its candidates";
    }
    return fmt::format("Candidates for {0}", kRoleNames[static_cast<size_t>(*_listedRole)]);
}

void StaffScreenModel::PressPostTile(int role) {
    const StaffMemberHired* tile = _context.Staff().GetPostTile(role);
    if (tile == nullptr || !tile->IsPressable()) {
        return;
    }
    // Set before the call below, because generating the list raises an event that reaches
    // OnChanged; a listener reading CandidateRows then would otherwise get an empty list.
    _listedRole = role;
    _context.Staff().PressPostTile(role);
    OnChanged.Raise();
}

void StaffScreenModel::PressHire(int row) {
    const std::vector<StaffCandidateRow> rows = CandidateRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    const int price = rows[static_cast<size_t>(row)].price;
    // Price and balance are read before the press, since a hire can change both the gems and the
    // listed rows. With 3 gems and a price of 4, the shortage is explained after the press.
    const bool affordable = _context.Game().GetGems() >= price;
    _context.Staff().PressHireButton(row);
    if (!affordable) {
        ExplainShortBalance(_context, _hasScreen, price, "hire this candidate");
    }
}

void StaffScreenModel::ClearCandidates() {
    // The staff system keeps its rows; CandidateRows simply returns none while no role is listed.
    _listedRole.reset();
    OnChanged.Raise();
}

}  // namespace cw
