// The playable game with its screens built on Qt's offscreen platform: what a week costs through
// the frame loop, how much of each frame is the game's logic, what opening the league tab costs
// late in a season, how long "Simulate to the playoffs" keeps a player waiting with the authored
// doors and real frame pacing, how long the window takes to its first frame, and what opening
// each of the league's story screens costs after thirty seasons.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "app/game/GameWindow.h"
#include "app/sim/Career.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/SimulateAhead.h"
#include "ui/StoryTable.h"
#include "ui/TeamSelection.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/LeagueTabView.h"
#include "ui/screens/MainMenuScreen.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxFramesPerWeek = 5000;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The CPU time of the calling thread: what the main thread spends, without the time it sleeps
// waiting for the next frame.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A game window as a player has it, with instant doors and a data folder of its own, in a new
// game of the shipped league with team 0.
class PlayedGame {
public:
    explicit PlayedGame(uint64_t seed,
                        TransitionSettings transition = TransitionSettings::Instant()) {
        engine::Random::Seed(seed);
        app::GameWindowOptions options;
        options.dataDirectory = _dataFolder.path().toStdString();
        options.runFrameTimer = false;
        options.transition = std::move(transition);
        window = std::make_unique<app::GameWindow>(options);
        window->resize(1280, 720);
        window->show();
        PlayWeek(false);
        // As a player starts one: an empty save slot, the team, the start control.
        ok = Press("saveSlotButton0");
        PlayWeek(false);
        if (ok) {
            window->Game().Context().Selection().SelectTeam(0);
            PlayWeek(false);
        }
        ok = ok && Press("startGameButton");
        PlayWeek(false);
        ok = ok && !window->Game().League().GetAllPlayers().empty();
    }

