// Opening the league's story views after thirty seasons played by the autopilot: each view reads
// the chronicle and the players' records once, so the cost grows with the league, not with the
// seasons behind it (except the records and the team history, which walk the archived matches).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/sim/Career.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/Player.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/BoxScoreModel.h"
#include "ui/CompareModel.h"
#include "ui/HallOfFameModel.h"
#include "ui/NewsModel.h"
#include "ui/RecordsModel.h"
#include "ui/ScheduleModel.h"
#include "ui/StatTableModel.h"
#include "ui/TeamHistoryModel.h"

namespace {

// Times how long each story view takes to build its model and produce its figures from a league
// with a long past. Career plays the seasons once and hands the same scene to every benchmark;
// Measure fetches it before the timed loop, then runs the view's lambda once per iteration. Each
// lambda constructs its model afresh, so construction is part of the time and no model carries
// over to the next iteration. The scene itself is shared, so a view that changed it would affect
// the benchmarks run after it.
constexpr int kSeasons = 30;
constexpr int kUserTeamID = 7;

// One career for every view: thirty seasons take a few seconds to play.
cw::GameScene* Career() {
    // The static is filled on the first call only. The library may call a benchmark function
    // several times while it settles the iteration count, and without the static each call would
    // replay the career. A null result is kept too, so after one failure the other benchmarks skip
    // at once.
    static std::unique_ptr<cw::GameScene> game = [] {
        cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        cw::engine::Random::Seed(7);
        cw::GameSceneOptions options;
        options.transition = cw::TransitionSettings::Instant();
        std::unique_ptr<cw::GameScene> scene = cw::BuildGameScene(std::move(options));
        if (!scene || !scene->League().ReadTeamsFromFile(false).Ok()) {
            return std::unique_ptr<cw::GameScene>{};
        }
        cw::sim::Career career(*scene);
        if (!career.Start(kUserTeamID, 100000)) {
            return std::unique_ptr<cw::GameScene>{};
        }
        for (int season = 0; season < kSeasons; ++season) {
            // One failed season discards the whole career, so figures are never reported for a
            // shorter one.
            if (!career.PlaySeason().Passed()) {
                return std::unique_ptr<cw::GameScene>{};
            }
        }
        return scene;
    }();
    return game.get();
}

// Takes the lambda by its own type, which lets the compiler inline the call and adds no
// indirection to the timing.
template <class View>
void Measure(benchmark::State& state, View view) {
    cw::GameScene* game = Career();
    if (game == nullptr) {
        state.SkipWithError("The thirty-season career could not be played");
        return;
    }
    cw::GameContext& context = game->Context();
    for (auto _ : state) {
        view(context);
    }
    // Read from the chronicle, not from kSeasons, so the report shows how many seasons the views
    // really had behind them.
    state.counters["seasons"] = static_cast<double>(context.Chronicle().GetSeasons().size());
}

// One iteration covers two steps, the refresh of a new model and the switch to the season before
// the current one, so the time is their sum.
void bench_story_player_table(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::StatTableModel model(context);
        model.Refresh();
        // A past season as well: the second choice a player makes.
        model.SetSeason(context.Season() - 1);
        benchmark::DoNotOptimize(model.Table().rows.size());
    });
}

void bench_story_team_table(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::StatTableModel model(context);
        model.SetSubject(cw::StatTableModel::Subject::Teams);
        benchmark::DoNotOptimize(model.Table().rows.size());
    });
}

void bench_story_leaders(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::StatTableModel model(context);
        model.SetSeason(context.Season() - 1);
        benchmark::DoNotOptimize(model.BuildLeaders().size());
    });
}

// The box score is looked up by season and match ID together, so both models must be set to the
// same season. Taking the first row requires that the user's team has at least one match in that
// season's schedule.
void bench_story_schedule_and_past_box_score(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::ScheduleModel schedule(context);
        schedule.SetSeason(context.Season() - 1);
        cw::BoxScoreModel box(context);
        box.SetMatch({context.Season() - 1, schedule.UserSchedule().rows.front().matchID});
        benchmark::DoNotOptimize(box.Home().rows.size());
    });
}

// Uses the team the career was played with.
void bench_story_team_history(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::TeamHistoryModel model(context);
        model.SetTeam(kUserTeamID);
        benchmark::DoNotOptimize(model.Records().size());
    });
}

void bench_story_records(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::RecordsModel model(context);
        model.Refresh();
        benchmark::DoNotOptimize(model.Table().rows.size());
    });
}

void bench_story_hall_of_fame(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::HallOfFameModel model(context);
        model.Refresh();
        benchmark::DoNotOptimize(model.Table().rows.size());
    });
}

void bench_story_news(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        cw::NewsModel model(context);
        model.Refresh();
        benchmark::DoNotOptimize(model.Feed().size());
    });
}

// Only the first of the two places is filled, so this is the cost of one player's career figures.
// Fetching the player list is inside the timed part, and the list must not be empty.
void bench_story_compare(benchmark::State& state) {
    Measure(state, [](cw::GameContext& context) {
        const cw::PlayerList players = context.League().GetAllPlayers();
        cw::CompareModel model(context);
        model.SetPlayers({players.front(), nullptr});
        benchmark::DoNotOptimize(model.CareerFigures().size());
    });
}

}  // namespace

BENCHMARK(bench_story_player_table)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_team_table)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_leaders)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_schedule_and_past_box_score)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_team_history)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_records)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_hall_of_fame)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_news)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_story_compare)->Unit(benchmark::kMillisecond);
