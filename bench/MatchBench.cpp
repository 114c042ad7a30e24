// Cost of the match simulator: one match, and a whole regular season (schedule and 1230
// matches) of the shipped league. Both report the possessions played, so that the cost per
// possession can be read off beside the cost per match.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "core/ScheduleGenerator.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "sim/BasketballMatchSimulator.h"
#include "sim/SeasonStatistics.h"

namespace cw {
namespace {

// A new league of the shipped assets in its own scene, as a new game builds it.
class BenchLeague {
public:
    BenchLeague() {
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        config = scene.Add<ConfigManager>();
        scene.Add<GameManager>()->SetSelectedTeamID(-1);
        league = scene.Add<LeagueSystem>();
        teams = league->ReadTeamsFromFile(false).teams;
    }

    bool Ready(benchmark::State& state) const {
        if (!config->GetLoadError().empty() || teams.empty() ||
            !config->GetCurrentConfig().MatchSimulator) {
            state.SkipWithError(
                ("The shipped league cannot be built: " + config->GetLoadError()).c_str());
            return false;
        }
        return true;
    }

    engine::Scene scene;
    ConfigManager* config = nullptr;
    LeagueSystem* league = nullptr;
    TeamList teams;
};

// Counts the possessions of every match that ends while it lives.
class PossessionCounter {
public:
    PossessionCounter()
        : _subscription(Match::OnMatchPlayed.Subscribe(
              [this](Match&, const MatchResult& result) { possessions += result.possessions.size(); })) {}

    double possessions = 0.0;

private:
    engine::Subscription _subscription;
};

void ReportPossessions(benchmark::State& state, double matches, double possessions) {
    state.counters["possessions/match"] = matches > 0.0 ? possessions / matches : 0.0;
    state.counters["time/match"] =
        benchmark::Counter(matches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["time/possession"] =
        benchmark::Counter(possessions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlayMatches(benchmark::State& state, MatchPolicy rules) {
    engine::Random::Seed(1);
    BenchLeague league;
    if (!league.Ready(state)) {
        return;
    }
    MatchSimulator& simulator = *league.config->GetCurrentConfig().MatchSimulator;
    PossessionCounter counter;
    // The match IDs repeat over one season's worth, so each player's season keeps the size of a
    // real one and its records are found as quickly as in a real season.
    constexpr int kSeasonMatches = 82;
    int index = 0;
    for (auto _ : state) {
        const int home = index % 30;
        const int away = (index * 7 + 1) % 30 == home ? (home + 1) % 30 : (index * 7 + 1) % 30;
        Match match(index % kSeasonMatches, 1, home, away);
        league.league->PlayMatch(simulator, match, {.policy = rules, .userTactics = {}});
        benchmark::DoNotOptimize(match.GetScore());
        ++index;
    }
    ReportPossessions(state, static_cast<double>(index), counter.possessions);
}

void bench_match(benchmark::State& state) {
    PlayMatches(state, MatchPolicy::Classic);
}
BENCHMARK(bench_match)->Unit(benchmark::kMicrosecond);

// The same matches under the realistic rules.
void bench_match_realistic(benchmark::State& state) {
    PlayMatches(state, MatchPolicy::Realistic);
}
BENCHMARK(bench_match_realistic)->Unit(benchmark::kMicrosecond);

void bench_season(benchmark::State& state) {
    engine::Random::Seed(2);
    double matches = 0.0;
    double possessions = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto league = std::make_unique<BenchLeague>();
        if (!league->Ready(state)) {
            return;
        }
        PossessionCounter counter;
        TeamList teams = league->teams;
        const Config& config = league->config->GetCurrentConfig();
        state.ResumeTiming();

        const MatchList seasonMatches =
            SeasonStatistics::PlaySeason(teams, *config.ScheduleGenerator, *config.MatchSimulator);
        benchmark::DoNotOptimize(seasonMatches.data());

        state.PauseTiming();
        matches += static_cast<double>(seasonMatches.size());
        possessions += counter.possessions;
        league.reset();
        state.ResumeTiming();
    }
    ReportPossessions(state, matches, possessions);
}
BENCHMARK(bench_season)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw
