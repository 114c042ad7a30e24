/*
 * Turns moments of play into named analytics events and passes them to the service held by the
 * hub. Ordinary events fix their name and keys here and go through LogEvent, while spending takes
 * the service's separate call. No event is kept here, and the hub is held by pointer, so it must
 * outlive this object.
 */
#include "services/Analytics.h"

#include "services/RemoteConfigManager.h"
#include "services/Services.h"

namespace cw {

void Analytics::LogEvent(std::string_view name,
                         const std::vector<AnalyticsParameter>& parameters) const {
    _hub->Analytics().LogEvent(name, parameters);
}

void Analytics::TeamPicked(const std::string& teamName) const {
    LogEvent("team_picked", {{"team", teamName}});
}

void Analytics::NewSeasonStarted(int season) const {
    LogEvent("new_season_started", {{"season", season}});
}

void Analytics::GamePlayed() const {
    LogEvent("game_played", {});
}

void Analytics::GameWin(int pointsScored, int pointsConceded) const {
    // Both arguments are ints, so swapping them still compiles; GameWin(102, 97) records 102
    // scored and 97 conceded, and the result isn't checked against the event's name.
    LogEvent("game_win", {{"points_scored", pointsScored}, {"points_conceded", pointsConceded}});
}

void Analytics::GameLoss(int pointsScored, int pointsConceded) const {
    LogEvent("game_loss", {{"points_scored", pointsScored}, {"points_conceded", pointsConceded}});
}

void Analytics::PlayerScouted(float percentageScouted) const {
    LogEvent("player_scouted", {{"percentage_scouted", percentageScouted}});
}

void Analytics::PlayerDrafted(float percentageScouted) const {
    LogEvent("player_drafted", {{"percentage_scouted", percentageScouted}});
}

void Analytics::TradeConfirmed(int valueSent, int valueReceived) const {
    LogEvent("trade_confirmed", {{"value_sent", valueSent}, {"value_received", valueReceived}});
}

void Analytics::ExtendedContract() const {
    LogEvent("extended_contract", {});
}

void Analytics::FreeSpinUsed() const {
    LogEvent("free_spin_used", {});
}

void Analytics::OpenedStore() const {
    LogEvent("opened_store", {});
}

void Analytics::SpendVirtualCurrency(int gemsSpent) const {
    _hub->Analytics().LogSpendVirtualCurrency({{"gems_spent", gemsSpent}});
}

void Analytics::PaidSpinStarted() const {
    // The price is looked up at this call, so a price changed since the spin was paid for would be
    // logged at its new value.
    SpendVirtualCurrency(RemoteConfigManager::GetWheelSpinCost(*_hub));
}

}  // namespace cw
