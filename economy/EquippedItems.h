#pragma once

#include <string>

namespace cw {

class GameContext;

// The items equipped on the user's players: they have left the inventory, so an empty
// inventory does not mean that the user owns nothing.
int EquippedItemCount(const GameContext& context);

// What an empty inventory says: "No items yet" only when nothing is equipped either.
std::string EmptyInventoryText(int equipped);

}  // namespace cw
