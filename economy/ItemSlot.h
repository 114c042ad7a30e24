#pragma once

#include "economy/ItemType.h"
#include "engine/Event.h"

namespace cw {

// The item slots of the player screen. An empty slot's add control raises OnFilterUpdated with
// its kind just before it opens the inventory, so the inventory lists only items that fit it.
struct ItemSlot {
    static inline engine::Event<bool, ItemType> OnFilterUpdated;
};

}  // namespace cw
