#include "model/PlayerHeight.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "model/Player.h"

namespace cw {

namespace {

struct PositionHeights {
    std::string_view position;
    HeightRange range;
};

constexpr std::array<PositionHeights, 5> kHeights{{
    {"Point Guard", {72, 77}},     // 6'0" to 6'5"
    {"Shooting Guard", {75, 79}},  // 6'3" to 6'7"
    {"Small Forward", {78, 81}},   // 6'6" to 6'9"
    {"Power Forward", {80, 83}},   // 6'8" to 6'11"
    {"Center", {82, 86}},          // 6'10" to 7'2"
}};

// FNV-1a: the same on every platform and standard library, unlike std::hash, so a player keeps
// his height across builds.
uint64_t StableHash(std::string_view text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    // One splitmix64 finaliser: IDs that differ in their last character spread over the range.
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

}  // namespace

HeightRange HeightRangeFor(std::string_view position) {
    for (const PositionHeights& entry : kHeights) {
        if (entry.position == position) {
            return entry.range;
        }
    }
    return kHeights[2].range;
}

int HeightInInches(std::string_view playerID, std::string_view position) {
    const HeightRange range = HeightRangeFor(position);
    const auto span = static_cast<uint64_t>(range.tallest - range.shortest + 1);
    return range.shortest + static_cast<int>(StableHash(playerID) % span);
}

int HeightInInches(const Player& player) {
    return HeightInInches(player.GetPlayerID(), player.GetPosition());
}

std::string HeightText(int inches) {
    return fmt::format("{}'{}\"", inches / 12, inches % 12);
}

std::string HeightText(const Player& player) {
    return HeightText(HeightInInches(player));
}

}  // namespace cw
