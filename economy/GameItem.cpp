#include "economy/GameItem.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace cw {

GameItem::GameItem(ItemType type, BallType ballType, int id, int imageID, std::string name,
                   std::vector<SkillBoost> skillBoosts)
    : _itemType(type),
      _ballType(ballType),
      _itemID(id),
      _itemImageID(imageID),
      _itemName(std::move(name)),
      _skillBoosts(std::move(skillBoosts)) {}

std::string GameItem::GetItemImage() const {
    return fmt::format("Items/{}", _itemImageID);
}

std::string GameItem::GetSkillBoostsString() const {
    std::string text;
    for (const SkillBoost& boost : _skillBoosts) {
        std::string skillName(SkillName(boost.GetSkill()));
        std::replace(skillName.begin(), skillName.end(), '_', ' ');
        // The plus sign is part of the line's format, not of the number, so a negative boost
        // reads "+-2".
        text += fmt::format("<color=\"white\">+{} {}</color>\n", boost.GetBoost(), skillName);
    }
    return text;
}

}  // namespace cw
