#pragma once

#include <string>
#include <vector>

#include "economy/ChecklistView.h"
#include "engine/Event.h"

namespace cw {

class GameContext;

// The pre-season checklist as the off-season panel shows it: the three lines with their ticks
// and controls, and the next-season control, which starts the season behind the doors.
class ChecklistModel {
public:
    explicit ChecklistModel(GameContext& context);

    engine::Event<> OnChanged;

    const std::vector<ChecklistItem>& Items() const;
    bool IsNextSeasonEnabled() const;
    // Re-reads the team: the roster and the payroll may have changed since the last refresh.
    void Refresh();

    void PressItemButton(int item, int control);
    void PressNextSeason();

private:
    GameContext& _context;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
