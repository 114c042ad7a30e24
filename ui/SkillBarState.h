#pragma once

#include <string>
#include <string_view>

#include "model/Skill.h"

namespace cw {

class PlayerSkill;

// What one skill bar shows: its title (markup), the main fill and an optional second fill drawn
// behind it for a boost or a range. Fills are fractions of the bar, rating / 99; the view clamps
// them to the bar, the title keeps the real figures.
struct SkillBarState {
    bool shown = true;
    std::string title;
    float fill = 0.0f;
    bool secondaryShown = false;
    float secondaryFill = 0.0f;

    // "{name}   <b><color="white">{rating}</color></b>", one fill.
    static SkillBarState ForSkill(const PlayerSkill& playerSkill);
    static SkillBarState ForRating(std::string_view name, int rating);
    // "{name}   <b><color="white">{rating + boost, 0..99} (+{boost})</color></b>", the second fill
    // at rating + boost.
    static SkillBarState WithBoost(std::string_view name, int rating, int boost);
    // "{name}   <b><color="white">{min} - {max}</color></b>", fills at both ends of the range.
    static SkillBarState WithRange(std::string_view name, int minRating, int maxRating);
    static SkillBarState Hidden();

    // The skill's enumerator name with every "_" written as a blank ("Three Point Shooting").
    static std::string SkillTitle(Skill skill);
};

}  // namespace cw
