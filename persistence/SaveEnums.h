#pragma once

#include <string_view>
#include <type_traits>

#include "core/SeasonStage.h"
#include "model/Potential.h"
#include "model/Skill.h"
#include "offseason/StaffMember.h"
#include "offseason/TradeOffer.h"
#include "season/Match.h"

namespace cw::save {

// The values a saved enumeration may take. A number outside them comes from a damaged file and
// must not reach the game, which indexes tables with some of them. An enumeration without an
// entry here accepts any number of its underlying type.
template <class E>
struct SavedEnum {
    static constexpr bool kChecked = false;
};

template <class E, int First, int Last>
struct SavedEnumRange {
    static constexpr bool kChecked = true;
    static constexpr bool Contains(long long value) { return value >= First && value <= Last; }
};

template <>
struct SavedEnum<Skill> : SavedEnumRange<Skill, 0, kSkillCount - 1> {
    static constexpr std::string_view kName = "skill";
};
template <>
struct SavedEnum<Potential> : SavedEnumRange<Potential, PotentialValue(Potential::Elite),
                                             PotentialValue(Potential::Filler)> {
    static constexpr std::string_view kName = "potential";
};
template <>
struct SavedEnum<SeasonStage> : SavedEnumRange<SeasonStage, 0, 2> {
    static constexpr std::string_view kName = "season stage";
};
template <>
struct SavedEnum<ResultAction>
    : SavedEnumRange<ResultAction, 0, static_cast<int>(ResultAction::FreeThrowMissed)> {
    static constexpr std::string_view kName = "possession result";
};
template <>
struct SavedEnum<AssetType> : SavedEnumRange<AssetType, 0, 1> {
    static constexpr std::string_view kName = "asset type";
};
template <>
struct SavedEnum<BoostType> : SavedEnumRange<BoostType, 0, kBoostTypeCount - 1> {
    static constexpr std::string_view kName = "boost type";
};

}  // namespace cw::save
