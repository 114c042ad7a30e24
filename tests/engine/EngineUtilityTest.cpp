#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace cw::engine {
namespace {

TEST(MathTest, RoundHalfEvenAndClampedLerp) {
    const std::pair<float, int> cases[] = {{71.5f, 72}, {72.5f, 72},  {-0.5f, 0},
                                           {-1.5f, -2}, {10.49f, 10}, {122.5f, 122}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
    EXPECT_FLOAT_EQ(Lerp(0, 99, 0.5f), 49.5f);
    EXPECT_FLOAT_EQ(Lerp(0, 99, 1.7f), 99.0f);
    EXPECT_FLOAT_EQ(Lerp(0.85f, 1.15f, -2.0f), 0.85f);
}

TEST(RandomTest, RangesKeepTheirBoundsAndSeedRepeats) {
    Random::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 2);
        sawLow |= v == -3;
        sawHigh |= v == 1;
        const float f = Random::Range(0.35f, 1.0f);
        ASSERT_GE(f, 0.35f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(99);
    const int a = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

// The simulator's success tests compare unit bits with this count instead of Value() with the
// chance; a count one off would change a seeded match. Every chance is checked on both sides of
// its count, and two of them on every one of the 2^24 draws.
TEST(RandomTest, CountOfValuesBelowDecidesAsValueDoes) {
    const float kChances[] = {0.0f,  -0.0f, -0.25f, 1e-9f, 1.0f / 16777215.0f, 0.03125f,
                              0.1f,  0.3f,  0.45f,  0.5f,  0.5000001f,         0.62f,
                              0.77f, 0.99999994f, 1.0f,  1.0000001f,          7.0f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    const auto checkBothSides = [](float chance) {
        const uint32_t count = Random::CountOfValuesBelow(chance);
        ASSERT_LE(count, Random::kUnitBitsCount) << chance;
        if (count > 0) {
            ASSERT_LT(Random::ValueOfUnitBits(count - 1), chance) << chance;
        }
        if (count < Random::kUnitBitsCount) {
            ASSERT_FALSE(Random::ValueOfUnitBits(count) < chance) << chance;
        }
    };
    for (float chance : kChances) {
        checkBothSides(chance);
    }
    // A spread of floats from the smallest up to past 1, every binade and both tie directions.
    for (uint32_t bits = 1; bits < std::bit_cast<uint32_t>(1.5f); bits += 4099) {
        checkBothSides(std::bit_cast<float>(bits));
    }
    EXPECT_EQ(Random::CountOfValuesBelow(0.0f), 0u);
    EXPECT_EQ(Random::CountOfValuesBelow(1.0f), Random::kUnitBitsCount - 1);
    EXPECT_EQ(Random::CountOfValuesBelow(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(Random::CountOfValuesBelow(1.5f), Random::kUnitBitsCount);
    for (float chance : {0.3f, 0.62f}) {
        const uint32_t count = Random::CountOfValuesBelow(chance);
        for (uint32_t bits = 0; bits < Random::kUnitBitsCount; ++bits) {
            ASSERT_EQ(Random::ValueOfUnitBits(bits) < chance, bits < count) << chance << " " << bits;
        }
    }
    // The unit value is worked out without dividing; it must be the quotient for every draw.
    for (uint32_t bits = 0; bits <= Random::kUnitBitsCount; ++bits) {
        volatile float divisor = 16777215.0f;
        ASSERT_EQ(Random::ValueOfUnitBits(bits), static_cast<float>(bits) / divisor) << bits;
    }
    // A draw is its unit bits: Value() and Range() are made from one UnitBits() draw.
    Random::Seed(5);
    const uint32_t bits = Random::UnitBits();
    Random::Seed(5);
    EXPECT_EQ(Random::Value(), Random::ValueOfUnitBits(bits));
    Random::Seed(5);
    EXPECT_EQ(Random::Range(0.5f, 1.5f), Random::RangeOfUnitBits(0.5f, 1.5f, bits));
}

// A run of draws on a borrowed copy continues the shared sequence, also across a lend in the
// middle (where someone else may draw from the shared generator).
TEST(RandomTest, ABorrowedGeneratorContinuesTheSharedSequence) {
    Random::Seed(11);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back(Random::NextUInt32());
    }
    Random::Seed(11);
    std::vector<uint32_t> drawn;
    {
        Random::Borrowed rng;
        drawn.push_back(rng.NextUInt32());
        drawn.push_back(rng.NextUInt32());
        rng.Lend();
        drawn.push_back(Random::NextUInt32());
        rng.Reclaim();
        drawn.push_back(rng.NextUInt32());
        drawn.push_back(static_cast<uint32_t>(rng.Range(0, 1 << 30)));
    }
    drawn.push_back(Random::NextUInt32());
    drawn.push_back(Random::NextUInt32());
    drawn.push_back(Random::NextUInt32());
    // Range(0, 2^30) keeps the top 30 bits of its draw, shifted down by two.
    expected[4] >>= 2;
    EXPECT_EQ(drawn, expected);
}

TEST(CurveTest, InterpolatesBetweenKeysAndClampsOutside) {
    Curve curve;
    std::string error;
    ASSERT_TRUE(Curve::FromJson(nlohmann::json::parse("[[1.0, 10.0], [0.0, 0.0], [2.0, 0.0]]"),
                                curve, error));
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 0.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1.0f), 0.0f);
    EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse("[[1.0]]"), curve, error));
    EXPECT_FALSE(error.empty());
}

struct Probe : SingletonComponent<Probe> {
    std::vector<std::string>* trace = nullptr;
    explicit Probe(std::vector<std::string>* t) : trace(t) {}
    void Awake() override { trace->push_back("awake"); }
    void Start() override { trace->push_back("start"); }
    void Update(float) override { trace->push_back("update"); }
};

TEST(SceneTest, SecondInstanceIsDiscardedAndStepsRunInOrder) {
    std::vector<std::string> trace;
    {
        Scene scene;
        Probe* first = scene.Add<Probe>(&trace);
        Probe* second = scene.Add<Probe>(&trace);
        EXPECT_EQ(Probe::Instance, first);
        EXPECT_EQ(second, nullptr);
        scene.Tick(0.016f);
        scene.Tick(0.016f);
    }
    EXPECT_EQ(Probe::Instance, nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"awake", "start", "update", "update"}));
}

