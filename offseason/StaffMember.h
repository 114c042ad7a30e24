#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class StaffSystem;

// What a staff member improves. The numbers are part of the save format.
enum class BoostType : int32_t {
    UpgradeChance = 0,
    ScoutingPercentage = 1,
    GameBoost = 2,
    BetterTrades = 3,
    BetterShooting = 4,
    LowerSalary = 5,
};

inline constexpr int kBoostTypeCount = 6;

inline constexpr std::array<std::string_view, kBoostTypeCount> kBoostTypeNames = {
    "UpgradeChance", "ScoutingPercentage", "GameBoost",
    "BetterTrades",  "BetterShooting",     "LowerSalary"};

// The member name, or "Unknown" for a number that is no member (a damaged save).
inline constexpr std::string_view BoostTypeName(BoostType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kBoostTypeCount) {
        return "Unknown";
    }
    return kBoostTypeNames[static_cast<size_t>(index)];
}

inline constexpr bool IsBoostType(BoostType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kBoostTypeCount;
}

// One staff member: a candidate for a post, the holder of a post, or a post's vacant
// placeholder. Records are plain values; a post keeps its own copy.
class StaffMember {
public:
    static constexpr int kPortraitCount = 10;

    // The vacant placeholder: not set, and with a strength that boosts nothing.
    StaffMember() = default;
    // A candidate (not set) of the given strength, with a portrait and a boost type drawn at
    // random. An empty boost list leaves the boost type at its default and logs an error.
    StaffMember(float percentage, const std::vector<BoostType>& possibleBoosts);

    // The asset path of the portrait picture, "Faces/Staff/{n}".
    std::string GetPortrait() const;
    int GetPortraitID() const { return _portraitID; }
    float GetIncreasePercentage() const { return _increasePercentage; }
    BoostType GetBoostType() const { return _boostType; }

    bool IsSet() const { return _isSet; }
    void Set() { _isSet = true; }
    void Unset() { _isSet = false; }

    // The strength as a whole percentage: 1.2 gives 20.
    int GetTruePercentage() const;
    // The staff system's description of this member's boost type, with "{boost}" replaced by
    // the whole percentage.
    std::string GetBoostTypeString(const StaffSystem& staff) const;
    // Makes this record the holder of a post: set, with the other record's portrait, strength
    // and boost type.
    void SetAndAssign(const StaffMember& other);

    // Why a record read from a save cannot hold a post, or nothing when it can.
    std::optional<std::string> FindProblem() const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_isSet", _isSet);
        v("_portraitID", _portraitID);
        v("_increasePercentage", _increasePercentage);
        v("_boostType", _boostType);
    }

    friend bool operator==(const StaffMember&, const StaffMember&) = default;

private:
    bool _isSet = false;
    int _portraitID = 0;
    float _increasePercentage = 1.0f;
    BoostType _boostType = BoostType::UpgradeChance;
};

}  // namespace cw
