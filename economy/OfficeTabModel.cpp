/*
 * Prepares what the office tab shows and carries out its button presses. SetDetails has to come
 * first with a team: it fills the payroll, prices, balance and item previews, and asks the cloud
 * for the free spin time. That answer arrives on its own and reaches the button through
 * ApplyFreeSpinTimer, while gem and store events refresh the balance alone. The free and the paid
 * spin share GoToBallGame and differ in the cost they pass.
 */
#include "economy/OfficeTabModel.h"

#include <fmt/format.h>

#include <cmath>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/BallSystem.h"
#include "economy/EquippedItems.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Team.h"
#include "persistence/CloudSaveManager.h"
#include "services/Analytics.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

OfficeTabModel::OfficeTabModel(GameContext& context)
    : _context(context), _timerReads(std::make_shared<int>(0)) {
    // Ignores what the event carries and reads the balance afresh, so one handler serves both
    // events.
    const auto balanceChanged = [this](const auto&) { UpdateBalance(); };
    _subscriptions.push_back(GameManager::OnGemsUpdated.Subscribe(balanceChanged));
    // The balance read from the cloud arrives without a gems event; the tab follows it too.
    _subscriptions.push_back(GameManager::OnStoreItemsUpdated.Subscribe(balanceChanged));
}

// Destroying _timerReads, the sole owner of the counter, is what tells a timer answer still on its
// way that the tab is gone.
OfficeTabModel::~OfficeTabModel() = default;

void OfficeTabModel::SetDetails(const TeamPtr& team) {
    if (!team) {
        engine::Log::Warning("The office tab was filled without a team");
        return;
    }
    _team = team;
    // SetDetails runs again after a salary cap purchase, so the handler is attached only while
    // none is active. Signing in reads the free spin time again.
    if (!_signInSubscription.Active()) {
        _signInSubscription =
            _context.ServiceHub().SignIn().SignedIn.Subscribe([this] { SetFreeSpinButton(); });
    }
    SetPayroll(*team);
    _salaryCapIncreaseText =
        fmt::format("Increase salary cap (+20%)\n<color=\"white\"> {0} <sprite name=\"Gem\">",
                    RemoteConfigManager::GetIncreaseSalaryCapCost(_context.ServiceHub()));
    UpdateBalance();
    SetFreeSpinButton();
    _paidSpinText = fmt::format("Spin wheel    <color=\"white\">{0} <sprite name=\"Gem\">",
                                RemoteConfigManager::GetWheelSpinCost(_context.ServiceHub()));
    SetPreviews();
    // UpdateBalance has already announced a change, but before the paid spin text and the previews
    // were set; this call covers those.
    Changed();
}

void OfficeTabModel::SetPayroll(const Team& team) {
    const int total = team.GetTotalSalaryAmount();
    const float capInForce =
        static_cast<float>(_context.Configuration().GetCurrentConfig().SalaryCap) *
        (1.0f + _context.Game().GetSalaryCapIncrease());
    // With a cap of 100 million and an increase of 0.2 the cap in force is about 120 million, so a
    // payroll of 90 million fills 0.75. A cap of 0 gives 0 instead of a division by zero. The
    // value is not clamped, so a payroll above the cap gives more than 1.
    _payrollFill = capInForce > 0.0f ? static_cast<float>(total) / capInForce : 0.0f;
    _payrollText = Extensions::ConvertToMonetaryString(total) + "  <color=\"white\">/  " +
                   Extensions::ConvertToMonetaryString(capInForce);
}

void OfficeTabModel::SetPreviews() {
    // Previews left from a larger inventory are cleared first. Each preview belongs to an
    // inventory position, so an entry missing from the catalogue leaves a gap and the next ones do
    // not move up.
    _previews.fill(std::nullopt);
    const auto& inventory = _context.Game().GetItems();
    _noItemsTextShown = inventory.empty();
    _noItemsText = EmptyInventoryText(_noItemsTextShown ? EquippedItemCount(_context) : 0);
    for (size_t i = 0; i < _previews.size() && i < inventory.size(); ++i) {
        if (const GameItem* item = _context.Items().GetGameItemByID(inventory[i].GetItemID())) {
            _previews[i] = item->GetItemImage();
        }
    }
}

