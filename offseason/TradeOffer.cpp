/*
 * Turns trade assets into records of kind and ID, and later turns those records back into live
 * objects. The add methods only note what an asset is; GetAssets looks each record up in the two
 * teams it is handed, so its result reflects who holds what at the time of the call.
 */
#include "offseason/TradeOffer.h"

#include "engine/Log.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/ITradeable.h"

namespace cw {

TradeablePtr TradeAssetWrapper::GetTradeable(const Team& team) const {
    if (_assetType == AssetType::Player) {
        for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
            if (player && player->GetPlayerID() == _assetID) {
                return player;
            }
        }
        return nullptr;
    }
    for (const DraftPickPtr& pick : team.GetDraftPicks()) {
        if (pick && pick->GetPickID() == _assetID) {
            return pick;
        }
    }
    return nullptr;
}

TradeAssetWrapper TradeOffer::WrapperFor(const ITradeable& asset) {
    // The pointer form of the cast yields null for a non-player instead of throwing, so anything
    // else is recorded as a draft pick.
    const bool isPlayer = dynamic_cast<const Player*>(&asset) != nullptr;
    return TradeAssetWrapper(isPlayer ? AssetType::Player : AssetType::DraftPick,
                             asset.GetTradeableID());
}

void TradeOffer::AddTeammate(const ITradeable& asset) {
    _includedTeammates.push_back(WrapperFor(asset));
}

void TradeOffer::AddAsset(const ITradeable& asset) {
    _tradeAssetsOffered.push_back(WrapperFor(asset));
}

std::optional<TradeOffer::ResolvedAssets> TradeOffer::GetAssets(const Team& userTeam,
                                                                const Team& offeringTeam) const {
    // Only the offered side is tested, and only as recorded: if all its assets have left, a pair
    // with an empty list still comes back.
    if (_tradeAssetsOffered.empty()) {
        return std::nullopt;
    }
    ResolvedAssets assets;
    for (const TradeAssetWrapper& wrapper : _includedTeammates) {
        if (TradeablePtr asset = wrapper.GetTradeable(userTeam)) {
            assets.first.push_back(std::move(asset));
        }
    }
    for (const TradeAssetWrapper& wrapper : _tradeAssetsOffered) {
        if (TradeablePtr asset = wrapper.GetTradeable(offeringTeam)) {
            assets.second.push_back(std::move(asset));
        }
    }
    return assets;
}

}  // namespace cw
