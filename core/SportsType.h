/*
 * Lists the sports and converts between a sport and its name in both directions through one shared
 * table.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cw {

// The sport a configuration describes. Only basketball has a schedule generator and a match
// simulator.
enum class SportsType { Basketball = 0, Baseball = 1, IceHockey = 2, Football = 3 };

// Indexed by the enumerator's value, so the order here must match SportsType.
inline constexpr std::array<std::string_view, 4> kSportsTypeNames = {"Basketball", "Baseball",
                                                                     "IceHockey", "Football"};

// A negative value becomes a huge index in the cast, so the one comparison catches both ends.
inline std::string_view SportsTypeName(SportsType type) {
    const auto index = static_cast<size_t>(type);
    return index < kSportsTypeNames.size() ? kSportsTypeNames[index] : std::string_view("Unknown");
}

inline std::optional<SportsType> SportsTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kSportsTypeNames.size(); ++i) {
        if (kSportsTypeNames[i] == name) {
            return static_cast<SportsType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
