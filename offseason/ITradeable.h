#pragma once

#include <string>
#include <vector>

#include "model/Fwd.h"

namespace cw {

// An asset that can change hands in a trade: a player or a draft pick. The operations are in
// this order because the trading code treats them as the asset's fixed slots.
class ITradeable {
public:
    virtual ~ITradeable() = default;

    // Recomputed on every call.
    virtual int CalculateTradeValue() = 0;
    // _playerID or _pickID.
    virtual std::string GetTradeableID() const = 0;
    // Announces through the implementing class's OnAddedToTrade event that the asset is to be put
    // into the trade under construction.
    virtual void AddToTrade(int teamID) = 0;
    virtual void AddTradeOffer(const TradeOfferPtr& tradeOffer) = 0;
    // The offers attached to the asset. A player answers nullptr when he has none; a pick
    // answers its list, possibly empty.
    virtual const std::vector<TradeOfferPtr>* GetTradeOffers() const = 0;
    virtual void RemoveTradeOffer(const TradeOfferPtr& tradeOffer) = 0;
    // Replaces the offer list with a new empty one.
    virtual void RemoveTradeOffers() = 0;
};

}  // namespace cw
