#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

// The kind of an equipment item; it decides the inventory filter and the slot it fills.
enum class ItemType : int32_t {
    Shoes = 0,
    ArmSleeves = 1,
    Sweatbands = 2,
    Undershirt = 3,
};

inline constexpr int kItemTypeCount = 4;

inline constexpr std::array<std::string_view, kItemTypeCount> kItemTypeNames = {
    "Shoes", "ArmSleeves", "Sweatbands", "Undershirt"};

inline std::string_view ItemTypeName(ItemType type) {
    const auto index = static_cast<size_t>(type);
    return index < kItemTypeNames.size() ? kItemTypeNames[index] : std::string_view("Unknown");
}

// Only the member names as spelled above are accepted; the item file is authored by hand and a
// near miss ("shoes", "0") is more likely a typo than a wish.
inline std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kItemTypeNames.size(); ++i) {
        if (kItemTypeNames[i] == name) {
            return static_cast<ItemType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
