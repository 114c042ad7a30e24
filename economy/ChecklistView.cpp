/*
 * Decides whether the next season may start and builds the lines and controls that show it. Game
 * events lead into CheckChecklist, which recomputes the roster and payroll ticks from the user's
 * team, reuses the stored draft tick, rewrites the lines, settles the next-season control and then
 * tells listeners. The draft tick changes only through the draft's end, restored ticks or a
 * clearing of all ticks, so it alone carries state that a refresh cannot rebuild. Pressing the
 * control runs its actions and refreshes again.
 */
#include "economy/ChecklistView.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// The tags are never closed, so they style everything after them and the subtitle has to stay the
// last part of the text.
constexpr std::string_view kSubtitleTags = "<size=50%><color=#FF9900>";

// The team is looked up when this runs, not when the control is set up, so the menu gets the team
// current at that moment.
void OpenMainMenuForUserTeam(GameContext& context) {
    context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu, context.UserTeam());
}

}  // namespace

// --- Controls and items ---

bool ChecklistControl::Press() const {
    // A hidden or disabled control runs nothing and reports false, which PressNextSeasonButton
    // relies on to refuse a start.
    if (!shown || !enabled) {
        return false;
    }
    // An action may redraw the checklist, which replaces this control's actions.
    const std::vector<std::function<void()>> pressed = actions;
    for (const auto& action : pressed) {
        action();
    }
    return true;
}

// A negative count becomes zero controls; cast to size_t unclamped, it would ask for an enormous
// vector.
ChecklistItem::ChecklistItem(int controlCount)
    : _buttons(static_cast<size_t>(std::max(controlCount, 0))) {}

void ChecklistItem::SetChecklistItem(bool completed, std::string_view title,
                                     std::string_view subtitle,
                                     const std::vector<std::string>& buttonTexts,
                                     const std::vector<std::function<void()>>& buttonActions) {
    _checkmark = completed;
    _checklistText = fmt::format("{}\n{}{}", title, kSubtitleTags, subtitle);
    for (size_t i = 0; i < _buttons.size(); ++i) {
        ChecklistControl& button = _buttons[i];
        // Old actions are dropped first, so repeated refreshes leave at most one action per
        // control and a hidden one keeps none.
        button.actions.clear();
        button.shown = i < buttonTexts.size();
        if (!button.shown) {
            continue;
        }
        button.enabled = !completed;
        button.label = buttonTexts[i];
        if (i < buttonActions.size()) {
            button.actions.push_back(buttonActions[i]);
        }
    }
}

bool ChecklistItem::PressButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) {
        engine::Log::Warning(fmt::format("The checklist line has no control {0}", index));
        return false;
    }
    return _buttons[static_cast<size_t>(index)].Press();
}

// --- Checklist ---

ChecklistView::ChecklistView(GameContext& context)
    : _context(context), _checklistItems(kItemCount) {
    _nextSeasonButton.shown = true;
}

void ChecklistView::Awake() {
    // Every subscription here ends in CheckChecklist, which reads the current team instead of the
    // event's arguments; the draft's end also sets its tick on the way.
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { UpdateChecklist(seasonStage, week); }));
    _subscriptions.push_back(Player::OnPlayerTeamChanged.Subscribe(
        [this](const PlayerPtr& player) { UpdateChecklist(player); }));
    _subscriptions.push_back(Player::OnPlayerContractSigned.Subscribe(
        [this](const PlayerPtr& player) { UpdateChecklist(player); }));
    _subscriptions.push_back(DraftSystem::OnDraftEnded.Subscribe([this] { OnDraftEnded(); }));
    _subscriptions.push_back(LeagueSystem::OnPlayerLetGo.Subscribe(
        [this](const PlayerPtr& player) { UpdateChecklist(player); }));
    // The save system restores the ticks before it raises this.
    _subscriptions.push_back(LocalSaveManager::OnGameLoaded.Subscribe(
        [this](SeasonStage seasonStage, int week) { UpdateChecklist(seasonStage, week); }));
    // A bought salary-cap increase can tick the payroll line on its own; without this refresh the
    // office's purchase would leave the next season locked until some player moved.
    _subscriptions.push_back(GameManager::OnSalaryCapIncreased.Subscribe(
        [this](const CloudSaveData&) { CheckChecklist(); }));
}

