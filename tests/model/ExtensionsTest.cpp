/*
 * Pins down small helpers for money and per-game texts, media expectations, removal by ID,
 * shuffling and reading integers. The text cases compare inputs with their expected output. The
 * removal cases build a scene first, because their players and picks depend on its configuration,
 * and capture the log to see the warning for an unknown ID. Shuffling is checked both for its
 * result and for the list it changes in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/ConfigFixture.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/DraftPick.h"

namespace cw {
namespace {

// The unit is chosen before rounding: 999999 is below a million, so it stays in K and becomes
// 1000.0K. Halves go to the even tenth: 1050000 is 10.5 tenths of a million and gives 1.0M,
// 1150000 is 11.5 tenths and gives 1.2M.
TEST(ExtensionsTest, MoneyTextsOfIntegers) {
    EXPECT_EQ(Extensions::ConvertToMonetaryString(999999), "1000.0K");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1000000), "1.0M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1050000), "1.0M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1150000), "1.2M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(12250000), "12.2M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(7349790), "7.3M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(150000000), "150.0M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(750000), "750.0K");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(2500), "2.5K");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(0), "0.0K");
}

// Floats must give the same texts as integers. 999999.9f is stored as 999999.875, still below a
// million. 1.15 has no exact binary form and is stored slightly low, so rounding that quotient
// directly would give 1.1M.
TEST(ExtensionsTest, MoneyTextsOfFloats) {
    EXPECT_EQ(Extensions::ConvertToMonetaryString(999999.0f), "1000.0K");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(999999.9f), "1000.0K");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1000000.0f), "1.0M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1050000.0f), "1.0M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(1150000.0f), "1.2M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(12250000.0f), "12.2M");
    EXPECT_EQ(Extensions::ConvertToMonetaryString(2500.0f), "2.5K");
}

// The values are the edges of the bands: up to 0, 1 to 5, 6 to 15, 16 to 24 and from 25. A
// negative value falls into the top band.
TEST(ExtensionsTest, MediaExpectationBoundaries) {
    EXPECT_EQ(Extensions::GetMediaExpectation(-1), "Championship favorite");
    EXPECT_EQ(Extensions::GetMediaExpectation(0), "Championship favorite");
    EXPECT_EQ(Extensions::GetMediaExpectation(1), "Championship contender");
    EXPECT_EQ(Extensions::GetMediaExpectation(5), "Championship contender");
    EXPECT_EQ(Extensions::GetMediaExpectation(6), "Playoff team");
    EXPECT_EQ(Extensions::GetMediaExpectation(15), "Playoff team");
    EXPECT_EQ(Extensions::GetMediaExpectation(16), "Mid-tier contender");
    EXPECT_EQ(Extensions::GetMediaExpectation(24), "Mid-tier contender");
    EXPECT_EQ(Extensions::GetMediaExpectation(25), "Underdog challenger");
    EXPECT_EQ(Extensions::GetMediaExpectation(29), "Underdog challenger");
}

TEST(ExtensionsTest, RemoveByPlayerIDRemovesTheFirstMatchOrWarns) {
    testing::ConfigScene scene(testing::TestConfig());
    const Position& position =
        *scene.Context().Configuration().GetCurrentConfig().PositionConfig.GetPosition("Test");
    auto a = std::make_shared<Player>("A", "A", position, 50, 1);
    auto b = std::make_shared<Player>("B", "B", position, 50, 1);
    // The same player is listed twice, so only the first entry may go and the rest must keep its
    // order.
    PlayerList players{a, b, a};
    Extensions::RemoveByPlayerID(players, a->GetPlayerID());
    EXPECT_EQ(players, (PlayerList{b, a}));

    // Capturing starts after the successful removal, so the warning is the first line captured.
    engine::LogCapture log;
    Extensions::RemoveByPlayerID(players, "missing-id");
    EXPECT_EQ(players.size(), 2u);
    EXPECT_TRUE(log.Contains("No player found with id missing-id"));
    EXPECT_EQ(log.Lines().at(0).level, engine::LogLevel::Warning);
}

TEST(ExtensionsTest, RemoveByPickIDRemovesTheFirstMatchOrWarns) {
    testing::ConfigScene scene(testing::TestConfig());
    auto first = std::make_shared<DraftPick>(1, 1);
    auto second = std::make_shared<DraftPick>(1, 2);
    std::vector<DraftPickPtr> picks{first, second};
    Extensions::RemoveByPickID(picks, second->GetPickID());
    EXPECT_EQ(picks, (std::vector<DraftPickPtr>{first}));

    engine::LogCapture log;
    Extensions::RemoveByPickID(picks, "nope");
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_TRUE(log.Contains("No draft pick found with id nope"));
}

TEST(ExtensionsTest, ShuffleOfOneEntryReturnsACopy) {
    std::vector<int> one{7};
    std::vector<int> copy = Extensions::Shuffle(one);
    EXPECT_EQ(copy, (std::vector<int>{7}));
    EXPECT_EQ(one, (std::vector<int>{7}));
    std::vector<int> none;
    EXPECT_TRUE(Extensions::Shuffle(none).empty());
}

TEST(ExtensionsTest, ShuffleLeavesTheListShuffledLikeItsResult) {
    engine::Random::Seed(41);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Shuffle changes its argument as well as returning the result, so a caller who needs the old
    // order must copy it first.
    const std::vector<int> result = Extensions::Shuffle(list);
    EXPECT_EQ(result, list);
    std::vector<int> sorted = result;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Every element reaches every place.
    std::vector<std::vector<int>> counts(4, std::vector<int>(4, 0));
    // Each pair of element and place should come up 8000 / 4 = 2000 times. The standard deviation
    // is about 39, so a margin of 200 leaves ample room for chance.
    for (int i = 0; i < 8000; ++i) {
        std::vector<int> four{0, 1, 2, 3};
        Extensions::Shuffle(four);
        for (int place = 0; place < 4; ++place) {
            ++counts[static_cast<size_t>(four[static_cast<size_t>(place)])]
                    [static_cast<size_t>(place)];
        }
    }
    for (const auto& row : counts) {
        for (int count : row) {
            EXPECT_NEAR(count, 2000, 200);
        }
    }
}

// Spaces around the number and a leading sign are accepted. Text that is no number gives 0, so a
// caller cannot tell it from a real 0.
TEST(ExtensionsTest, IntFromString) {
    EXPECT_EQ(Extensions::GetIntFromString("42"), 42);
    EXPECT_EQ(Extensions::GetIntFromString(" -7 "), -7);
    EXPECT_EQ(Extensions::GetIntFromString("+3"), 3);
    EXPECT_EQ(Extensions::GetIntFromString("x"), 0);
    EXPECT_EQ(Extensions::GetIntFromString(""), 0);
}

// One rule for every per-game figure: tenths rounded half to even, always one decimal.
TEST(ExtensionsTest, PerGameFiguresHaveOneDecimalAndRoundHalvesToEven) {
    // Quarters are exact in binary, so those entries are true halves of a tenth. 99.96 checks that
    // rounding carries into a new digit.
    const struct {
        float average;
        const char* text;
    } cases[] = {
        // Exact halves go to the even tenth: 9.75 and 2.75 up, 0.25 and 2.25 down.
        {8.0f, "8.0"},   {0.0f, "0.0"},   {9.75f, "9.8"},     {2.75f, "2.8"},
        {0.25f, "0.2"},  {2.25f, "2.2"},  {19.04f, "19.0"},   {7.46f, "7.5"},
        {12.345f, "12.3"}, {99.96f, "100.0"}, {-1.5f, "-1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::PerGameText(c.average), c.text) << c.average;
    }
}

}  // namespace
}  // namespace cw
