/*
 * Checks how a position turns a player's skills into one rating, and how a list of positions is
 * searched by name. A rating is the sum of weight times skill rating, rounded to a whole number
 * with halves going to even. The positions are small and built by hand, so each sum can be
 * followed on paper.
 */
#include <gtest/gtest.h>

#include "core/PositionConfig.h"

namespace cw {
namespace {

Position HalfAndHalf() {
    return Position("Test", 1,
                    {PositionStat(Skill::Speed, 0.5f), PositionStat(Skill::Passing, 0.5f)});
}

TEST(PositionTest, RatingRoundsHalvesToEven) {
    const Position position = HalfAndHalf();
    // 71.5 goes up to the even 72, 72.5 goes down to the even 72.
    EXPECT_EQ(position.CalculateAverageRatingForPosition(
                  {PlayerSkill(Skill::Speed, 71), PlayerSkill(Skill::Passing, 72)}),
              72);
    EXPECT_EQ(position.CalculateAverageRatingForPosition(
                  {PlayerSkill(Skill::Speed, 72), PlayerSkill(Skill::Passing, 73)}),
              72);
}

TEST(PositionTest, RatingIsNotDividedByTheTotalWeight) {
    const Position position("Test", 1, {PositionStat(Skill::Speed, 0.25f)});
    // 0.25 x 80 = 20. Dividing by the total weight of 0.25 would give 80 instead.
    EXPECT_EQ(position.CalculateAverageRatingForPosition({PlayerSkill(Skill::Speed, 80)}), 20);
}

TEST(PositionTest, SkillListedTwiceCountsTwiceAndMissingSkillAddsNothing) {
    const Position position = HalfAndHalf();
    EXPECT_EQ(position.CalculateAverageRatingForPosition(
                  {PlayerSkill(Skill::Speed, 60), PlayerSkill(Skill::Speed, 60)}),
              60);
    EXPECT_EQ(position.CalculateAverageRatingForPosition({PlayerSkill(Skill::Passing, 60)}), 30);
    EXPECT_EQ(position.CalculateAverageRatingForPosition({PlayerSkill(Skill::Blocking, 99)}), 0);
    EXPECT_EQ(position.CalculateAverageRatingForPosition({}), 0);
}

TEST(PositionTest, TotalOfWeightsIsTheSum) {
    Position position("Test", 1,
                      {PositionStat(Skill::Speed, 0.25f), PositionStat(Skill::Passing, 0.5f),
                       PositionStat(Skill::Blocking, 0.125f)});
    // The three weights are powers of two, so their sum is exact in single precision.
    EXPECT_FLOAT_EQ(position.GetTotalOfWeights(), 0.875f);
    EXPECT_FLOAT_EQ(Position("Empty", 0, {}).GetTotalOfWeights(), 0.0f);
}

TEST(PositionTest, UniformPositionListsTheSkillsInOrder) {
    Position position = Position::Uniform("Guard", 2);
    ASSERT_EQ(position.GetPositionStats().size(), 13u);
    EXPECT_EQ(position.GetPositionStats()[11].GetSkill(), Skill::Rebounding);
    // The thirteen weights add up to 1 only within float rounding, hence the tolerance.
    EXPECT_NEAR(position.GetTotalOfWeights(), 1.0f, 1e-5f);
    EXPECT_EQ(position.GetAmountInStartingTeam(), 2);
}

TEST(PositionConfigTest, LookupIsExactAndCaseSensitive) {
    PositionConfig config(SportsType::Basketball,
                          {Position::Uniform("Center", 1), Position::Uniform("Point Guard", 1),
                           Position::Uniform("Center", 2)});
    ASSERT_NE(config.GetPosition("Center"), nullptr);
    // The first of two equal names wins.
    EXPECT_EQ(config.GetPosition("Center")->GetAmountInStartingTeam(), 1);
    // Neither a different case nor a trailing space is forgiven. A name that is not found gives
    // null, so a caller has to check before dereferencing.
    EXPECT_EQ(config.GetPosition("center"), nullptr);
    EXPECT_EQ(config.GetPosition("Point Guard "), nullptr);
    EXPECT_EQ(config.GetPosition(""), nullptr);
    // The second "Center" stays in the list although the lookup by name does not return it.
    EXPECT_EQ(config.GetPositions().size(), 3u);
}

}  // namespace
}  // namespace cw