void ChecklistView::CheckChecklist() {
    // Before a game is started or loaded there is no user's team to check.
    if (!_context.Game().GetTeamPickedStatus()) {
        // Returning here leaves the ticks, the lines and the control as they were and raises no
        // event.
        return;
    }
    const TeamPtr team = _context.UserTeam();
    if (!team) {
        return;
    }
    engine::Log::Info("Setting the checklist items");
    _checklistItems[kDraftItem].SetChecklistItem(_checklistChecks[kDraftItem], kDraftTitle, "",
                                                 {std::string(kStartDraftText)},
                                                 {[&context = _context] {
                                                     context.Navigator().GoToScreen(
                                                         Presentation::Replace, CanvasKey::Draft);
                                                 }});

    const int players = static_cast<int>(team->GetPlayersFromTeam().size());
    // 14 players leave the line unticked and 15 tick it. The result replaces whatever tick
    // SetChecklist restored.
    _checklistChecks[kRosterItem] = players > kMostPlayersStillTooFew;
    _checklistItems[kRosterItem].SetChecklistItem(_checklistChecks[kRosterItem], kRosterTitle,
                                                  fmt::format("Currently {0}", players), {}, {});

    const int payroll = team->GetTotalSalaryAmount();
    const SalaryCap cap = _context.CapInForce();
    _checklistChecks[kPayrollItem] = cap.Allows(payroll);
    const std::string payrollText = "Currently " + Extensions::ConvertToMonetaryString(payroll) +
                                    " / " + Extensions::ConvertToMonetaryString(cap.InForce());
    _checklistItems[kPayrollItem].SetChecklistItem(_checklistChecks[kPayrollItem], kPayrollTitle,
                                                   payrollText, {}, {});

    const bool userDecides = _context.Rules().Contracts().UserDecidesExpiringContracts();
    // The fourth line must exist before index 3 is written below, and shrinking back to three
    // removes it when the rules decide. Its tick has no place in _checklistChecks; AllTicked asks
    // for the count of undecided contracts instead.
    _checklistItems.resize(userDecides ? kMostItemsShown : kItemCount);
    if (userDecides) {
        const int undecided = UndecidedContracts();
        _checklistItems[kContractsItem].SetChecklistItem(
            undecided == 0, kContractsTitle,
            undecided == 0 ? std::string("Every player decided")
                           : fmt::format("Re-sign or let go: {0} left", undecided),
            {}, {});
    }

    // The control depends on the ticks set above, and listeners read both, so it is settled after
    // the lines and the event comes last.
    SetNextSeasonButton();
    OnChecklistUpdated.Raise();
}

void ChecklistView::SetNextSeasonButton() {
    if (!AllTicked()) {
        _nextSeasonButton.enabled = false;
        return;
    }
    _nextSeasonButton.enabled = true;
    // The order matters: the ticks are cleared before the season starts, so a refresh during
    // StartNewSeason finds the draft undone, and the menu transition is requested only after that
    // call returns. Assigning the whole list keeps repeated refreshes from stacking actions.
    _nextSeasonButton.actions = {
        [this] { UncheckAllChecklistItems(); },
        [&context = _context] { context.Game().StartNewSeason(); },
        [&context = _context] {
            context.Transition().StartTransition([&context] { OpenMainMenuForUserTeam(context); });
        }};
}

bool ChecklistView::PressNextSeasonButton() {
    if (!_nextSeasonButton.Press()) {
        engine::Log::Info("The next season cannot start before every checklist item is ticked");
        return false;
    }
    // The refresh recomputes roster and payroll and may tick them again at once; the cleared draft
    // tick is what holds the control disabled.
    CheckChecklist();
    return true;
}

void ChecklistView::UpdateChecklist(SeasonStage, int) {
    CheckChecklist();
}

void ChecklistView::UpdateChecklist(const PlayerPtr&) {
    CheckChecklist();
}

void ChecklistView::UpdateChecklist() {
    CheckChecklist();
}

void ChecklistView::OnDraftEnded() {
    _checklistChecks[kDraftItem] = true;
    CheckChecklist();
}

std::vector<bool> ChecklistView::GetChecklist() const {
    return std::vector<bool>(_checklistChecks.begin(), _checklistChecks.end());
}

void ChecklistView::SetChecklist(const std::vector<bool>& checks) {
    if (checks.size() > _checklistChecks.size()) {
        engine::Log::Warning(
            fmt::format("The saved checklist has {0} ticks for {1} items; the extra ones are "
                        "ignored",
                        checks.size(), _checklistChecks.size()));
    }
    // A shorter list overwrites only the leading items: two entries replace the draft and roster
    // ticks and leave payroll as it was.
    const size_t count = std::min(checks.size(), _checklistChecks.size());
    for (size_t i = 0; i < count; ++i) {
        _checklistChecks[i] = checks[i];
    }
    DisableNextSeasonButtonUnlessAllTicked();
}

void ChecklistView::UncheckAllChecklistItems() {
    _checklistChecks.fill(false);
    DisableNextSeasonButtonUnlessAllTicked();
}

// Can disable the control but not enable it. Enabling is left to SetNextSeasonButton, which also
// installs the actions, so restoring a full set of ticks does not open a disabled control until
// the next refresh.
void ChecklistView::DisableNextSeasonButtonUnlessAllTicked() {
    if (!AllTicked()) {
        _nextSeasonButton.enabled = false;
    }
}

// The roster is searched for undecided contracts only once all three stored ticks are set, because
// && stops at the first false.
bool ChecklistView::AllTicked() const {
    return std::all_of(_checklistChecks.begin(), _checklistChecks.end(),
                       [](bool tick) { return tick; }) &&
           UndecidedContracts() == 0;
}

int ChecklistView::UndecidedContracts() const {
    if (!_context.Rules().Contracts().UserDecidesExpiringContracts() ||
        _context.Stage() != SeasonStage::OffSeason) {
        return 0;
    }
    const TeamPtr team = _context.UserTeam();
    if (!team) {
        return 0;
    }
    const PlayerList& roster = team->GetPlayersFromTeam();
    // Only a contract whose years value is exactly 1 counts as undecided; a player without a
    // contract does not. Contracts of 1, 1 and 3 years plus one uncontracted player give 2.
    return static_cast<int>(std::count_if(roster.begin(), roster.end(), [](const PlayerPtr& p) {
        return p->HasContract() && p->GetContract().GetYearsOnContract() == 1;
    }));
}

}  // namespace cw
