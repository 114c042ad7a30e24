#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/AnalyticsService.h"

namespace cw {

// The game's analytics events, one function each, so an event's name and parameters are
// written in one place. Events go to the scene's analytics service whether or not the device
// is online; without a service in the scene they are dropped.
class Analytics {
public:
    static void TeamPicked(const std::string& teamName);
    static void NewSeasonStarted(int season);
    static void GamePlayed();
    static void GameWin(int pointsScored, int pointsConceded);
    static void GameLoss(int pointsScored, int pointsConceded);
    static void PlayerScouted(float percentageScouted);
    static void PlayerDrafted(float percentageScouted);
    static void TradeConfirmed(int valueSent, int valueReceived);
    static void ExtendedContract();
    static void FreeSpinUsed();
    static void OpenedStore();
    // The service's predefined spending event, with "gems_spent".
    static void SpendVirtualCurrency(int gemsSpent);
    // A paid spin of the prize ball game: the spending event with the spin's price as it is now.
    static void PaidSpinStarted();

    static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
};

}  // namespace cw
