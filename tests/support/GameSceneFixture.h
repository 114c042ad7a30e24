#pragma once

// Play tests drive the real start-up scene: they build it with BuildGameScene (headless, with an
// instant transition and a recording analytics service), act through the operations the screens
// use, and step frames until the scene is idle again, with a bound.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/MatchSimulator.h"
#include "season/BasketballScheduleGenerator.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "services/FakeAnalyticsService.h"
#include "services/Services.h"
#include "sim/BasketballMatchSimulator.h"
#include "support/ScoredResult.h"
#include "ui/Notification.h"

namespace cw::testing {

// Enough frames for any single advance of a small league: one frame per match plus the doors.
inline constexpr int kFramesPerAdvance = 5000;

// A simulator whose results the test decides: `result` gives (home points, away points), which
// the booking step applies as it applies the real simulator's, so its listeners all run.
class ScriptedSimulator final : public MatchSimulator {
public:
    using Result = std::function<std::pair<int, int>(const Match&)>;

    explicit ScriptedSimulator(Result result = HomeWins) : _result(std::move(result)) {}

    MatchResult PlayMatch(const MatchInput& input) override {
        ++_simulated;
        _lastForcedTeam = input.conditions.teamToForceWin;
        const auto [home, away] = _result(input.match);
        return ScoredResult(input.match, home, away);
    }

    static std::pair<int, int> HomeWins(const Match&) { return {100, 90}; }

    int Simulated() const { return _simulated; }
    int LastForcedTeam() const { return _lastForcedTeam; }

private:
    Result _result;
    int _simulated = 0;
    int _lastForcedTeam = -2;
};

// The shipped configuration with the basketball schedule generator and the given simulator (the
// real one when none is given), shortened to `gamesPerTeam` games and best-of-`bestOf` series.
inline Config PlayConfig(int gamesPerTeam, int bestOf,
                         std::shared_ptr<MatchSimulator> simulator = nullptr) {
    Config config;
    std::string error;
    EXPECT_TRUE(Config::Load(ConfigManager::kDefaultConfigPath, config, error)) << error;
    config.GamesPerTeamInRegularSeason = gamesPerTeam;
    config.BestOfAmountInPlayoffs = bestOf;
    config.ScheduleGenerator = std::make_shared<BasketballScheduleGenerator>();
    if (!simulator) {
        simulator = BasketballMatchSimulator::FromAsset(error);
        EXPECT_TRUE(simulator) << error;
    }
    config.MatchSimulator = std::move(simulator);
    return config;
}

// A league file of `count` teams named "Team 0" ... rated alike.
inline std::string LeagueText(int count, int rating = 60) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "Team " + std::to_string(i) + "," + std::to_string(rating) + "\n";
    }
    return text;
}

// One headless game: the scene, its systems and what it sent to analytics.
class PlayScene {
public:
    // The behaviour under test is the league as first designed unless a test names the rules.
    explicit PlayScene(Config config, RuleSetKind rules = RuleSetKind::Classic)
        : PlayScene(Options(std::move(config), rules)) {}

    // A scene built from options a test has prepared (fakes of other services, canvasses of its
    // own, no first frame); the recording analytics service is installed before the test's own
    // configureServices runs.
    explicit PlayScene(GameSceneOptions options) {
        options.configureServices = [this, own = std::move(options.configureServices)](
                                        Services& services) {
            auto analytics = std::make_unique<FakeAnalyticsService>();
            _analytics = analytics.get();
            services.SetAnalytics(std::move(analytics));
            if (own) {
                own(services);
            }
        };
        _game = BuildGameScene(std::move(options));
        EXPECT_NE(_game, nullptr);
    }

    // The options of a headless test scene: instant doors, the given configuration and rules.
    static GameSceneOptions Options(Config config, RuleSetKind rules = RuleSetKind::Classic) {
        GameSceneOptions options;
        options.transition = TransitionSettings::Instant();
        options.config = std::move(config);
        options.rules = rules;
        return options;
    }

    GameScene& Scene() { return *_game; }
    GameContext& Context() { return _game->Context(); }
    LeagueSystem& League() { return _game->League(); }
    GameManager& Game() { return _game->Game(); }
    FakeAnalyticsService& Analytics() { return *_analytics; }

    // Reads a full league of `teamCount` teams, as a new game does.
    TeamList ReadLeague(int teamCount) {
        const TeamsReadResult read =
            League().ReadTeamsFromText(LeagueText(teamCount), "test league", false);
        EXPECT_TRUE(read.Ok()) << read.error;
        return read.teams;
    }

    // The set-up screen's start control: the first schedule, then the game.
    void StartGame(int userTeamID) {
        Game().SetSelectedTeamID(userTeamID);
        League().StartNewSeason();
        Game().StartGame();
        WaitUntilIdle();
    }

    // The play tab's simulate control, and the frames until the doors have opened again.
    void Advance() {
        Game().Advance();
        WaitUntilIdle();
    }

    void WaitUntilIdle() {
        ASSERT_TRUE(_game->StepUntilIdle(kFramesPerAdvance)) << "the scene did not become idle";
    }

    // The names of the analytics events sent so far, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LoggedAnalyticsEvent& event : _analytics->Events()) {
            names.push_back(event.Name);
        }
        return names;
    }

private:
    std::unique_ptr<GameScene> _game;
    FakeAnalyticsService* _analytics = nullptr;
};

}  // namespace cw::testing

#include "engine/Random.h"

namespace cw::testing {

// The random state the test main starts every test from. Building a scene draws numbers (the
// draft's first class); a fixture that builds one starts the stream again with this, so that its
// tests draw what they would have drawn without it.
inline void RestartRandom() {
    engine::Random::Seed(12345);
}

}  // namespace cw::testing
