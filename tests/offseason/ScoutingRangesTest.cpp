/*
 * Checks the functions that blur a prospect's rating and potential into display text, given a
 * scouted fraction and a seed. The same inputs must give the same text on every call, so the tests
 * sweep many seeds and compare the collected results with exact bounds or sets. The text form and
 * the number form of a rating range must agree, and neither display may draw from the shared
 * random generator. The seed itself comes from a hash of the prospect's name, which the last test
 * pins to fixed values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "core/ConfigManager.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "offseason/DraftTestSupport.h"
#include "offseason/ScoutingRanges.h"

namespace cw {
namespace {

using Extensions::GetPotentialRange;
using Extensions::GetRatingRange;
using Extensions::GetRatingRangeNumbers;
using ::testing::UnorderedElementsAreArray;

// The checks on whole spreads expect every possible offset to turn up at least once. The widest
// spread tested has nine values, so this count leaves ample room.
constexpr int kSeeds = 2000;

// Turns "low - high" back into numbers. A text such as "?" or "67" fails the expectation but does
// not stop the test, and the numbers that were not read stay 0.
std::pair<int, int> ParseRange(const std::string& text) {
    int low = 0;
    int high = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d - %d", &low, &high), 2) << text;
    return {low, high};
}

// --- Rating ---

struct RatingTextCase {
    float accuracy;
    // Empty for a range.
    const char* exact;
};

class ScoutingRangeRatingTextTest : public ::testing::TestWithParam<RatingTextCase> {};

TEST_P(ScoutingRangeRatingTextTest, HidesRangesOrRevealsAndRedrawsAlike) {
    const float accuracy = GetParam().accuracy;
    // The factor spreads the seeds from -395950 to 388031, so negative seeds are covered too. A
    // name's hash can become one when it is cast to int.
    for (int seed = -50; seed < 50; ++seed) {
        const std::string text = GetRatingRange(67, accuracy, seed * 7919);
        // A redraw, with the shared generator moved on meanwhile, shows the same text.
        engine::Random::Value();
        EXPECT_EQ(GetRatingRange(67, accuracy, seed * 7919), text);
        if (GetParam().exact != nullptr) {
            EXPECT_EQ(text, GetParam().exact) << accuracy;
            continue;
        }
        // Even at 0.96 and 0.99 the text is still a range; the table expects the bare rating at
        // 1.0.
        const auto [low, high] = ParseRange(text);
        EXPECT_LE(low, 67) << text;
        EXPECT_GE(high, 67) << text;
        // Text and numbers are worked out by separate calls, so this holds only if both derive the
        // same range from the same seed.
        EXPECT_EQ(std::make_pair(low, high), GetRatingRangeNumbers(67, accuracy, seed * 7919));
        EXPECT_EQ(text, std::to_string(low) + " - " + std::to_string(high));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accuracies, ScoutingRangeRatingTextTest,
    ::testing::Values(RatingTextCase{0.0f, "?"}, RatingTextCase{0.1f, "?"},
                      RatingTextCase{0.19f, "?"}, RatingTextCase{0.2f, nullptr},
                      RatingTextCase{0.5f, nullptr}, RatingTextCase{0.96f, nullptr},
                      RatingTextCase{0.99f, nullptr}, RatingTextCase{1.0f, "67"}));

// The bounds are offsets from the true rating. At 0.2 a true 50 gives a low of 42 to 50 and a high
// of 51 to 58.
struct SpreadCase {
    float accuracy;
    int lowestLow;
    int lowestHigh;
    int highestHigh;
};

class ScoutingRangeSpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ScoutingRangeSpreadTest, RangeSpansTheWholeSpreadForTheAccuracy) {
    const SpreadCase& c = GetParam();
    std::set<int> lows;
    std::set<int> highs;
    for (int seed = 0; seed < kSeeds; ++seed) {
        const auto [low, high] = GetRatingRangeNumbers(50, c.accuracy, seed);
        lows.insert(low - 50);
        highs.insert(high - 50);
    }
    // Every offset of the spread occurs, and nothing outside it.
    EXPECT_EQ(*lows.begin(), c.lowestLow);
    EXPECT_EQ(*lows.rbegin(), 0);
    EXPECT_EQ(*highs.begin(), c.lowestHigh);
    EXPECT_EQ(*highs.rbegin(), c.highestHigh);
    // With both ends fixed, the size of the set proves there are no gaps: a lowest offset of -8
    // needs 1 + 8 = 9 different lows, and highs from 1 to 8 need 8.
    EXPECT_EQ(lows.size(), static_cast<size_t>(1 - c.lowestLow));
    EXPECT_EQ(highs.size(), static_cast<size_t>(c.highestHigh - c.lowestHigh + 1));
}

INSTANTIATE_TEST_SUITE_P(Accuracies, ScoutingRangeSpreadTest,
                         ::testing::Values(SpreadCase{0.2f, -8, 1, 8}, SpreadCase{0.8f, -2, 1, 2},
                                           // A spread below 1 still never puts the range above
                                           // the truth.
                                           SpreadCase{0.99f, 0, 0, 1}));

// Records the first draw after a fixed seed, seeds again, and runs 200 displays. A single draw
// from the shared generator in any of them would shift the next value away from the recorded one.
TEST(ScoutingRangeTest, DisplaysLeaveTheSharedGeneratorAlone) {
    engine::Random::Seed(99);
    const uint32_t expected = engine::Random::NextUInt32();
    engine::Random::Seed(99);
    for (int seed = 0; seed < 100; ++seed) {
        GetRatingRange(60, 0.4f, seed);
        GetPotentialRange(2, 0.4f, seed);
    }
    EXPECT_EQ(engine::Random::NextUInt32(), expected);
}

// --- Potential ---

struct PotentialCase {
    const char* name;
    float accuracy;
    Potential potential;
    // Every text that occurs over all the seeds. The match is exact, so a grade that never appears
    // fails the test just as an unexpected one does.
    std::set<std::string> shown;
};

class ScoutingRangePotentialTest : public ::testing::TestWithParam<PotentialCase> {};

TEST_P(ScoutingRangePotentialTest, ShowsAGradeNeverBetterThanTheTruth) {
    const PotentialCase& c = GetParam();
    std::set<std::string> shown;
    for (int seed = 0; seed < kSeeds; ++seed) {
        const std::string text = GetPotentialRange(static_cast<int>(c.potential), c.accuracy, seed);
        EXPECT_EQ(GetPotentialRange(static_cast<int>(c.potential), c.accuracy, seed), text);
        shown.insert(text);
    }
    EXPECT_THAT(shown, UnorderedElementsAreArray(c.shown));
}

// Filler reads "F" when fully scouted, the last grade there is, so one step worse already falls
// off the scale and gives "?".
INSTANTIATE_TEST_SUITE_P(
    Grades, ScoutingRangePotentialTest,
    ::testing::Values(
        PotentialCase{"Unscouted", 0.0f, Potential::Elite, {"?"}},
        // At 0.2 the grade shown is 1 to 5 steps worse; past "F" it reads "?".
        PotentialCase{"EliteAtOneStep", 0.2f, Potential::Elite, {"B-A", "C-B", "D-C", "F", "?"}},
        PotentialCase{"FillerAtOneStep", 0.2f, Potential::Filler, {"?"}},
        PotentialCase{"EliteAtTwoSteps", 0.4f, Potential::Elite, {"B-A", "C-B"}},
        PotentialCase{"StarterAtThreeSteps", 0.6f, Potential::Starter, {"C-B", "D-C", "F"}},
        PotentialCase{"BenchAtFourSteps", 0.8f, Potential::Bench, {"D-C", "F"}},
        // A scout's factor gives fractions between the steps: 0.24 shows 1 to 4 steps worse.
        PotentialCase{
            "EliteWithScoutAtOneStep", 0.24f, Potential::Elite, {"B-A", "C-B", "D-C", "F"}},
        PotentialCase{"FullyScoutedElite", 1.0f, Potential::Elite, {"A+"}},
        PotentialCase{"FullyScoutedFiller", 1.0f, Potential::Filler, {"F"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoutingRangeTest, GradeTextsByIndex) {
    const char* expected[] = {"?", "A+", "B-A", "C-B", "D-C", "F", "?"};
    // The array starts at index -1, hence the shift by one. The grades run from 0 to 4, and an
    // index on either side of them reads "?".
    for (int index = -1; index <= 5; ++index) {
        EXPECT_EQ(Extensions::GetPotentialGrade(index), expected[index + 1]) << index;
    }
}

// --- Seed ---

TEST(ScoutingRangeTest, SeedIsTheFnv1aHashOfTheFullName) {
    // Published FNV-1a test vectors, so the seed is the same in every run and on every machine.
    EXPECT_EQ(Extensions::Fnv1a32(""), 0x811c9dc5u);
    EXPECT_EQ(Extensions::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(Extensions::Fnv1a32("foobar"), 0xbf9cf968u);

    // The scene is needed for its configuration, which supplies a real position for the player.
    testing::PlayScene play(draft_testing::DraftConfig());
    const Position& position =
        play.Context().Configuration().GetCurrentConfig().PositionConfig.GetPositions().front();
    // Names read from a list with carriage-return line ends still seed as the shown name.
    const Player prospect(kDraftProspect, "Ann\r", "Lee\r", position, 50);
    // Both carriage returns are dropped and the names joined with one space before hashing.
    // Otherwise the seed would depend on the line ends of the name list.
    EXPECT_EQ(Extensions::GetScoutingSeed(prospect),
              static_cast<int>(Extensions::Fnv1a32("Ann Lee")));
}

}  // namespace
}  // namespace cw
