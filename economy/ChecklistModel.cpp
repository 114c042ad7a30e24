#include "economy/ChecklistModel.h"

#include "core/GameContext.h"
#include "ui/TransitionAnimation.h"

namespace cw {

ChecklistModel::ChecklistModel(GameContext& context) : _context(context) {
    _subscriptions.push_back(
        ChecklistView::OnChecklistUpdated.Subscribe([this] { OnChanged.Raise(); }));
}

const std::vector<ChecklistItem>& ChecklistModel::Items() const {
    return _context.Checklist().GetChecklistItems();
}

bool ChecklistModel::IsNextSeasonEnabled() const {
    return _context.Checklist().IsNextSeasonButtonEnabled();
}

void ChecklistModel::Refresh() {
    _context.Checklist().CheckChecklist();
}

void ChecklistModel::PressItemButton(int item, int control) {
    const std::vector<ChecklistItem>& items = Items();
    if (item < 0 || item >= static_cast<int>(items.size())) {
        return;
    }
    items[static_cast<size_t>(item)].PressButton(control);
}

// A new season makes its schedule and its draft class, so it starts behind closed doors; the
// checklist's own actions then open the main menu behind a second closing.
void ChecklistModel::PressNextSeason() {
    if (!IsNextSeasonEnabled()) {
        return;
    }
    _context.Transition().StartTransition([this] { _context.Checklist().PressNextSeasonButton(); });
}

}  // namespace cw