    bool Press(const char* buttonName) {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
        if (button == nullptr || !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }

    // One frame as the game window runs it: the scene's tick, then Qt's own work (layout and
    // painting of what changed). Returns the two parts' durations.
    std::pair<Clock::duration, Clock::duration> Frame() {
        const Clock::time_point start = Clock::now();
        window->StepFrame(kFrameSeconds);
        const Clock::time_point ticked = Clock::now();
        QCoreApplication::processEvents();
        return {ticked - start, Clock::now() - ticked};
    }

    // The frames until the doors are open again and the league has stopped playing.
    int PlayWeek(bool draw) {
        int frames = 0;
        do {
            if (draw) {
                const auto [tick, qt] = Frame();
                tickTime += tick;
                qtTime += qt;
            } else {
                window->StepFrame(kFrameSeconds);
            }
            ++frames;
        } while (frames < kMaxFramesPerWeek && window->Game().IsBusy());
        if (!draw) {
            QCoreApplication::processEvents();
        }
        return frames;
    }

    // The play tab's advance, and back to the menu from a match result as the player would.
    int AdvanceWeek(bool draw) {
        window->Game().Game().Advance();
        const int frames = PlayWeek(draw);
        const ui::Canvas* top = window->Game().Navigator().GetTopCanvas();
        if (top != nullptr && top->GetKey() == CanvasKey::MatchResult) {
            if (Press("backToMenuButton")) {
                PlayWeek(draw);
            }
        }
        return frames;
    }

    bool InRegularSeason() const {
        return window->Game().Game().GetSeasonStage() == SeasonStage::RegularSeason;
    }

    screens::LeagueTabView* LeagueTab() const {
        auto* menu = static_cast<screens::MainMenuScreen*>(window->Screen(CanvasKey::MainMenu));
        return menu != nullptr
                   ? static_cast<screens::LeagueTabView*>(menu->Page(screens::MainMenuTab::League))
                   : nullptr;
    }

    QTemporaryDir _dataFolder;
    std::unique_ptr<app::GameWindow> window;
    bool ok = false;
    Clock::duration tickTime{};
    Clock::duration qtTime{};
};

// One advance of the regular season per iteration, drawn frame by frame. logic_share is the
// scene's tick (every system, and the screens' refreshes that its events start) over the whole
// frame; the rest is Qt laying out and painting.
void bench_week_frames(benchmark::State& state) {
    std::unique_ptr<PlayedGame> game;
    uint64_t seed = 1;
    double frames = 0.0;
    Clock::duration tick{};
    Clock::duration qt{};
    for (auto _ : state) {
        state.PauseTiming();
        if (!game || !game->InRegularSeason() ||
            game->window->Game().Game().GetCurrentWeek() >= 80) {
            if (game) {
                tick += game->tickTime;
                qt += game->qtTime;
            }
            game.reset();
            game = std::make_unique<PlayedGame>(seed++);
            if (!game->ok) {
                state.SkipWithError("The league could not be built from the assets");
                return;
            }
        }
        state.ResumeTiming();
        frames += game->AdvanceWeek(true);
    }
    tick += game->tickTime;
    qt += game->qtTime;
    const double weeks = static_cast<double>(state.iterations());
    const double frameSeconds = Seconds(tick) + Seconds(qt);
    state.counters["frames/week"] = frames / weeks;
    state.counters["us/frame"] = frames > 0.0 ? frameSeconds / frames * 1e6 : 0.0;
    state.counters["logic_us/frame"] = frames > 0.0 ? Seconds(tick) / frames * 1e6 : 0.0;
    state.counters["logic_share"] = frameSeconds > 0.0 ? Seconds(tick) / frameSeconds : 0.0;
}
BENCHMARK(bench_week_frames)->Unit(benchmark::kMillisecond)->Iterations(20);

// The league tab of `game` after 80 weeks of its regular season; null, with the benchmark
// skipped and the reason given, when there is none.
screens::LeagueTabView* LeagueTabAfter80Weeks(benchmark::State& state, PlayedGame& game) {
    if (!game.ok) {
        state.SkipWithError("The league could not be built from the assets");
        return nullptr;
    }
    for (int week = 0; week < 80 && game.InRegularSeason(); ++week) {
        game.AdvanceWeek(false);
    }
    screens::LeagueTabView* tab = game.LeagueTab();
    if (tab == nullptr) {
        state.SkipWithError("The main menu has no league tab");
    }
    return tab;
}

// Opening the league tab after 80 weeks of the regular season: its leader lists, MVP race and
// standings preview are worked out and the page is laid out and painted.
void bench_league_tab(benchmark::State& state) {
    PlayedGame game(80);
    screens::LeagueTabView* tab = LeagueTabAfter80Weeks(state, game);
    if (tab == nullptr) {
        return;
    }
    for (auto _ : state) {
        tab->SetDetails(game.window->Game().League().Standings());
        benchmark::DoNotOptimize(tab->grab());
    }
    state.counters["week"] = game.window->Game().Game().GetCurrentWeek();
}
BENCHMARK(bench_league_tab)->Unit(benchmark::kMillisecond);

// The same without painting: the tab's rows and texts worked out and copied into its widgets.
void bench_league_tab_details(benchmark::State& state) {
    PlayedGame game(80);
    screens::LeagueTabView* tab = LeagueTabAfter80Weeks(state, game);
    if (tab == nullptr) {
        return;
    }
    for (auto _ : state) {
        tab->SetDetails(game.window->Game().League().Standings());
    }
    state.counters["week"] = game.window->Game().Game().GetCurrentWeek();
}
BENCHMARK(bench_league_tab_details)->Unit(benchmark::kMillisecond);

// "Simulate to the playoffs" from week 0 of a new game, as a player waits for it: the window
// with the authored doors, stepped by a timer at the window's own frame rate with the real time
// between frames (as the game window's frame timer does), from the press until the doors are
// open again, pressed again after each reminder that stops it. Reported: the wall time and frames of the run, and per week played the main
// thread's time in the scene's ticks (the game and the screens it refills) and outside them
// (Qt laying out and painting what changed), over the whole run and, as held_paint_ms/week,
// only while the doors are held closed (the doors' own moves left out).
void bench_ahead_to_playoffs(benchmark::State& state) {
    double frames = 0.0;
    double weeks = 0.0;
    double tickSeconds = 0.0;
    double paintSeconds = 0.0;
    double heldPaintSeconds = 0.0;
    double pressesMade = 0.0;
    constexpr int kMostPresses = 20;
    for (auto _ : state) {
        state.PauseTiming();
        PlayedGame game(1, TransitionSettings::Authored());
        if (!game.ok) {
            state.SkipWithError("The league could not be built from the assets");
            return;
        }
        SimulateAhead& ahead = game.window->Game().Context().Ahead();
        QEventLoop loop;
        QTimer timer;
        QElapsedTimer sinceLastFrame;
        int framesRun = 0;
        int weeksPlayed = 0;
        int presses = 1;
        double tick = 0.0;
        double heldPaint = 0.0;
        // The end of the last tick, while the doors were held closed after it; negative when
        // they were not.
        double heldSince = -1.0;
        const TransitionAnimation& transition = game.window->Game().Transition();
        bool started = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const float elapsed = static_cast<float>(sinceLastFrame.restart()) / 1000.0f;
            const double before = ThreadSeconds();
            if (heldSince >= 0.0) {
                heldPaint += before - heldSince;
            }
            game.window->StepFrame(std::min(elapsed, 0.1f));
            const double after = ThreadSeconds();
            tick += after - before;
            heldSince = transition.IsHeld() ? after : -1.0;
            ++framesRun;
            if (!started || ahead.IsRunning() || game.window->Game().IsBusy()) {
                return;
            }
            weeksPlayed += ahead.WeeksPlayed();
            started = false;
            // A run stops at a reminder (free gems, the save); the player reads it and presses
            // the control again.
            if (game.window->Game().Game().GetSeasonStage() != SeasonStage::RegularSeason ||
                presses >= kMostPresses) {
                loop.quit();
                return;
            }
            started = game.Press("simulateAheadButton");
            presses += started ? 1 : 0;
        });
        state.ResumeTiming();
        const double threadBefore = ThreadSeconds();
        started = game.Press("simulateAheadButton");
        if (!started) {
            state.SkipWithError("The play tab offers no run to the playoffs");
            return;
        }
        sinceLastFrame.start();
        timer.start(1000 / app::GameWindow::kFramesPerSecond);
        loop.exec();
        timer.stop();
        const double thread = ThreadSeconds() - threadBefore;
        state.PauseTiming();
        if (game.window->Game().Game().GetSeasonStage() != SeasonStage::Playoffs) {
            state.SkipWithError("The run stopped before the playoffs");
            return;
        }
        frames += framesRun;
        weeks += weeksPlayed;
        pressesMade += presses;
        tickSeconds += tick;
        paintSeconds += thread - tick;
        heldPaintSeconds += heldPaint;
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["weeks"] = weeks / runs;
    state.counters["presses"] = pressesMade / runs;
    state.counters["tick_ms/week"] = weeks > 0.0 ? tickSeconds / weeks * 1e3 : 0.0;
    state.counters["paint_ms/week"] = weeks > 0.0 ? paintSeconds / weeks * 1e3 : 0.0;
    state.counters["held_paint_ms/week"] = weeks > 0.0 ? heldPaintSeconds / weeks * 1e3 : 0.0;
}
BENCHMARK(bench_ahead_to_playoffs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// From nothing to the first frame on the screen: the window and its screens made and styled,
// the start-up scene built, one frame stepped and painted.
void bench_first_frame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dataFolder = std::make_unique<QTemporaryDir>();
        engine::Random::Seed(1);
        app::GameWindowOptions options;
        options.dataDirectory = dataFolder->path().toStdString();
        options.runFrameTimer = false;
        state.ResumeTiming();
        auto window = std::make_unique<app::GameWindow>(options);
        window->resize(1280, 720);
        window->show();
        window->StepFrame(kFrameSeconds);
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        dataFolder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(bench_first_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window after thirty seasons played by the autopilot, made once for every story screen
// (the seasons take a minute or two) and closed before the application; null when they could not
// be played.
std::unique_ptr<PlayedGame> thirtySeasons;

PlayedGame* ThirtySeasons() {
    if (!thirtySeasons) {
        thirtySeasons = std::make_unique<PlayedGame>(7);
        if (thirtySeasons->ok) {
            sim::Career career(thirtySeasons->window->Game());
            career.Continue(100000);
            for (int season = 0; season < 30 && thirtySeasons->ok; ++season) {
                thirtySeasons->ok = career.PlaySeason().Passed();
            }
            thirtySeasons->PlayWeek(false);
        }
    }
    return thirtySeasons->ok ? thirtySeasons.get() : nullptr;
}

// Opening one story screen over the main menu as its control does, up to its first painted
// frame; closing it again is not measured. `open` goes to the screen with what it needs.
template <class Open>
void MeasureStoryScreen(benchmark::State& state, CanvasKey key, Open open) {
    PlayedGame* game = ThirtySeasons();
    if (game == nullptr) {
        state.SkipWithError("The thirty-season career could not be played");
        return;
    }
    Navigation& navigator = game->window->Game().Navigator();
    for (auto _ : state) {
        open(*game);
        game->PlayWeek(false);
        QWidget* screen = game->window->Screen(key);
        if (screen == nullptr || navigator.GetTopCanvas() == nullptr ||
            navigator.GetTopCanvas()->GetKey() != key) {
            state.SkipWithError("The story screen did not open");
            return;
        }
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
        game->PlayWeek(false);
        state.ResumeTiming();
    }
    state.counters["seasons"] =
        static_cast<double>(game->window->Game().Context().Chronicle().GetSeasons().size());
}

void bench_story_screen(benchmark::State& state, CanvasKey key) {
    MeasureStoryScreen(state, key, [key](PlayedGame& game) {
        game.window->Game().Navigator().GoToScreen(Presentation::Overlay, key);
    });
}
BENCHMARK_CAPTURE(bench_story_screen, schedule, CanvasKey::Schedule)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_story_screen, stats_table, CanvasKey::StatTables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_story_screen, team_history, CanvasKey::TeamHistory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_story_screen, records, CanvasKey::Records)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_story_screen, hall_of_fame, CanvasKey::HallOfFame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_story_screen, news, CanvasKey::News)->Unit(benchmark::kMillisecond);

