// The playable game with its screens built on Qt's offscreen platform: what a week costs through
// the frame loop, how much of each frame is the game's logic, and what opening the league tab
// costs late in a season.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "app/game/GameWindow.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TeamSelection.h"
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

// A game window as a player has it, with instant doors and a data folder of its own, in a new
// game of the shipped league with team 0.
class PlayedGame {
public:
    explicit PlayedGame(uint64_t seed) {
        engine::Random::Seed(seed);
        app::GameWindowOptions options;
        options.dataDirectory = _dataFolder.path().toStdString();
        options.runFrameTimer = false;
        options.transition = TransitionSettings::Instant();
        window = std::make_unique<app::GameWindow>(options);
        window->resize(1280, 720);
        window->show();
        PlayWeek(false);
        // As a player starts one: an empty save slot, the team, the start control.
        ok = Press("saveSlotButton0");
        PlayWeek(false);
        ok = ok && TeamSelection::Instance != nullptr;
        if (ok) {
            TeamSelection::Instance->SelectTeam(0);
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
        tab->SetDetails(game.window->Game().League().GetTeams());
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
        tab->SetDetails(game.window->Game().League().GetTeams());
    }
    state.counters["week"] = game.window->Game().Game().GetCurrentWeek();
}
BENCHMARK(bench_league_tab_details)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
