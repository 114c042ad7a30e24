/*
 * Turns skill ratings into the text and fill fractions that a skill bar shows. ForSkill reduces a
 * player's skill to a name and a number and hands them to ForRating, while the boost and range
 * builders add a second fill. Nothing is stored between calls.
 */
#include "ui/SkillBarState.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/PlayerSkill.h"

namespace cw {

namespace {

constexpr float kTopOfScale = 99.0f;

float FillOf(int rating) {
    return static_cast<float>(rating) / kTopOfScale;
}

}  // namespace

SkillBarState SkillBarState::ForSkill(const PlayerSkill& playerSkill) {
    return ForRating(SkillTitle(playerSkill.GetSkill()), playerSkill.GetRatingForSkill());
}

SkillBarState SkillBarState::ForRating(std::string_view name, int rating) {
    SkillBarState bar;
    bar.title = fmt::format("{0}   <b><color=\"white\">{1}</color></b>", name, rating);
    bar.fill = FillOf(rating);
    return bar;
}

// With rating 95 and boost 10 the title reads "99 (+10)", the main fill is 95 / 99, about 0.96,
// and the second is 105 / 99, about 1.06, left above 1 for the view to clamp.
SkillBarState SkillBarState::WithBoost(std::string_view name, int rating, int boost) {
    SkillBarState bar;
    bar.title = fmt::format("{0}   <b><color=\"white\">{1} (+{2})</color></b>", name,
                            std::clamp(rating + boost, 0, 99), boost);
    bar.fill = FillOf(rating);
    bar.secondaryShown = true;
    bar.secondaryFill = FillOf(rating + boost);
    return bar;
}

SkillBarState SkillBarState::WithRange(std::string_view name, int minRating, int maxRating) {
    SkillBarState bar;
    bar.title =
        fmt::format("{0}   <b><color=\"white\">{1} - {2}</color></b>", name, minRating, maxRating);
    bar.fill = FillOf(minRating);
    bar.secondaryShown = true;
    bar.secondaryFill = FillOf(maxRating);
    return bar;
}

SkillBarState SkillBarState::Hidden() {
    SkillBarState bar;
    bar.shown = false;
    return bar;
}

std::string SkillBarState::SkillTitle(Skill skill) {
    std::string name(SkillName(skill));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

}  // namespace cw
