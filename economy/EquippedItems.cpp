/*
 * Counts what the user's players have equipped and words the empty inventory's message from that
 * count.
 */
#include "economy/EquippedItems.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/Team.h"

namespace cw {

int EquippedItemCount(const GameContext& context) {
    const TeamPtr team = context.UserTeam();
    // Having no team reads as nothing equipped.
    if (team == nullptr) {
        return 0;
    }
    int count = 0;
    for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
        for (const OwnedGameItem& entry : player->GetEquippedItems()) {
            // An entry with an amount of zero or less still counts as one item, so amounts of 0
            // and 2 give 3.
            count += std::max(1, entry.GetAmountInInventory());
        }
    }
    return count;
}

std::string EmptyInventoryText(int equipped) {
    if (equipped <= 0) {
        return "No items yet";
    }
    return equipped == 1 ? "No spare items: your one item is equipped on a player"
                         : fmt::format("No spare items: all {0} are equipped on your players",
                                       equipped);
}

}  // namespace cw
