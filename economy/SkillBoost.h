#pragma once

#include "model/Skill.h"

namespace cw {

// One raise of one skill, added to the wearer's rating while the item is equipped.
class SkillBoost {
public:
    SkillBoost(Skill skill, int boost) : _skill(skill), _boost(boost) {}

    Skill GetSkill() const { return _skill; }
    int GetBoost() const { return _boost; }

    bool operator==(const SkillBoost&) const = default;

private:
    Skill _skill;
    int _boost;
};

}  // namespace cw
