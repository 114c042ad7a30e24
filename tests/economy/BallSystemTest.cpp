/*
 * Drives the ball game through whole spins at a fixed frame time and checks the loader of its
 * settings. A spin runs from SetStartingState, which builds a fresh row, through StartSpinning and
 * StopBalls to the balls at rest, and then a glide of the row brings the winner onto the mark and
 * the pick is raised. The fixture listens to the static events and records picks, resting frames
 * and wraps for the tests to compare with the row. Each ball keeps its own x within the row while
 * the system's position shifts the row as a whole, so the mark lies at world x 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/BallItem.h"
#include "economy/BallSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60.0f;
// A minute of frames, after which StepUntil gives up on a condition that has not come true.
constexpr int kMaxFrames = 60 * 60;

// The defaults give weights that sum to 10 and a row of 15 balls from x = -1 to x = 13. A test
// overrides just the fields it is about.
struct Layout {
    std::array<float, 3> weights = {1, 3, 6};
    int balls = 15;
    float spacing = 1.0f;
    float firstX = -1.0f;
    float speed = 3.0f;
    float glide = 0.5f;
};

std::string SettingsText(const Layout& layout) {
    return fmt::format(R"({{
  "_ballItems": [
    {{"_ballType": "Ruby", "_oddsOnAppearing": {}, "_ballImage": "Balls/Ruby"}},
    {{"_ballType": "Gold", "_oddsOnAppearing": {}, "_ballImage": "Balls/Gold"}},
    {{"_ballType": "Silver", "_oddsOnAppearing": {}, "_ballImage": "Balls/Silver"}}
  ],
  "_ballsToSpawn": {},
  "_distanceBetweenBalls": {},
  "_firstBallPosition": [{}, 0.5, 2],
  "_ballSpeed": {},
  "_timeToMoveToWinningBall": {}
}})",
                       layout.weights[0], layout.weights[1], layout.weights[2], layout.balls,
                       layout.spacing, layout.firstX, layout.speed, layout.glide);
}

BallGameSettings Settings(const Layout& layout) {
    BallGameSettings settings;
    std::string error;
    EXPECT_TRUE(BallGameSettings::LoadFromText(SettingsText(layout), "test.json", settings, error))
        << error;
    return settings;
}

// A scene with the ball game alone, driven at a fixed frame time, recording its picks and the
// frames in which balls came to rest.
class BallGameTest : public ::testing::Test {
protected:
    void Build(const Layout& layout = {}) {
        layoutUsed = layout;
        balls = &play.Context().Balls();
        balls->UseSettings(Settings(layout));
        picked = BallSystem::OnBallPicked.Subscribe([this](const BallItemPtr& ball) {
            picks.push_back(ball);
            pickFrames.push_back(scene.FrameCount());
        });
        // Stores the frame number rather than the ball. As restFrames is a set, a whole row that
        // stops in one frame leaves a single entry.
        stopped = BallItem::OnBallStopped.Subscribe(
            [this](BallItem&, const Vector3&) { restFrames.insert(scene.FrameCount()); });
        wrapped = BallItem::OnBallHitBounds.Subscribe([this](BallItem&) { ++wraps; });
        scene.Tick(kFrame);
    }

    // Tests the condition before each tick, so one that already holds costs no frame, and once
    // more after the last tick. The result is false if maxFrames ticks were not enough.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = kMaxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            scene.Tick(kFrame);
        }
        return done();
    }

    void StepSeconds(float seconds) {
        // Zero seconds runs no frame at all, which lets a test stop the row before it has moved.
        // The summed float time can make a longer run one frame longer than the exact quotient.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            scene.Tick(kFrame);
        }
    }

    bool AllResting() const {
        const auto& row = balls->GetSpawnedBalls();
        return std::none_of(row.begin(), row.end(),
                            [](const BallItemPtr& ball) { return ball->IsSpinning(); });
    }

    // Measures world positions, which include the shift of the row, and on a tie returns the ball
    // earlier in the row. The row must not be empty, as the result of min_element is dereferenced.
    BallItemPtr NearestToCentre() const {
        const auto& row = balls->GetSpawnedBalls();
        return *std::min_element(row.begin(), row.end(), [this](const auto& a, const auto& b) {
            return std::fabs(balls->GetBallWorldPosition(*a).x) <
                   std::fabs(balls->GetBallWorldPosition(*b).x);
        });
    }

    // Spins, stops after `secondsBeforeStop` and checks that the row comes to rest together and
    // that the ball then nearest the mark is picked once and glides onto it.
    void SpinAndExpectNearestPicked(float secondsBeforeStop) {
        const size_t picksBefore = picks.size();
        balls->SetStartingState();
        balls->StartSpinning();
        StepSeconds(secondsBeforeStop);
        // StopBalls goes by the state of the game and not by the stop control: it also works in
        // spins stopped before the two seconds after which that control appears.
        balls->StopBalls();
        // Drops resting frames left from an earlier spin, which would otherwise count towards the
        // single frame expected below.
        restFrames.clear();
        ASSERT_TRUE(StepUntil([this] { return AllResting(); }));
        EXPECT_EQ(restFrames.size(), 1u) << "the balls came to rest in different frames";
        // Has to be worked out between rest and pick. Once the glide has run, the winner is at 0
        // and would be the nearest whichever ball was chosen.
        const BallItemPtr nearest = NearestToCentre();
        ASSERT_TRUE(StepUntil([&] { return picks.size() > picksBefore; }));
        // Runs on well past the pick, so that a second pick for the same spin would show up in the
        // count.
        StepSeconds(3.0f);
        ASSERT_EQ(picks.size(), picksBefore + 1);
        EXPECT_EQ(picks.back(), nearest);
        EXPECT_NEAR(balls->GetBallWorldPosition(*picks.back()).x, 0.0f, 1e-4f);
        EXPECT_EQ(balls->GetState(), BallGameState::Picked);
    }

    // Must stay ahead of scene, which refers to an object inside it: members are initialised in
    // the order of their declaration.
    testing::PlayScene play{testing::UniformConfig()};
    engine::Scene& scene = play.Scene().Scene();
    Layout layoutUsed;
    BallSystem* balls = nullptr;
    std::vector<BallItemPtr> picks;
    std::vector<int64_t> pickFrames;
    std::set<int64_t> restFrames;
    int wraps = 0;
    // The subscriptions come last and are therefore destroyed first, while the lists and the
    // counter their handlers write to still exist.
    engine::Subscription picked;
    engine::Subscription stopped;
    engine::Subscription wrapped;
};

// --- Settings ---

TEST(BallSettingsTest, ShippedSettingsLoad) {
    BallGameSettings settings;
    std::string error;
    ASSERT_TRUE(BallGameSettings::Load(BallGameSettings::kResourcePath, settings, error)) << error;
    // Apart from the three templates only loose limits are checked, so the shipped numbers can be
    // retuned within them without touching this test.
    EXPECT_EQ(settings.ballItems.size(), 3u);
    EXPECT_GT(settings.ballsToSpawn, 5);
    EXPECT_GT(settings.distanceBetweenBalls, 0.0f);
}

struct BadSettings {
    const char* name;
    std::string text;
    // A part of the message is enough, so a case can leave out the file name or the end of the
    // wording.
    std::string expected;
};

class BallSettingsErrorTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BallSettingsErrorTest, NamesTheFileAndTheLineAndKeepsTheOldValues) {
    BallGameSettings settings = Settings({});
    // A failed load must leave its target as it was, so a copy taken beforehand is compared with
    // the settings afterwards.
    const BallGameSettings before = settings;
    std::string error;
    EXPECT_FALSE(BallGameSettings::LoadFromText(GetParam().text, "ballgame.json", settings, error));
    EXPECT_THAT(error, HasSubstr(GetParam().expected));
    EXPECT_EQ(settings.ballsToSpawn, before.ballsToSpawn);
    EXPECT_EQ(settings.ballItems.size(), before.ballItems.size());
}

// A text that does not contain `from` stays valid, so its case fails by loading.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The valid text from which many of the cases below are made by replacing one piece. The pieces
// are matched literally, so a changed default in Layout has to be followed in the cases that quote
// it.
const std::string kGood = SettingsText({});

INSTANTIATE_TEST_SUITE_P(
    BallCases, BallSettingsErrorTest,
    ::testing::Values(
        BadSettings{"NotJson", Replace(kGood, "\"_ballSpeed\": 3", "\"_ballSpeed\" 3"),
                    "ballgame.json, line 10: not valid JSON"},
        BadSettings{"UnknownKey", Replace(kGood, "\"_ballSpeed\"", "\"_ballSped\""),
                    "ballgame.json, line 10: _ballSped: unknown setting"},
        BadSettings{"MissingKey",
                    Replace(kGood, "\"_timeToMoveToWinningBall\": 0.5", "\"_ballsToSpawn\": 3"),
                    "ballgame.json, line 1: the top level: missing \"_timeToMoveToWinningBall\""},
        BadSettings{"UnknownBallType", Replace(kGood, "\"Gold\"", "\"Bronze\""),
                    "ballgame.json, line 4: _ballItems[1]._ballType: unknown ball type "
                    "\"Bronze\""},
        BadSettings{"NegativeWeight",
                    Replace(kGood, "\"_oddsOnAppearing\": 6", "\"_oddsOnAppearing\": -6"),
                    "line 5: _ballItems[2]._oddsOnAppearing: a weight must be"},
        BadSettings{"NoPositiveWeight", SettingsText({.weights = {0, 0, 0}}),
                    "line 2: _ballItems: at least one template needs a weight above 0"},
        BadSettings{"NoSpacing", SettingsText({.spacing = 0}),
                    "line 8: _distanceBetweenBalls: must be a number above 0"},
        BadSettings{"FractionalRow",
                    Replace(kGood, "\"_ballsToSpawn\": 15", "\"_ballsToSpawn\": 1.5"),
                    "line 7: _ballsToSpawn: must be a whole number"},
        BadSettings{"EmptyRow", SettingsText({.balls = 0}), "line 7: _ballsToSpawn"},
        BadSettings{"RowNeverMoves", SettingsText({.speed = 0.05f}),
                    "line 10: _ballSpeed: must be a number above 0.05"},
        BadSettings{"NoGlide", SettingsText({.glide = 0}), "line 11: _timeToMoveToWinningBall"},
        BadSettings{"ShortPosition", Replace(kGood, "0.5, 2]", "0.5]"),
                    "line 9: _firstBallPosition: must be a list of three numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallSettingsTest, AMissingAssetIsNamed) {
    BallGameSettings settings;
    std::string error;
    EXPECT_FALSE(BallGameSettings::Load("Config/no_such_ballgame", settings, error));
    EXPECT_THAT(error, HasSubstr("Config/no_such_ballgame"));
}

TEST(BallSettingsTest, WithoutSettingsNoSpinStarts) {
    const std::string root = engine::Resources::Root();
    // The root is changed and the cache emptied before the scene is built, so that its settings
    // are neither found on disk nor served from an earlier load. The log capture also has to start
    // first, because the message comes while the scene is being built.
    engine::Resources::SetRoot("/nonexistent-courtwise-assets");
    engine::Resources::ClearCache();
    engine::LogCapture log;
    testing::PlayScene play{testing::UniformConfig()};
    engine::Scene& scene = play.Scene().Scene();
    BallSystem* balls = &play.Context().Balls();
    // Puts the real root back for the tests that follow, and empties the cache again so that
    // nothing remembered from the missing folder remains.
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();

    EXPECT_TRUE(log.Contains("Config/ballgame: the ball game settings cannot be read"));
    // With no settings there is no row to prepare, so the state stays NotPrepared and the call to
    // start is ignored.
    balls->SetStartingState();
    balls->StartSpinning();
    scene.Tick(kFrame);
    EXPECT_EQ(balls->GetState(), BallGameState::NotPrepared);
    EXPECT_TRUE(balls->GetSpawnedBalls().empty());
}

// --- Building the row ---

TEST_F(BallGameTest, WeightsSetHowOftenEachRarityAppears) {
    Build({.weights = {1, 3, 6}, .balls = 25});
    // 400 rows of 25 balls are 10,000 draws, for which the standard deviation of a share is at
    // most 0.005. The tolerance of 0.015 is thus about three of them, and the seed keeps the
    // outcome the same on each run.
    engine::Random::Seed(2024);
    std::map<BallType, int> counts;
    constexpr int kRows = 400;
    for (int row = 0; row < kRows; ++row) {
        balls->SetStartingState();
        for (const BallItemPtr& ball : balls->GetSpawnedBalls()) {
            ++counts[ball->GetBallType()];
        }
    }
    const float places = kRows * 25.0f;
    EXPECT_NEAR(counts[BallType::Ruby] / places, 0.10f, 0.015f);
    EXPECT_NEAR(counts[BallType::Gold] / places, 0.30f, 0.015f);
    EXPECT_NEAR(counts[BallType::Silver] / places, 0.60f, 0.015f);
    // Still 1 + 3 + 6 after 400 rebuilds: the total is not added up further with each new row.
    EXPECT_FLOAT_EQ(balls->GetTotalOdds(), 10.0f);
}

TEST_F(BallGameTest, WeightlessTemplatesNeverAppear) {
    // The weightless templates stand on both sides of the weighted one, so a draw at either end of
    // the range has to pass over them.
    Build({.weights = {0, 2, 0}});
    for (int draw = 0; draw < 2000; ++draw) {
        EXPECT_EQ(balls->DecideBallToSpawn(), &balls->GetBallItems()[1]);
    }
}

TEST_F(BallGameTest, RowStartsEvenlySpacedAtRestWithTheStartControl) {
    Build({.balls = 15, .spacing = 1.5f, .firstX = -3.0f});
    balls->SetStartingState();
    const auto& row = balls->GetSpawnedBalls();
    ASSERT_EQ(row.size(), 15u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_FLOAT_EQ(row[i]->GetXPosition(), -3.0f + 1.5f * static_cast<float>(i));
        // The authored first position's height and depth are not used.
        EXPECT_EQ(row[i]->GetPosition().y, 0.0f);
        EXPECT_EQ(row[i]->GetPosition().z, 0.0f);
        EXPECT_FLOAT_EQ(row[i]->GetSpeed(), BallItem::kRestingSpeed);
        EXPECT_FLOAT_EQ(row[i]->GetTopSpeed(), 3.0f);
        EXPECT_FALSE(row[i]->IsSpinning());
        EXPECT_FALSE(row[i]->GetBallImage().empty());
    }
    EXPECT_EQ(balls->GetState(), BallGameState::Prepared);
    EXPECT_TRUE(balls->IsStartButtonShown());
    EXPECT_FALSE(balls->IsStopButtonShown());
    // The row itself starts unshifted, so at this point a ball's own x is also its world x.
    EXPECT_EQ(balls->GetPosition(), Vector3{});
}

class BallLeftBoundTest : public BallGameTest,
                          public ::testing::WithParamInterface<std::pair<int, int>> {};

// The row size divided by ten is rounded to whole spacings. 12 balls give 1.2, so 1 spacing and a
// bound at -2; 5 balls give 0.5, which rounds to 0 and puts the bound on the mark itself.
TEST_P(BallLeftBoundTest, BoundLiesATenthOfTheRowLeftOfTheMark) {
    const auto [count, spacings] = GetParam();
    Build({.balls = count, .spacing = 2.0f});
    balls->SetStartingState();
    for (const BallItemPtr& ball : balls->GetSpawnedBalls()) {
        EXPECT_FLOAT_EQ(ball->GetLeftBoundX(), -2.0f * static_cast<float>(spacings));
    }
}

// Halves go to the even neighbour: 15 balls give 2 spacings, 25 balls also 2.
INSTANTIATE_TEST_SUITE_P(BallRowSizes, BallLeftBoundTest,
                         ::testing::Values(std::pair{12, 1}, std::pair{15, 2}, std::pair{25, 2},
                                           std::pair{35, 4}, std::pair{5, 0}));

TEST_F(BallGameTest, ANewSpinRebuildsTheRow) {
    Build();
    balls->SetStartingState();
    const BallItemPtr first = balls->GetSpawnedBalls().front();
    balls->SetStartingState();
    EXPECT_EQ(balls->GetSpawnedBalls().size(), 15u);
    // Compares the balls themselves and not their types, since a newly drawn ball may well have
    // the same rarity as the old one.
    EXPECT_NE(balls->GetSpawnedBalls().front(), first);
    EXPECT_FLOAT_EQ(balls->GetTotalOdds(), 10.0f);
}

// --- Running ---

TEST_F(BallGameTest, RowAcceleratesToTopSpeedAndTheStopControlAppearsAfterTwoSeconds) {
    Build();
    balls->SetStartingState();
    balls->StartSpinning();
    EXPECT_FALSE(balls->IsStartButtonShown());
    // The last ball starts at x = 13 and the bound lies at -2, so at about 3 units per second it
    // does not wrap within the 150 frames, and its x can be followed without a jump.
    const BallItem& ball = *balls->GetSpawnedBalls().back();
    float speed = ball.GetSpeed();
    float x = ball.GetXPosition();
    for (int frame = 1; frame <= 150; ++frame) {
        scene.Tick(kFrame);
        // Speed grows by a factor per frame as long as it is not above the top speed, so the last
        // step may overshoot. It is not cut back, which is why the final check allows up to 3 x
        // kAcceleration. The ball then moves with the new speed, not the one it had before the
        // frame.
        const float expected = speed <= 3.0f ? speed * BallItem::kAcceleration : speed;
        ASSERT_FLOAT_EQ(ball.GetSpeed(), expected) << "frame " << frame;
        ASSERT_NEAR(ball.GetXPosition(), x - expected * kFrame, 1e-4f) << "frame " << frame;
        speed = ball.GetSpeed();
        x = ball.GetXPosition();
        // 2 seconds are 120 frames; summed frame times may land either side of 2.
        if (frame < 120 || frame > 120) {
            ASSERT_EQ(balls->IsStopButtonShown(), frame > 120) << "frame " << frame;
        }
    }
    EXPECT_GT(speed, 3.0f);
    EXPECT_LE(speed, 3.0f * BallItem::kAcceleration);
}

TEST_F(BallGameTest, WrappingKeepsTheRowWholeAndEvenlySpaced) {
    Build({.balls = 12, .spacing = 1.0f, .firstX = -1.0f, .speed = 4.0f});
    balls->SetStartingState();
    balls->StartSpinning();
    const float bound = balls->GetSpawnedBalls().front()->GetLeftBoundX();
    for (int frame = 0; frame < 20 * 60; ++frame) {
        scene.Tick(kFrame);
        const auto& row = balls->GetSpawnedBalls();
        ASSERT_EQ(row.size(), 12u);
        for (size_t i = 0; i < row.size(); ++i) {
            ASSERT_GT(row[i]->GetXPosition(), bound) << "frame " << frame;
            if (i > 0) {
                // Neighbours in the list must also be neighbours in space, so a wrapped ball has
                // to move to the end of the list as well as to the right end of the row. Left at
                // the front, it would be 11 units to the right of the next ball instead of 1 to
                // the left.
                ASSERT_NEAR(row[i]->GetXPosition() - row[i - 1]->GetXPosition(), 1.0f, 1e-3f)
                    << "frame " << frame << ", ball " << i;
            }
        }
    }
    // About 4 units per second for 20 seconds: the row went round several times.
    EXPECT_GT(wraps, 4 * 12);
}

TEST_F(BallGameTest, ABallNotInTheRowIsNotMoved) {
    Build();
    balls->SetStartingState();
    BallItem stranger(BallType::Ruby, 1.0f, "Balls/Ruby");
    stranger.MoveInstantlyToNewPosition({-50.0f, 0.0f, 0.0f});
    engine::LogCapture log;
    // The events are static and reach the system for any ball, so it has to look the ball up in
    // its row before acting. Each of the two events logs one message, and neither moves the ball
    // nor makes it a candidate.
    BallItem::OnBallHitBounds.Raise(stranger);
    BallItem::OnBallStopped.Raise(stranger, stranger.GetPosition());
    EXPECT_EQ(stranger.GetXPosition(), -50.0f);
    EXPECT_EQ(balls->GetClosestBall(), nullptr);
    EXPECT_EQ(log.Count("not in the row"), 2);
}

// --- Stopping and picking ---

TEST_F(BallGameTest, StoppingAtTopSpeedPicksTheNearestBallOnce) {
    Build();
    SpinAndExpectNearestPicked(4.0f);
    EXPECT_FALSE(balls->IsCrosshairShown());
    EXPECT_FALSE(balls->IsCrosshairPulsing());
}

TEST_F(BallGameTest, StoppingBeforeTopSpeedStillPicksTheNearestBall) {
    Build({.speed = 6.0f});
    SpinAndExpectNearestPicked(0.5f);
}

TEST_F(BallGameTest, StoppingAtOncePicksFromTheRowAsPlaced) {
    Build({.firstX = -0.7f});
    SpinAndExpectNearestPicked(0.0f);
    // The balls stand at -0.7, 0.3, 1.3 and so on, and the second is the nearest. Its own x is
    // still 0.3 after the glide, because the row was shifted by -0.3 and not the ball.
    EXPECT_FLOAT_EQ(picks.back()->GetXPosition(), 0.3f);
}

TEST_F(BallGameTest, StoppingHidesTheStopControlAndPulsesTheMark) {
    Build();
    balls->SetStartingState();
    balls->StartSpinning();
    StepSeconds(2.5f);
    ASSERT_TRUE(balls->IsStopButtonShown());
    balls->StopBalls();
    EXPECT_FALSE(balls->IsStopButtonShown());
    EXPECT_TRUE(balls->IsCrosshairShown());
    EXPECT_TRUE(balls->IsCrosshairPulsing());
    EXPECT_EQ(balls->GetState(), BallGameState::Stopping);
    for (const BallItemPtr& ball : balls->GetSpawnedBalls()) {
        // The balls are marked as stopping at once, in the same call, although no frame has run
        // since.
        EXPECT_TRUE(ball->IsStopping());
    }
}

TEST_F(BallGameTest, TheRowGlidesToTheWinnerWithinTheGlideTime) {
    Build({.glide = 0.5f});
    balls->SetStartingState();
    balls->StartSpinning();
    StepSeconds(2.3f);
    balls->StopBalls();
    ASSERT_TRUE(StepUntil([this] { return AllResting(); }));
    const int64_t restFrame = *restFrames.rbegin();
    ASSERT_TRUE(StepUntil([this] { return !picks.empty(); }));
    // Half a second is 30 frames, and one more is allowed between the last resting frame and the
    // pick.
    EXPECT_LE(pickFrames.front() - restFrame, static_cast<int64_t>(std::ceil(0.5f / kFrame)) + 1);
    // The shift cancels the winner's own x, which puts its world x at 0. It is already complete in
    // the frame of the pick.
    EXPECT_FLOAT_EQ(balls->GetPosition().x, -picks.front()->GetXPosition());
}

TEST_F(BallGameTest, EverySpinPicksExactlyOnce) {
    Build();
    SpinAndExpectNearestPicked(3.0f);
    // Presses outside their moment are ignored and pick nothing more.
    balls->StartSpinning();
    balls->StopBalls();
    StepSeconds(2.0f);
    EXPECT_EQ(picks.size(), 1u);
    SpinAndExpectNearestPicked(2.5f);
    EXPECT_EQ(picks.size(), 2u);
}

TEST_F(BallGameTest, ASpinAbandonedForANewOnePicksNothing) {
    Build();
    balls->SetStartingState();
    balls->StartSpinning();
    StepSeconds(1.0f);
    balls->StopBalls();
    StepSeconds(0.5f);
    // Preparing a new row while the old one is slowing down ends that spin. The three seconds that
    // follow would be long enough for a leftover stop or glide to show itself as a pick.
    balls->SetStartingState();
    StepSeconds(3.0f);
    EXPECT_TRUE(picks.empty());
    EXPECT_FALSE(balls->IsStopButtonShown());
    EXPECT_TRUE(balls->IsCrosshairShown());
    SpinAndExpectNearestPicked(2.0f);
}

// The reports come in row order; the nearest ball wins whether it reports first or last, and
// only a ball within one spacing of the mark can win.
struct ReportCase {
    const char* name;
    std::vector<float> positions;
    // Index into positions and equally into the row, as position i is given to ball i.
    int expectedWinner;
};

class BallWinnerTest : public BallGameTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(BallWinnerTest, TheNearestReportingBallBecomesTheCandidate) {
    Build({.balls = 12, .spacing = 1.0f, .firstX = -1.0f});
    balls->SetStartingState();
    const auto& row = balls->GetSpawnedBalls();
    const std::vector<float>& positions = GetParam().positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        row[i]->MoveInstantlyToNewPosition({positions[i], 0.0f, 0.0f});
        // Reports are made by hand and no frame runs, so the outcome depends only on the given
        // positions and their order. The remaining balls of the twelve do not report and cannot
        // win.
        balls->CheckPickedBall(*row[i], row[i]->GetPosition());
    }
    ASSERT_NE(balls->GetClosestBall(), nullptr);
    EXPECT_EQ(balls->GetClosestBall(), row[static_cast<size_t>(GetParam().expectedWinner)]);
}

// A later ball takes over only if it is strictly nearer: 0.1 replaces 0.6, but 0.5 does not
// replace -0.5, which is just as far from the mark.
INSTANTIATE_TEST_SUITE_P(
    BallReports, BallWinnerTest,
    ::testing::Values(ReportCase{"NearestReportsFirst", {-0.2f, 0.8f, 1.8f}, 0},
                      ReportCase{"NearestReportsLast", {-0.8f, 0.6f, 0.1f}, 2},
                      ReportCase{"FarBallsDoNotCount", {-1.0f, 0.9f, 1.0f}, 1},
                      ReportCase{"TiesKeepTheFirst", {-0.5f, 0.5f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallGameTest, ARowRestingAwayFromTheMarkStillPicksItsNearestBall) {
    // The row reaches from 10 to 24 with a spacing of 1, so no report comes from within one
    // spacing of the mark. The winner is then the nearest ball of the whole row, here the first,
    // and the log says so.
    Build({.firstX = 10.0f});
    engine::LogCapture log;
    SpinAndExpectNearestPicked(0.0f);
    EXPECT_FLOAT_EQ(picks.back()->GetXPosition(), 10.0f);
    EXPECT_TRUE(log.Contains("the nearest one wins"));
}

TEST_F(BallGameTest, ASecondBallSystemIsDiscarded) {
    Build();
    EXPECT_EQ(play.Scene().Scene().Add<BallSystem>(play.Context(), Settings({})), nullptr);
    EXPECT_EQ(&play.Context().Balls(), balls);
    // One listener is the system's own and the other the fixture's, so the discarded system has
    // left none behind.
    EXPECT_EQ(BallItem::OnBallStopped.ListenerCount(), 2u);
}

}  // namespace
}  // namespace cw
