#include "core/PositionConfig.h"

#include <utility>

#include "engine/Math.h"

namespace cw {

Position::Position(std::string positionName, int amountInStartingTeam,
                   std::vector<PositionStat> positionStats)
    : _positionName(std::move(positionName)),
      _amountInStartingTeam(amountInStartingTeam),
      _positionStats(std::move(positionStats)) {
    GetTotalOfWeights();
}

Position Position::Uniform(std::string positionName, int amountInStartingTeam, int skillCount) {
    std::vector<PositionStat> stats;
    const float weight = skillCount > 0 ? 1.0f / static_cast<float>(skillCount) : 0.0f;
    for (int i = 0; i < skillCount; ++i) {
        stats.emplace_back(static_cast<Skill>(i), weight);
    }
    return Position(std::move(positionName), amountInStartingTeam, std::move(stats));
}

float Position::GetTotalOfWeights() {
    float total = 0.0f;
    for (const PositionStat& stat : _positionStats) {
        total += stat.GetSkillWeight();
    }
    _totalWeightOfSkills = total;
    return total;
}

int Position::CalculateAverageRatingForPosition(
    const std::vector<PlayerSkill>& playerSkills) const {
    float sum = 0.0f;
    for (const PositionStat& stat : _positionStats) {
        for (const PlayerSkill& skill : playerSkills) {
            if (skill.GetSkill() == stat.GetSkill()) {
                sum += stat.GetSkillWeight() * static_cast<float>(skill.GetRatingForSkill());
            }
        }
    }
    return engine::RoundHalfEven(sum);
}

const Position* PositionConfig::GetPosition(std::string_view position) const {
    for (const Position& candidate : _positions) {
        if (candidate.GetPositionName() == position) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace cw