TEST(TweenTest, ReachesTargetAfterDelayAndDurationThenCompletesOnce) {
    Scene scene;
    std::vector<float> values;
    int completed = 0;
    Tween tween;
    tween.from = 0.0f;
    tween.to = 100.0f;
    tween.durationSeconds = 0.5f;
    tween.delaySeconds = 0.25f;
    tween.onUpdate = [&](float v) { values.push_back(v); };
    tween.onComplete = [&] { ++completed; };
    scene.StartTween(std::move(tween));
    for (int i = 0; i < 10; ++i) {
        scene.Tick(0.125f);
    }
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 0.0f);  // the delay has just run out at 0.25 s
    EXPECT_FLOAT_EQ(values.back(), 100.0f);
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(completed, 1);
}

TEST(ResourcesTest, LoadsShippedTextAssetsAndReportsMissingOnes) {
    EXPECT_FALSE(Resources::LoadText("Names/no_such_list").has_value());
    const auto dir = std::filesystem::temp_directory_path() / "courtwise_prefs_test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "prefs.txt").string();
    std::filesystem::remove(file);
    Preferences::SetFile(file);
    EXPECT_EQ(Preferences::GetInt("Welcome_gems", -1), -1);
    Preferences::SetInt("Welcome_gems", 1);
    Preferences::SetFile(file);  // read back from disk
    EXPECT_EQ(Preferences::GetInt("Welcome_gems"), 1);
    Preferences::SetFile("");
}

TEST(LogTest, CaptureSeesEveryLevel) {
    LogCapture capture;
    Log::Info("Lineup changed");
    Log::Warning("No player found with id x");
    EXPECT_TRUE(capture.Contains("Lineup changed"));
    EXPECT_EQ(capture.Lines().at(1).level, LogLevel::Warning);
}

}  // namespace
}  // namespace cw::engine
