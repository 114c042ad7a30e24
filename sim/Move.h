#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cw {

// What a ball handler can try with the ball.
enum class Move {
    Pass = 0,
    TwoPointer = 1,
    ThreePointer = 2,
    Dunk = 3,
    Layup = 4,
    Dribble = 5,
};

inline constexpr int kMoveCount = 6;

// The names under which the simulator's settings file spells the moves.
inline constexpr std::array<std::string_view, kMoveCount> kMoveNames = {
    "Pass", "TwoPointer", "ThreePointer", "Dunk", "Layup", "Dribble"};

constexpr std::string_view MoveName(Move move) {
    return kMoveNames[static_cast<size_t>(move)];
}

constexpr std::optional<Move> MoveFromName(std::string_view name) {
    for (size_t i = 0; i < kMoveNames.size(); ++i) {
        if (kMoveNames[i] == name) {
            return static_cast<Move>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