void OfficeTabModel::UpdateBalance() {
    _balanceText = fmt::format(
        "<color=#DA7100>Balance   <color=\"white\">{0} <sprite name=\"Gem\">",
        _context.Game().GetGems());
    Changed();
}

void OfficeTabModel::SetFreeSpinButton() {
    // Numbers each request so that only the newest answer counts: if the second request is sent
    // before the first is answered, the first finds the counter at 2 and is dropped.
    const int read = ++*_timerReads;
    const std::weak_ptr<int> reads = _timerReads;
    _context.CloudSaves().LoadTime().Then(
        [this, read, reads](const ServiceResult<std::optional<TimeObject>>& answer) {
            // Checked before anything else touches `this`, which may no longer exist when the
            // answer comes.
            const std::shared_ptr<int> current = reads.lock();
            if (!current || *current != read) {
                return;
            }
            // A failed read, or a successful one without a saved time, leaves the button as it
            // was.
            if (!answer.Succeeded() || !answer.Value()->has_value()) {
                return;
            }
            // Taken when the answer arrives, so the time spent waiting for it counts too.
            const DateTime now = _context.CloudSaves().LocalNow();
            ApplyFreeSpinTimer(DateTime::HoursBetween((*answer.Value())->FreeSpinTime, now));
        });
}

void OfficeTabModel::ApplyFreeSpinTimer(double hoursSinceLastSpin) {
    // The comparison is strict, so the spin is not yet free at exactly the limit. The hours left
    // are rounded down: if the limit were 24, then 20.5 hours since the last spin would show 3,
    // and less than one hour left shows 0.
    const bool available = hoursSinceLastSpin > kHoursBetweenFreeSpins;
    _freeSpinNotifierShown = available;
    _timeLeftShown = !available;
    _freeSpinEnabled = available;
    if (!available) {
        _timeLeftText = fmt::format(
            "Available in {0} hours",
            static_cast<long long>(std::floor(kHoursBetweenFreeSpins - hoursSinceLastSpin)));
    }
    Changed();
}

void OfficeTabModel::GoToBallGame(int cost) {
    _context.Transition().StartTransition([this, cost] {
        _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::BallGame, cost);
    });
    _context.Balls().SetStartingState();
}

void OfficeTabModel::PressSalaryCapIncrease() {
    const int cost = RemoteConfigManager::GetIncreaseSalaryCapCost(_context.ServiceHub());
    if (!_context.Game().CheckBuyItem(cost)) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
        return;
    }
    _context.Game().SetSalaryCapIncrease(kSalaryCapIncreaseStep, true);
    // Refills the tab so that the payroll is measured against the raised cap.
    SetDetails(_team);
}

void OfficeTabModel::PressFreeSpin() {
    if (!_freeSpinEnabled) {
        return;
    }
    // Until the tab reads the new timer back, a second press must not win a second spin.
    _freeSpinEnabled = false;
    _freeSpinNotifierShown = false;
    // Passes on the same clock that SetFreeSpinButton later compares with the saved time.
    OnFreeSpin.Raise(_context.CloudSaves().LocalNow());
    _context.Events().FreeSpinUsed();
    GoToBallGame(0);
    Changed();
}

void OfficeTabModel::PressPaidSpin() {
    const int cost = RemoteConfigManager::GetWheelSpinCost(_context.ServiceHub());
    // A spin the balance cannot pay opens the store and spends nothing, so nothing is reported
    // as spent either.
    const bool paid = _context.Game().GetGems() >= cost;
    GoToBallGame(cost);
    if (paid) {
        _context.Events().SpendVirtualCurrency(cost);
    }
}

void OfficeTabModel::PressStore() {
    _context.Transition().StartTransition(
        [this] { _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store); });
}

void OfficeTabModel::PressInventory() {
    // Copied so that the inventory opens for the team shown at the press, even if the tab is
    // filled with another before the transition runs the callback.
    const TeamPtr team = _team;
    _context.Transition().StartTransition([this, team] {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ItemInventory, team);
    });
}

}  // namespace cw
