#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Fwd.h"

namespace cw {

class ITradeable;

enum class AssetType { Player = 0, DraftPick = 1 };

// Refers to an asset by kind and ID rather than by object, so that offers survive a save and a
// load.
class TradeAssetWrapper {
public:
    // For loading a saved record.
    TradeAssetWrapper() = default;
    TradeAssetWrapper(AssetType assetType, std::string id)
        : _assetType(assetType), _assetID(std::move(id)) {}

    AssetType GetAssetType() const { return _assetType; }
    const std::string& GetAssetID() const { return _assetID; }

    // The first asset of this kind with this ID held by the team (its players or its draft
    // picks), or nullptr.
    TradeablePtr GetTradeable(const Team& team) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_assetType", _assetType);
        v("_assetID", _assetID);
    }

private:
    AssetType _assetType = AssetType::Player;
    std::string _assetID;
};

// An offer made by a computer-run team: the assets of the user's team it asks for
// (_includedTeammates) and what it gives in return (_tradeAssetsOffered).
class TradeOffer {
public:
    // For loading a saved record.
    TradeOffer() = default;
    explicit TradeOffer(int teamID) : _teamID(teamID) {}

    int GetOfferingTeamID() const { return _teamID; }
    const std::vector<TradeAssetWrapper>& GetIncludedTeammates() const {
        return _includedTeammates;
    }
    const std::vector<TradeAssetWrapper>& GetTradeAssetsOffered() const {
        return _tradeAssetsOffered;
    }

    // Append a wrapper of kind Player when the asset is a player and DraftPick otherwise.
    void AddTeammate(const ITradeable& asset);
    void AddAsset(const ITradeable& asset);

    using ResolvedAssets = std::pair<std::vector<TradeablePtr>, std::vector<TradeablePtr>>;

    // Resolves both sides now: (requested assets still held by the user's team, offered assets
    // still held by the offering team); assets no longer there are left out. Nothing when the
    // offer gives nothing.
    std::optional<ResolvedAssets> GetAssets(const Team& userTeam, const Team& offeringTeam) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_teamID", _teamID);
        v("_includedTeammates", _includedTeammates);
        v("_tradeAssetsOffered", _tradeAssetsOffered);
    }

private:
    static TradeAssetWrapper WrapperFor(const ITradeable& asset);

    int _teamID = -1;
    std::vector<TradeAssetWrapper> _includedTeammates;
    std::vector<TradeAssetWrapper> _tradeAssetsOffered;
};

}  // namespace cw