// A box score of the last season's first match, as the schedule opens it.
void bench_story_screen_past_box_score(benchmark::State& state) {
    MeasureStoryScreen(state, CanvasKey::BoxScore, [](PlayedGame& game) {
        const GameContext& context = game.window->Game().Context();
        const int season = context.Season() - 1;
        const std::vector<ArchivedMatch> matches = context.Chronicle().MatchesOf(season);
        game.window->Game().Navigator().GoToScreen(
            Presentation::Overlay, CanvasKey::BoxScore,
            MatchRef{season, matches.empty() ? -1 : matches.front().matchID});
    });
}
BENCHMARK(bench_story_screen_past_box_score)->Unit(benchmark::kMillisecond);

// Two players side by side, as the player screen's compare control opens them.
void bench_story_screen_compare(benchmark::State& state) {
    MeasureStoryScreen(state, CanvasKey::Compare, [](PlayedGame& game) {
        const PlayerList players = game.window->Game().League().GetAllPlayers();
        game.window->Game().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Compare,
                                                   PlayerPair{players.front(), players.back()});
    });
}
BENCHMARK(bench_story_screen_compare)->Unit(benchmark::kMillisecond);

}  // namespace

void CloseLongCareer() {
    thirtySeasons.reset();
}

}  // namespace cw

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    cw::CloseLongCareer();
    benchmark::Shutdown();
    return 0;
}
