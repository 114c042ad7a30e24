#pragma once

#include <vector>

#include "model/Fwd.h"

namespace cw {

// Builds the offers that computer-run teams make for the user's assets. Offers are chosen by
// random selection and trade value only; positions, ratings and the user's needs play no part
// beyond the values. The builder keeps no state, so a new one serves every offer.
class AITrader {
public:
    // No selection takes more than this many assets, whatever the value asked for.
    static constexpr int kMaximumAssetsPerSide = 5;
    // The offering team pays between these fractions of the value it asks for, before the
    // overshoot of the last asset it takes.
    static constexpr float kMinimumReturnFactor = 0.5f;
    static constexpr float kMaximumReturnFactor = 1.1f;

    // The shortest prefix of a random order of `assetsToUse` whose value exceeds `tradeValue`, at
    // most kMaximumAssetsPerSide assets; all of them when they run out first. The list is taken
    // by value: the shuffle never reorders the caller's list.
    std::vector<TradeablePtr> GenerateOffer(int tradeValue,
                                            std::vector<TradeablePtr> assetsToUse) const;

    // An offer from `offeringTeamID` for some of `teamAssets` (the user's assets), paid with some
    // of `assetsToUse` (the offering team's). The offer is attached to the first requested asset
    // before it is returned. Null, with nothing attached, when either selection comes out empty.
    TradeOfferPtr GenerateOffer(std::vector<TradeablePtr> teamAssets, int offeringTeamID,
                                int tradeValue, std::vector<TradeablePtr> assetsToUse) const;

    // The sum of the assets' current trade values.
    static int GetTotalTradeValue(const std::vector<TradeablePtr>& assets);
};

}  // namespace cw
