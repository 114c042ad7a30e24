#include <gtest/gtest.h>

#include <vector>

#include "core/PositionConfig.h"
#include "engine/Math.h"

namespace cw {
namespace {

// The rating as the rule states it: every (stat, skill) pair with the same skill adds
// weight x rating, stats in order, skills in order, in single precision.
int PairSum(const Position& position, const std::vector<PlayerSkill>& skills) {
    float sum = 0.0f;
    for (const PositionStat& stat : position.GetPositionStats()) {
        for (const PlayerSkill& skill : skills) {
            if (skill.GetSkill() == stat.GetSkill()) {
                sum += stat.GetSkillWeight() * static_cast<float>(skill.GetRatingForSkill());
            }
        }
    }
    return engine::RoundHalfEven(sum);
}

// 2^24 + 1 + 1 in float is 2^24 when added from the big end and 2^24 + 2 from the small end, so
// these cases fail for any summing order but the stats' own.
constexpr int kBig = 16777216;

TEST(PositionRatingTest, SumsInStatOrder) {
    const Position bigFirst("Test", 1,
                            {PositionStat(Skill::Speed, 1.0f), PositionStat(Skill::Passing, 1.0f),
                             PositionStat(Skill::Blocking, 1.0f)});
    const Position bigLast("Test", 1,
                           {PositionStat(Skill::Blocking, 1.0f), PositionStat(Skill::Passing, 1.0f),
                            PositionStat(Skill::Speed, 1.0f)});
    const std::vector<PlayerSkill> speedFirst = {PlayerSkill(Skill::Speed, kBig),
                                                 PlayerSkill(Skill::Passing, 1),
                                                 PlayerSkill(Skill::Blocking, 1)};
    const std::vector<PlayerSkill> speedLast = {PlayerSkill(Skill::Blocking, 1),
                                                PlayerSkill(Skill::Passing, 1),
                                                PlayerSkill(Skill::Speed, kBig)};
    EXPECT_EQ(bigFirst.CalculateAverageRatingForPosition(speedFirst), kBig);
    EXPECT_EQ(bigFirst.CalculateAverageRatingForPosition(speedLast), kBig);
    EXPECT_EQ(bigLast.CalculateAverageRatingForPosition(speedLast), kBig + 2);
    EXPECT_EQ(bigLast.CalculateAverageRatingForPosition(speedFirst), kBig + 2);
}

TEST(PositionRatingTest, EverySkillListMatchesThePairSum) {
    const Position distinct("Test", 1,
                            {PositionStat(Skill::Speed, 0.25f), PositionStat(Skill::Passing, 0.75f),
                             PositionStat(Skill::Blocking, 0.1f)});
    const Position twice("Test", 1,
                         {PositionStat(Skill::Speed, 0.5f), PositionStat(Skill::Speed, 0.5f),
                          PositionStat(Skill::Passing, 0.3f)});
    const std::vector<std::vector<PlayerSkill>> lists = {
        {PlayerSkill(Skill::Speed, 80), PlayerSkill(Skill::Passing, 60),
         PlayerSkill(Skill::Blocking, 90)},
        // Same skills in another order.
        {PlayerSkill(Skill::Passing, 60), PlayerSkill(Skill::Speed, 80),
         PlayerSkill(Skill::Blocking, 90)},
        // One skill twice, another missing, at the same length.
        {PlayerSkill(Skill::Speed, 80), PlayerSkill(Skill::Speed, 70),
         PlayerSkill(Skill::Passing, 90)},
        {PlayerSkill(Skill::Speed, 80), PlayerSkill(Skill::Passing, 60),
         PlayerSkill(Skill::Dunking, 90)},
        {PlayerSkill(Skill::Speed, 80), PlayerSkill(Skill::Passing, 60)},
        {PlayerSkill(Skill::Speed, 80), PlayerSkill(Skill::Passing, 60),
         PlayerSkill(Skill::Blocking, 90), PlayerSkill(Skill::Speed, 40)},
        {},
    };
    for (const Position* position : {&distinct, &twice}) {
        for (size_t i = 0; i < lists.size(); ++i) {
            EXPECT_EQ(position->CalculateAverageRatingForPosition(lists[i]),
                      PairSum(*position, lists[i]))
                << "list " << i;
        }
    }
    // A position listing a skill twice counts a player's skill twice even when the lists match
    // entry for entry: 0.5 x 80 + 0.5 x 80 + 0.5 x 70 + 0.5 x 70 + 0.3 x 90.
    EXPECT_EQ(twice.CalculateAverageRatingForPosition(lists[2]), 177);
}

}  // namespace
}  // namespace cw
