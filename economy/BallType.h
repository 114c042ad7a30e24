#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

// The rarity of an item, which is also the kind of prize ball that hands it out.
enum class BallType : int32_t {
    Ruby = 0,
    Gold = 1,
    Silver = 2,
};

inline constexpr int kBallTypeCount = 3;

inline constexpr std::array<std::string_view, kBallTypeCount> kBallTypeNames = {"Ruby", "Gold",
                                                                                "Silver"};

inline std::string_view BallTypeName(BallType type) {
    const auto index = static_cast<size_t>(type);
    return index < kBallTypeNames.size() ? kBallTypeNames[index] : std::string_view("Unknown");
}

inline std::optional<BallType> BallTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kBallTypeNames.size(); ++i) {
        if (kBallTypeNames[i] == name) {
            return static_cast<BallType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
