#pragma once

#include "model/Skill.h"

#include <algorithm>

namespace cw {

// The ratings the game plays with and saves hold, for skills, players and teams alike. Far
// beyond the 0-99 scale ratings are made on, yet small enough that the trade value's cube of a
// rating and the sums over a roster stay well inside a 32-bit number.
inline constexpr int kLowestRating = -1'000;
inline constexpr int kHighestRating = 1'000;

// One skill of one player. Ratings are generated on a 0-99 scale; development and editing may
// move a rating beyond it, but never out of the range above, so a save can always hold it.
class PlayerSkill {
public:
    // For loading a saved record.
    PlayerSkill() = default;
    PlayerSkill(Skill skill, int rating) : _skill(skill), _skillRating(rating) {}

    Skill GetSkill() const { return _skill; }
    // The stored rating, without the points of equipped items.
    int GetRatingForSkill() const { return _skillRating; }
    void EditRating(int amount) {
        _skillRating = static_cast<int>(std::clamp<long long>(
            static_cast<long long>(_skillRating) + amount, kLowestRating, kHighestRating));
    }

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
