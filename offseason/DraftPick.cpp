/*
 * Numbers and values draft picks, and handles their part in trades. The value falls by a fixed
 * step per overall place, so it depends on the configured round size and total picks. Trade events
 * carry the pick as a shared pointer to itself.
 */
#include "offseason/DraftPick.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ConfigManager.h"
#include "engine/Log.h"
#include "model/RandomIDGenerator.h"

namespace cw {

namespace {

// What one place of the draft order is worth in trades.
constexpr int kValuePerPick = 450;

}  // namespace

DraftPick::DraftPick(int round, int number)
    : _pickID(RandomIDGenerator::GenerateRandomID()), _round(round), _pickNumber(number) {
    DraftPick::CalculateTradeValue();
}

int DraftPick::GetTotalPickNumber() const {
    return _pickNumber + ConfigManager::Current().PlayersPerDraftRound * (_round - 1);
}

int DraftPick::DistributedNumber(int round, size_t place, size_t teams) {
    // With 30 teams, place 0 gets number 1 in round 1 and number 30 in round 2.
    return static_cast<int>(round % 2 == 1 ? place + 1 : teams - place);
}

std::string DraftPick::GetPickDataString() const {
    return fmt::format("Round {0} - Pick {1}", _round, _pickNumber);
}

int DraftPick::GetFirstPickValue() const {
    return kValuePerPick * ConfigManager::Current().GetTotalDraftPicks() + kValuePerPick;
}

int DraftPick::CalculateTradeValue() {
    // With 60 picks in total, overall pick 1 is worth 27000 and pick 60 is worth 450. Pick 62
    // stores -450 but reports 0.
    _tradeValue = GetFirstPickValue() - kValuePerPick * GetTotalPickNumber();
    return std::max(_tradeValue, 0);
}

void DraftPick::AddToTrade(int teamID) {
    const std::shared_ptr<DraftPick> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Warning("A draft pick that is not shared cannot be put into a trade");
        return;
    }
    const TradeablePtr asset = self;
    OnAddedToTrade.Raise(teamID, asset);
}

void DraftPick::AddTradeOffer(const TradeOfferPtr& tradeOffer) {
    _tradeOffers.push_back(tradeOffer);
    // The offer is kept even when the pick is not shared; only the event is skipped.
    if (const std::shared_ptr<DraftPick> self = weak_from_this().lock()) {
        const TradeablePtr asset = self;
        OnTradeOfferReceived.Raise(asset);
    }
}

void DraftPick::RemoveTradeOffer(const TradeOfferPtr& tradeOffer) {
    // Removes the first match only; an unknown offer is ignored.
    auto found = std::find(_tradeOffers.begin(), _tradeOffers.end(), tradeOffer);
    if (found != _tradeOffers.end()) {
        _tradeOffers.erase(found);
    }
}

}  // namespace cw
