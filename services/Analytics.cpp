/*
 * Translates game happenings into named analytics events with their parameters. Most functions
 * pass through LogEvent, which finds the service anew on each call and drops the event when there
 * is no service hub; spending takes a separate route to the service's predefined event.
 */
#include "services/Analytics.h"

#include "services/RemoteConfigManager.h"
#include "services/Services.h"

namespace cw {

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // The hub is checked on each call, so callers can report events at a time when no hub exists.
    if (Services::Instance != nullptr) {
        Services::Instance->Analytics().LogEvent(name, parameters);
    }
}

void Analytics::TeamPicked(const std::string& teamName) {
    LogEvent("team_picked", {{"team", teamName}});
}

void Analytics::NewSeasonStarted(int season) {
    LogEvent("new_season_started", {{"season", season}});
}

void Analytics::GamePlayed() {
    LogEvent("game_played", {});
}

void Analytics::GameWin(int pointsScored, int pointsConceded) {
    LogEvent("game_win", {{"points_scored", pointsScored}, {"points_conceded", pointsConceded}});
}

void Analytics::GameLoss(int pointsScored, int pointsConceded) {
    LogEvent("game_loss", {{"points_scored", pointsScored}, {"points_conceded", pointsConceded}});
}

void Analytics::PlayerScouted(float percentageScouted) {
    // Sent as a float, unlike the int counts and scores, because the parameter value keeps the
    // type it is given.
    LogEvent("player_scouted", {{"percentage_scouted", percentageScouted}});
}

void Analytics::PlayerDrafted(float percentageScouted) {
    LogEvent("player_drafted", {{"percentage_scouted", percentageScouted}});
}

void Analytics::TradeConfirmed(int valueSent, int valueReceived) {
    LogEvent("trade_confirmed", {{"value_sent", valueSent}, {"value_received", valueReceived}});
}

void Analytics::ExtendedContract() {
    LogEvent("extended_contract", {});
}

void Analytics::FreeSpinUsed() {
    LogEvent("free_spin_used", {});
}

void Analytics::OpenedStore() {
    LogEvent("opened_store", {});
}

void Analytics::SpendVirtualCurrency(int gemsSpent) {
    // Needs its own check because it bypasses LogEvent.
    if (Services::Instance != nullptr) {
        Services::Instance->Analytics().LogSpendVirtualCurrency({{"gems_spent", gemsSpent}});
    }
}

void Analytics::PaidSpinStarted() {
    // Only reports the price; no gems are taken here.
    SpendVirtualCurrency(RemoteConfigManager::GetWheelSpinCost());
}

}  // namespace cw
