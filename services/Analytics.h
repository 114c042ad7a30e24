#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/AnalyticsService.h"

namespace cw {

class Services;

// The game's analytics events, one function each, so an event's name and parameters are
// written in one place. A small value bound to the scene's service hub (GameContext::Events(),
// or built from the hub a system holds); events go to the hub's analytics service whether or
// not the device is online.
class Analytics {
public:
    explicit Analytics(Services& hub) : _hub(&hub) {}

    void TeamPicked(const std::string& teamName) const;
    void NewSeasonStarted(int season) const;
    void GamePlayed() const;
    void GameWin(int pointsScored, int pointsConceded) const;
    void GameLoss(int pointsScored, int pointsConceded) const;
    void PlayerScouted(float percentageScouted) const;
    void PlayerDrafted(float percentageScouted) const;
    void TradeConfirmed(int valueSent, int valueReceived) const;
    void ExtendedContract() const;
    void FreeSpinUsed() const;
    void OpenedStore() const;
    // The service's predefined spending event, with "gems_spent".
    void SpendVirtualCurrency(int gemsSpent) const;
    // A paid spin of the prize ball game: the spending event with the spin's price as it is now.
    void PaidSpinStarted() const;

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) const;

private:
    Services* _hub;
};

}  // namespace cw
