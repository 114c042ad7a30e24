#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "persistence/DateTime.h"

namespace cw {

class GameContext;

// The office tab of the main menu: the team's payroll against the cap in force, the salary-cap
// increase for sale, the gem balance, the daily free spin and paid spins of the prize ball game,
// previews of the first owned items and the ways to the inventory and the store. It decides every
// text and which controls show; the tab's widgets only copy it and forward presses.
class OfficeTabModel {
public:
    // Raised with the device's local date-time when the free spin is used; the cloud account
    // data stores it as the free-spin timer.
    static inline engine::Event<const DateTime&> OnFreeSpin;

    static constexpr int kPreviewCount = 4;
    static constexpr double kHoursBetweenFreeSpins = 24.0;
    static constexpr float kSalaryCapIncreaseStep = 0.2f;

    // Subscribes to the wallet's balance events and to the sign-in; reaches no system before
    // the first SetDetails, because the tab is built before the scene's systems exist.
    explicit OfficeTabModel(GameContext& context);
    ~OfficeTabModel();
    OfficeTabModel(const OfficeTabModel&) = delete;
    OfficeTabModel& operator=(const OfficeTabModel&) = delete;

    // Raised whenever anything the tab shows has changed.
    engine::Event<> OnChanged;

    // Fills the tab for the user's team; called whenever the tab is shown.
    void SetDetails(const TeamPtr& team);
    // Reads the cloud's free-spin timer and offers the free spin 24 hours after the last one.
    void SetFreeSpinButton();
    void UpdateBalance();
    // Plays the transition to the ball game for `cost` gems (the store opens instead when the
    // balance is short) and prepares a new spin.
    void GoToBallGame(int cost);

    float GetPayrollFill() const { return _payrollFill; }
    const std::string& GetPayrollText() const { return _payrollText; }
    const std::string& GetSalaryCapIncreaseText() const { return _salaryCapIncreaseText; }
    const std::string& GetBalanceText() const { return _balanceText; }
    bool IsFreeSpinNotifierShown() const { return _freeSpinNotifierShown; }
    bool IsTimeLeftShown() const { return _timeLeftShown; }
    const std::string& GetTimeLeftText() const { return _timeLeftText; }
    bool IsFreeSpinEnabled() const { return _freeSpinEnabled; }
    const std::string& GetPaidSpinText() const { return _paidSpinText; }
    // The picture of each preview, or nothing for a hidden preview.
    const std::array<std::optional<std::string>, kPreviewCount>& GetPreviews() const {
        return _previews;
    }
    bool IsNoItemsTextShown() const { return _noItemsTextShown; }
    // "No items yet", or the items equipped on the user's players when the inventory is empty.
    const std::string& GetNoItemsText() const { return _noItemsText; }

    void PressSalaryCapIncrease();
    void PressFreeSpin();
    void PressPaidSpin();
    void PressStore();
    void PressInventory();

    // The free-spin controls for a timer read `hoursSinceLastSpin` hours ago.
    void ApplyFreeSpinTimer(double hoursSinceLastSpin);

private:
    void SetPayroll(const Team& team);
    void SetPreviews();
    void Changed() { OnChanged.Raise(); }

    GameContext& _context;
    TeamPtr _team;
    float _payrollFill = 0.0f;
    std::string _payrollText;
    std::string _salaryCapIncreaseText;
    std::string _balanceText;
    bool _freeSpinNotifierShown = false;
    bool _timeLeftShown = false;
    std::string _timeLeftText;
    bool _freeSpinEnabled = false;
    std::string _paidSpinText;
    std::array<std::optional<std::string>, kPreviewCount> _previews{};
    bool _noItemsTextShown = true;
    std::string _noItemsText = "No items yet";
    // Tells the latest timer read from older ones still in flight, and lets an answer that
    // arrives after the tab is gone find nothing to change.
    std::shared_ptr<int> _timerReads;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _signInSubscription;
};

}  // namespace cw
