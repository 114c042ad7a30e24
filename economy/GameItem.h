#pragma once

#include <string>
#include <vector>

#include "economy/BallType.h"
#include "economy/ItemType.h"
#include "economy/SkillBoost.h"

namespace cw {

// One entry of the item catalogue. Catalogue entries never change; what a user holds or a
// player wears is an OwnedGameItem that refers to one by its ID.
class GameItem {
public:
    // Every catalogue item lasts this many games once equipped.
    static constexpr int kGamesPerItem = 50;

    GameItem(ItemType type, BallType ballType, int id, int imageID, std::string name,
             std::vector<SkillBoost> skillBoosts);

    int GetItemID() const { return _itemID; }
    int GetItemImageID() const { return _itemImageID; }
    int GetGamesRemaining() const { return _gamesRemaining; }
    BallType GetBallType() const { return _ballType; }
    ItemType GetItemType() const { return _itemType; }
    const std::string& GetItemName() const { return _itemName; }
    const std::vector<SkillBoost>& GetSkillBoosts() const { return _skillBoosts; }

    // The asset path of the item's picture, "Items/{image number}".
    std::string GetItemImage() const;
    // One white rich-text line per boost, "+{boost} {skill with spaces}".
    std::string GetSkillBoostsString() const;

private:
    ItemType _itemType;
    BallType _ballType;
    int _itemID;
    int _itemImageID;
    std::string _itemName;
    std::vector<SkillBoost> _skillBoosts;
    int _gamesRemaining = kGamesPerItem;
};

}  // namespace cw
