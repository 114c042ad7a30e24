// A whole season of a new game as the user plays it: the first schedule, then advance after
// advance through the regular season and the playoffs, each advance followed by the frames the
// scene needs until it is idle again. The transition takes no time, so the figure is the cost of
// the season's logic and its frame loop. Building the league (squads) is left out; see
// bench_league_setup.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"

namespace {

constexpr int kMaxAdvances = 1000;
constexpr int kMaxFramesPerAdvance = 100000;

// The season's games: the regular season's matches and every playoff game played.
size_t PlayedGames(cw::GameScene& game) {
    size_t games = game.League().GetMatches().size();
    for (int round = 0; round < cw::PlayoffSystem::kRoundCount; ++round) {
        for (const auto& series : game.Playoffs().GetRound(round)->GetMatchups()) {
            const auto [home, away] = series->GetSeriesScore();
            games += static_cast<size_t>(home + away);
        }
    }
    return games;
}

bool PlaySeason(cw::GameScene& game, int64_t& frames) {
    const int64_t firstFrame = game.Scene().FrameCount();
    game.League().StartNewSeason();
    game.Game().StartGame();
    bool idle = game.StepUntilIdle(kMaxFramesPerAdvance);
    for (int advance = 0; idle && advance < kMaxAdvances &&
                          game.Game().GetSeasonStage() != cw::SeasonStage::OffSeason;
         ++advance) {
        game.Game().Advance();
        idle = game.StepUntilIdle(kMaxFramesPerAdvance);
    }
    frames = game.Scene().FrameCount() - firstFrame;
    return idle && game.Game().GetSeasonStage() == cw::SeasonStage::OffSeason;
}

void bench_full_season(benchmark::State& state) {
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(12345);
    size_t games = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cw::GameSceneOptions options;
        options.transition = cw::TransitionSettings::Instant();
        // Measured under the Classic rules, comparable with the figures before the rule sets.
        options.rules = cw::RuleSetKind::Classic;
        std::unique_ptr<cw::GameScene> game = cw::BuildGameScene(std::move(options));
        if (!game || !game->League().ReadTeamsFromFile(false).Ok()) {
            state.SkipWithError("The league could not be built from the assets");
            break;
        }
        game->Game().SetSelectedTeamID(0);
        state.ResumeTiming();

        if (!PlaySeason(*game, frames)) {
            state.SkipWithError("The season did not reach the off-season");
            break;
        }

        state.PauseTiming();
        games = PlayedGames(*game);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["games"] = static_cast<double>(games);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(games) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(bench_full_season)->Unit(benchmark::kMillisecond);
