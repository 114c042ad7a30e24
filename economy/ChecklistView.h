#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// A control as the checklist decides it: shown, enabled, its label and the actions a press
// runs, in order.
struct ChecklistControl {
    bool shown = false;
    bool enabled = false;
    std::string label;
    std::vector<std::function<void()>> actions;

    // Runs the actions when the control is shown and enabled; true when it did.
    bool Press() const;
};

// One line of the checklist: its tick, its text and its controls.
class ChecklistItem {
public:
    // The screen authors how many controls a line has; the draft line needs one.
    explicit ChecklistItem(int controlCount = 1);

    // Shows the tick only when completed; the text is the title and, on the next line at half
    // size in orange, the subtitle. Without button texts every control is hidden; otherwise
    // control i is shown with texts[i], enabled only while the line is not completed, and gets
    // actions[i] when there is one. A control beyond the given texts is hidden.
    void SetChecklistItem(bool completed, std::string_view title, std::string_view subtitle,
                          const std::vector<std::string>& buttonTexts,
                          const std::vector<std::function<void()>>& buttonActions);

    bool IsCheckmarkShown() const { return _checkmark; }
    const std::string& GetText() const { return _checklistText; }
    const std::vector<ChecklistControl>& GetButtons() const { return _buttons; }
    // A press on control i; an index without a control is logged.
    bool PressButton(int index) const;

private:
    bool _checkmark = false;
    std::string _checklistText;
    std::vector<ChecklistControl> _buttons;
};

// The pre-season checklist, the off-season's gate to the next season: the draft is complete,
// the user's team has at least 15 players, and its payroll fits under the salary cap in force.
// The next-season control is enabled only while every item is ticked.
//
// Refreshed at the off-season's start, on every change of team and every signed contract, at
// the end of the draft and when a saved game has been loaded (its ticks restored first with
// SetChecklist).
class ChecklistView final : public engine::SingletonComponent<ChecklistView> {
public:
    // Raised after every redraw, so that the screen repaints the items and the control.
    static inline engine::Event<> OnChecklistUpdated;

    static constexpr int kDraftItem = 0;
    static constexpr int kRosterItem = 1;
    static constexpr int kPayrollItem = 2;
    static constexpr int kItemCount = 3;
    // Shown only under rules that leave the user's expiring contracts to him: ticked once none
    // of his players is left undecided. Its tick is read from the roster, never saved.
    static constexpr int kContractsItem = 3;
    static constexpr int kMostItemsShown = 4;
    static constexpr std::string_view kContractsTitle = "Decide on expiring contracts";
    // A team of more players than this ticks the roster item.
    static constexpr int kMostPlayersStillTooFew = 14;

    static constexpr std::string_view kDraftTitle = "Complete the draft";
    static constexpr std::string_view kRosterTitle = "Minimum of 15 players in team";
    static constexpr std::string_view kPayrollTitle = "Payroll under salary cap";
    static constexpr std::string_view kStartDraftText = "Start draft";

    explicit ChecklistView(GameContext& context);

    void Awake() override;

    void CheckChecklist();
    void UpdateChecklist(SeasonStage seasonStage, int week);
    void UpdateChecklist(const PlayerPtr& player);
    // The same refresh, for callers without an event to answer.
    void UpdateChecklist();
    // The draft has ended: tick 0, then the refresh.
    void OnDraftEnded();

    // The ticks in item order, for the saved game.
    std::vector<bool> GetChecklist() const;
    // Copies the saved ticks in by position; entries beyond the items are ignored (logged).
    void SetChecklist(const std::vector<bool>& checks);
    void UncheckAllChecklistItems();

    const std::vector<ChecklistItem>& GetChecklistItems() const { return _checklistItems; }
    bool IsNextSeasonButtonEnabled() const { return _nextSeasonButton.enabled; }
    // Runs the next-season actions when the control is enabled; true when it did. The control
    // is redrawn afterwards, so the cleared ticks disable it at once.
    bool PressNextSeasonButton();

    // Under rules that leave them to the user: his players still on their last year in the
    // off-season; 0 when the rules decide for him.
    int UndecidedContracts() const;

private:
    void SetNextSeasonButton();
    // Any tick that is not set disables the control.
    void DisableNextSeasonButtonUnlessAllTicked();
    bool AllTicked() const;

    GameContext& _context;
    std::vector<ChecklistItem> _checklistItems;
    std::array<bool, kItemCount> _checklistChecks{};
    ChecklistControl _nextSeasonButton;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
