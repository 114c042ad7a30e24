// The league's leader lists and MVP race late in a season, as the league tab asks for them: the
// per-game averages of every player's season are kept as running totals, so a question costs a
// walk over the players, not over their match records.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "season/LeagueSystem.h"

namespace {

constexpr int kWeeks = 80;
constexpr int kRows = 5;
constexpr int kMaxFramesPerAdvance = 100000;
constexpr std::array<std::string_view, 3> kPointKeys = {"twoPointersPoints",
                                                        "threePointersPoints", "freeThrowsMade"};

// Points, assists, rebounds and the MVP race after 80 weeks of a new game's regular season.
void bench_leaders(benchmark::State& state) {
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(80);
    cw::GameSceneOptions options;
    options.transition = cw::TransitionSettings::Instant();
    // Measured under the Classic rules, comparable with the figures before the rule sets.
    options.rules = cw::RuleSetKind::Classic;
    std::unique_ptr<cw::GameScene> game = cw::BuildGameScene(std::move(options));
    if (!game || !game->League().ReadTeamsFromFile(false).Ok()) {
        state.SkipWithError("The league could not be built from the assets");
        return;
    }
    game->Game().SetSelectedTeamID(0);
    game->League().StartNewSeason();
    game->Game().StartGame();
    game->StepUntilIdle(kMaxFramesPerAdvance);
    for (int week = 0; week < kWeeks; ++week) {
        game->Game().Advance();
        game->StepUntilIdle(kMaxFramesPerAdvance);
    }
    const cw::LeagueSystem& league = game->League();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            league.GetTopListOfStat(std::span<const std::string_view>(kPointKeys), kRows));
        benchmark::DoNotOptimize(league.GetTopListOfStat("assists", kRows));
        benchmark::DoNotOptimize(league.GetTopListOfStat("rebounds", kRows));
        benchmark::DoNotOptimize(league.GetMVPList(kRows));
    }
    state.counters["players"] = static_cast<double>(league.GetAllPlayers().size());
    state.counters["week"] = game->Game().GetCurrentWeek();
}

}  // namespace

BENCHMARK(bench_leaders)->Unit(benchmark::kMicrosecond);
