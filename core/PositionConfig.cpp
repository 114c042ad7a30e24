#include "core/PositionConfig.h"

#include <cstdint>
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
    // A generated player holds exactly his position's skills in its order, each once. Then the
    // pair loop below adds exactly one term per stat, in stat order, and walking both lists in
    // step adds the same terms in the same order: the same float sum. Lineups rate every
    // candidate at each redraw, so this case is worth its own loop.
    if (playerSkills.size() == _positionStats.size()) {
        // Skills seen so far, one bit each. A value read from a damaged file may lie beyond 63;
        // folding it onto a lower bit can only report a duplicate that is not there, which
        // sends the list to the pair loop, never a wrong sum.
        static_assert(kSkillCount <= 64, "every skill has a bit of its own");
        uint64_t seen = 0;
        float stepSum = 0.0f;
        bool inStep = true;
        for (size_t i = 0; i < _positionStats.size(); ++i) {
            const PositionStat& stat = _positionStats[i];
            const PlayerSkill& skill = playerSkills[i];
            const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(skill.GetSkill()) & 63u);
            if (skill.GetSkill() != stat.GetSkill() || (seen & bit) != 0) {
                inStep = false;
                break;
            }
            seen |= bit;
            stepSum += stat.GetSkillWeight() * static_cast<float>(skill.GetRatingForSkill());
        }
        if (inStep) {
            return engine::RoundHalfEven(stepSum);
        }
    }
    // Any other list: a skill listed twice counts twice, a missing one adds nothing.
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
