/*
 * Builds a trade offer in two random draws: first the assets asked for, then the payment, whose
 * target value is derived from what the first draw really took. Both draws use the same selection,
 * and the finished offer is attached to a requested asset only once both have produced something.
 */
#include "offseason/AITrader.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "model/Extensions.h"
#include "offseason/ITradeable.h"
#include "offseason/TradeOffer.h"

namespace cw {

std::vector<TradeablePtr> AITrader::GenerateOffer(int tradeValue,
                                                  std::vector<TradeablePtr> assetsToUse) const {
    Extensions::Shuffle(assetsToUse);
    std::vector<TradeablePtr> chosen;
    int value = 0;
    for (const TradeablePtr& asset : assetsToUse) {
        // Tested before an asset is added, so the last one may overshoot: values 30, 40, 50
        // against 60 stop at 70 with two assets. Reaching the value exactly still takes another,
        // and a negative value takes none.
        if (value > tradeValue || static_cast<int>(chosen.size()) >= kMaximumAssetsPerSide) {
            break;
        }
        if (!asset) {
            continue;
        }
        value += asset->CalculateTradeValue();
        chosen.push_back(asset);
    }
    return chosen;
}

TradeOfferPtr AITrader::GenerateOffer(std::vector<TradeablePtr> teamAssets, int offeringTeamID,
                                      int tradeValue, std::vector<TradeablePtr> assetsToUse) const {
    auto offer = std::make_shared<TradeOffer>(offeringTeamID);
    const std::vector<TradeablePtr> requested = GenerateOffer(tradeValue, std::move(teamAssets));
    if (requested.empty()) {
        return nullptr;
    }
    for (const TradeablePtr& asset : requested) {
        offer->AddTeammate(*asset);
    }
    const float factor = engine::Random::Range(kMinimumReturnFactor, kMaximumReturnFactor);
    // Assets worth 70 together give a target between 35 and 77, whatever tradeValue was.
    const int target =
        engine::RoundHalfEven(static_cast<float>(GetTotalTradeValue(requested)) * factor);
    const std::vector<TradeablePtr> offered = GenerateOffer(target, std::move(assetsToUse));
    if (offered.empty()) {
        return nullptr;
    }
    for (const TradeablePtr& asset : offered) {
        offer->AddAsset(*asset);
    }
    engine::Log::Info(fmt::format("Generated trade offer with {0} assets offered", offered.size()));
    requested.front()->AddTradeOffer(offer);
    return offer;
}

int AITrader::GetTotalTradeValue(const std::vector<TradeablePtr>& assets) {
    int total = 0;
    for (const TradeablePtr& asset : assets) {
        if (asset) {
            total += asset->CalculateTradeValue();
        }
    }
    return total;
}

}  // namespace cw
