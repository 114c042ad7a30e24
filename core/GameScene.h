#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameContext.h"
#include "engine/Scene.h"
#include "ui/TransitionAnimation.h"

namespace cw {

class ConfigManager;
class GameManager;
class LeagueSystem;
class Navigation;
class Notification;
class PlayoffSystem;
class Services;

namespace ui {
class Canvas;
class HeadlessCanvasSet;
}  // namespace ui

// How to build the start-up scene. The defaults are those of the game; a headless run (tests,
// the command-line simulator, benchmarks) passes an instant transition and, when it wants the
// embedded services to keep files, a data directory.
struct GameSceneOptions {
    // The door timing; TransitionSettings::Instant() plays every transition within a frame.
    TransitionSettings transition = TransitionSettings::Authored();
    // The device's persistent data folder. Empty leaves the folder as it is (none by default:
    // the embedded services then keep nothing on disk).
    std::string dataDirectory;
    // The configuration to hold; without one the shipped configuration asset is loaded.
    std::optional<Config> config;
    // The screens, authored with the scene, and the canvas of the back control. Without
    // screens every key gets a plain canvas, so navigation behaves as with real screens.
    std::vector<ui::Canvas*> canvasses;
    ui::Canvas* backButtonCanvas = nullptr;
    // Runs right after the service hub is created and before any other system, so that tests
    // can install fakes that the start-up components already talk to.
    std::function<void(Services&)> configureServices;
    // Called with the scene's context before its systems are created, so that the screens hold
    // it when the navigator opens the first of them. Systems that the start-up has not created
    // yet cannot be reached through it until BuildGameScene returns.
    std::function<void(GameContext&)> attachContext;
    // The rules a game of this scene plays under until a new game chooses or a load brings its
    // own: the choice the set-up screen preselects and the simulator's --rules.
    RuleSetKind rules = RuleSetKind::Realistic;
    // Ends the start-up with the first frame, so every first-frame subscription is made when
    // BuildGameScene returns. Tests that prepare a system before its first frame turn it off.
    bool runFirstFrame = true;
};

// The start-up scene and its systems. It keeps the headless canvases alive for as long as the
// navigator may reach them.
class GameScene {
public:
    // The fixed frame time of headless runs.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    GameScene();
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    engine::Scene& Scene() { return *_scene; }
    // Every system of the scene and the questions asked everywhere; valid as long as the scene.
    GameContext& Context() { return _context; }
    const GameContext& Context() const { return _context; }
    ConfigManager& Configuration() const { return _context.Configuration(); }
    LeagueSystem& League() const { return _context.League(); }
    GameManager& Game() const { return _context.Game(); }
    PlayoffSystem& Playoffs() const { return _context.Playoffs(); }
    Navigation& Navigator() const { return _context.Navigator(); }
    TransitionAnimation& Transition() const { return _context.Transition(); }
    Notification& Notifications() const { return _context.Notifications(); }
    Services& ServiceHub() const { return _context.ServiceHub(); }

    // True while a transition covers the screen or the league plays matches: the user cannot
    // advance then, because the transition's blocker takes every press.
    bool IsBusy() const;
    // Steps frames until `done` holds; false when it still does not after `maxFrames` frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames,
                   float frameSeconds = kHeadlessFrameSeconds);
    // Steps frames until the scene is no longer busy.
    bool StepUntilIdle(int maxFrames, float frameSeconds = kHeadlessFrameSeconds);

private:
    friend std::unique_ptr<GameScene> BuildGameScene(GameSceneOptions options);

    // Creates the components in the start-up scene's order; false when one was refused.
    bool CreateComponents(GameSceneOptions& options);

    // Declared before the scene: the navigator still reaches the canvases while it is destroyed.
    std::unique_ptr<ui::HeadlessCanvasSet> _headlessCanvasses;
    std::unique_ptr<engine::Scene> _scene;
    GameContext _context;
};

// Creates every component of the start-up scene in the scene's creation order, which is also
// the order in which their creation-time listeners run. Returns null (with the reason logged)
// when a system could not be created because the process already holds one.
std::unique_ptr<GameScene> BuildGameScene(GameSceneOptions options = {});

}  // namespace cw
