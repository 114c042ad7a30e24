#pragma once

#include "model/Skill.h"

namespace cw {

// One skill of one player. Ratings are generated on a 0-99 scale, but development and editing
// apply no bound, so a rating may leave that range.
class PlayerSkill {
public:
    // For loading a saved record.
    PlayerSkill() = default;
    PlayerSkill(Skill skill, int rating) : _skill(skill), _skillRating(rating) {}

    Skill GetSkill() const { return _skill; }
    // The stored rating, without the points of equipped items.
    int GetRatingForSkill() const { return _skillRating; }
    void EditRating(int amount) { _skillRating += amount; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_skill", _skill);
        v("_skillRating", _skillRating);
    }

private:
    Skill _skill = Skill::Speed;
    int _skillRating = 0;
};

}  // namespace cw
