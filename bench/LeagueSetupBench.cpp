// Building a new league: reading the league file and generating every squad and the first draft
// picks, as a new game does once.

#include <benchmark/benchmark.h>

#include "core/ConfigManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "season/LeagueSystem.h"

namespace {

void bench_league_setup(benchmark::State& state) {
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(12345);
    cw::engine::Scene scene;
    scene.Add<cw::ConfigManager>();
    cw::LeagueSystem* league = scene.Add<cw::LeagueSystem>();
    size_t teams = 0;
    for (auto _ : state) {
        const cw::TeamsReadResult result = league->ReadTeamsFromFile(false);
        if (!result.Ok()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        teams = result.teams.size();
        benchmark::DoNotOptimize(result.teams.data());
    }
    state.counters["teams"] = static_cast<double>(teams);
}

}  // namespace

BENCHMARK(bench_league_setup)->Unit(benchmark::kMillisecond);
