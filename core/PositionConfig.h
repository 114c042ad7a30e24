#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SportsType.h"
#include "model/PlayerSkill.h"
#include "model/Skill.h"

namespace cw {

// One weighted skill of a position.
class PositionStat {
public:
    PositionStat() = default;
    PositionStat(Skill skill, float weight) : _skillName(skill), _skillWeightForPosition(weight) {}

    Skill GetSkill() const { return _skillName; }
    float GetSkillWeight() const { return _skillWeightForPosition; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_skillName", _skillName);
        v("_skillWeightForPosition", _skillWeightForPosition);
    }

private:
    Skill _skillName = Skill::Speed;
    float _skillWeightForPosition = 0.0f;
};

// One playing position: its name (players store it as their position), how many of it stand in a
// starting team (and in a generated squad), and the weighted skills that make up its rating.
class Position {
public:
    Position() = default;
    Position(std::string positionName, int amountInStartingTeam,
             std::vector<PositionStat> positionStats);

    // A position that lists the first `skillCount` skills in enumeration order, all weighted
    // alike (1 / skillCount), so no skill is a key skill. For tests and tools.
    static Position Uniform(std::string positionName, int amountInStartingTeam,
                            int skillCount = kBasketballSkillCount);

    const std::string& GetPositionName() const { return _positionName; }
    int GetAmountInStartingTeam() const { return _amountInStartingTeam; }
    const std::vector<PositionStat>& GetPositionStats() const { return _positionStats; }

    // The sum of the stat weights; also kept in _totalWeightOfSkills.
    float GetTotalOfWeights();
    // Sum of weight x rating over every (stat, player skill) pair with the same skill, rounded
    // half to even. The sum is not divided by the total weight: with weights adding up to 1 the
    // result lies on the skills' scale.
    int CalculateAverageRatingForPosition(const std::vector<PlayerSkill>& playerSkills) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_positionName", _positionName);
        v("_amountInStartingTeam", _amountInStartingTeam);
        v("_totalWeightOfSkills", _totalWeightOfSkills);
        v("_positionStats", _positionStats);
    }

private:
    std::string _positionName;
    int _amountInStartingTeam = 0;
    float _totalWeightOfSkills = 0.0f;
    std::vector<PositionStat> _positionStats;
};

// The table of playing positions of the configured sport.
class PositionConfig {
public:
    PositionConfig() = default;
    PositionConfig(SportsType sportsType, std::vector<Position> positions)
        : _sportsType(sportsType), _positions(std::move(positions)) {}

    SportsType GetSportsType() const { return _sportsType; }
    const std::vector<Position>& GetPositions() const { return _positions; }
    // The first position whose name equals `position` exactly (case-sensitive), or nullptr.
    const Position* GetPosition(std::string_view position) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_sportsType", _sportsType);
        v("_positions", _positions);
    }

private:
    SportsType _sportsType = SportsType::Basketball;
    std::vector<Position> _positions;
};

}  // namespace cw
