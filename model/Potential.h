#pragma once

#include <string_view>

namespace cw {

// A player's potential class, best first. The numeric value enters the trade value and the
// development chance, so a lower value is a better player.
enum class Potential { Elite = 0, WorldClass = 1, Starter = 2, Bench = 3, Filler = 4 };

inline constexpr int PotentialValue(Potential potential) {
    return static_cast<int>(potential);
}

inline std::string_view PotentialName(Potential potential) {
    switch (potential) {
        case Potential::Elite:
            return "Elite";
        case Potential::WorldClass:
            return "WorldClass";
        case Potential::Starter:
            return "Starter";
        case Potential::Bench:
            return "Bench";
        case Potential::Filler:
            return "Filler";
    }
    return "Unknown";
}

}  // namespace cw
