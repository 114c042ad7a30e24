// A match allocates nothing once it is under way: every figure the possessions need is read
// before the first one and the statistics are written to records with room made for them. This
// executable replaces the global allocation functions to count what a match asks for.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "sim/MatchObserver.h"
#include "support/GameSceneFixture.h"

// AddressSanitizer brings allocation functions of its own, and memory it hands out must go back
// to it; under it the counting functions stay out and the tests are skipped. g++ says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define COURTWISE_COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COURTWISE_COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef COURTWISE_COUNTING_ALLOCATOR
#define COURTWISE_COUNTING_ALLOCATOR 1
#endif

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

#if COURTWISE_COUNTING_ALLOCATOR
namespace {

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

namespace cw {
namespace {

// Counts the allocations made from the first lineup redraw after play has started (the third
// lineup change of the match: both teams are redrawn once before the first possession) until
// the match announces its end.
class MidMatchCounter {
public:
    MidMatchCounter()
        : _lineups(Team::OnLineupChanged.Subscribe([this](Team&) {
              if (++_changes == 3) {
                  gAllocations = 0;
                  gCounting = true;
              }
          })),
          _played(Match::OnMatchPlayed.Subscribe([this](Match&, const MatchResult& result) {
              gCounting = false;
              possessions = result.possessions.size();
          })) {}

    void NextMatch() { _changes = 0; }
    long Allocations() const { return gAllocations.load(); }

    size_t possessions = 0;

private:
    int _changes = 0;
    engine::Subscription _lineups;
    engine::Subscription _played;
};

class MatchAllocationTest : public ::testing::TestWithParam<int> {
protected:
    // The scene is built before anything is counted; without a configuration of its own it
    // loads the shipped one.
    void SetUp() override {
        GameSceneOptions options = testing::PlayScene::Options(Config());
        options.config.reset();
        options.runFirstFrame = false;
        play = std::make_unique<testing::PlayScene>(std::move(options));
        config = &play->Context().Configuration();
        game = &play->Game();
        league = &play->League();
        testing::RestartRandom();
        game->SetSelectedTeamID(GetParam());
        ASSERT_TRUE(config->GetLoadError().empty()) << config->GetLoadError();
        ASSERT_TRUE(league->ReadTeamsFromFile(false).Ok());
        if (GetParam() >= 0) {
            // The user's team draws its lineup by planned minutes.
            StartingLineup::AutoAssignMinutes(league->GetTeam(GetParam())->GetPlayersFromTeam());
        }
    }

    std::unique_ptr<testing::PlayScene> play;
    ConfigManager* config = nullptr;
    GameManager* game = nullptr;
    LeagueSystem* league = nullptr;
};

// Without this the test below could pass because nothing is counted at all.
TEST(AllocationCounterTest, SeesEveryAllocation) {
    if (!COURTWISE_COUNTING_ALLOCATOR) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    gAllocations = 0;
    gCounting = true;
    auto block = std::make_unique<std::vector<int>>(100);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 2);
}

TEST_P(MatchAllocationTest, NothingIsAllocatedOncePlayHasStarted) {
    if (!COURTWISE_COUNTING_ALLOCATOR) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    engine::Random::Seed(17);
    MatchSimulator& simulator = *config->GetCurrentConfig().MatchSimulator;
    MidMatchCounter counter;
    // A season's worth of new matches for the same two sides, as a season credits them.
    for (int matchID = 1; matchID <= 40; ++matchID) {
        counter.NextMatch();
        Match match(matchID, matchID, matchID % 2 == 0 ? 0 : 1, matchID % 2 == 0 ? 1 : 0);
        MatchConditions conditions = league->CurrentMatchConditions();
        conditions.teamToForceWin = matchID % 5 == 0 ? 0 : -1;
        league->PlayMatch(simulator, match, conditions);
        ASSERT_TRUE(match.GetMatchStatus());
        ASSERT_GT(counter.possessions, 150u);
        EXPECT_EQ(counter.Allocations(), 0) << "match " << matchID;
    }
}

// A watcher that starts counting when the first possession has been played and stops when the
// match announces its end; it allocates nothing itself.
class FirstPossessionCounter final : public MatchObserver {
public:
    FirstPossessionCounter()
        : _played(Match::OnMatchPlayed.Subscribe(
              [](Match&, const MatchResult&) { gCounting = false; })) {}

    void OnMinutesCredited(int, const Player&, int) override {}
    void OnActionCredited(int, const Player&, ResultAction, int) override {}
    void OnPossessionPlayed(const PossessionRecord&) override {
        if (!_started) {
            _started = true;
            gAllocations = 0;
            gCounting = true;
        }
        ++possessions;
    }
    void NextMatch() { _started = false; }

    int possessions = 0;

private:
    bool _started = false;
    engine::Subscription _played;
};

TEST_P(MatchAllocationTest, NothingIsAllocatedAfterTheFirstPossessionWhileWatched) {
    if (!COURTWISE_COUNTING_ALLOCATOR) {
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    engine::Random::Seed(18);
    MatchSimulator& simulator = *config->GetCurrentConfig().MatchSimulator;
    FirstPossessionCounter counter;
    simulator.SetObserver(&counter);
    for (int matchID = 1; matchID <= 20; ++matchID) {
        counter.NextMatch();
        Match match(matchID, matchID, 3, 0);
        league->PlayMatch(simulator, match, league->CurrentMatchConditions());
        ASSERT_TRUE(match.GetMatchStatus());
        EXPECT_EQ(gAllocations.load(), 0) << "match " << matchID;
    }
    simulator.SetObserver(nullptr);
    EXPECT_GT(counter.possessions, 20 * 150);
}

INSTANTIATE_TEST_SUITE_P(Teams, MatchAllocationTest, ::testing::Values(-1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? std::string("ComputerTeams")
                                                   : std::string("UsersTeam");
                         });

}  // namespace
}  // namespace cw
