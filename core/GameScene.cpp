#include "core/GameScene.h"

#include <utility>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffSystem.h"
#include "services/DataDirectory.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "services/ServicesInitializing.h"
#include "ui/ColorManager.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw {

namespace {

// The device flags live beside the other files of the data directory.
constexpr const char* kPreferencesFileName = "preferences.txt";

// Adds a system that must exist once; a refusal means the process already holds one, which
// only a second scene alive at the same time can cause.
template <class T, class... Args>
T* AddSystem(engine::Scene& scene, const char* name, Args&&... args) {
    T* system = scene.Add<T>(std::forward<Args>(args)...);
    if (system == nullptr) {
        engine::Log::Error(std::string("The start-up scene could not be built: another ") + name +
                           " already exists");
    }
    return system;
}

TeamPtr UserTeam() {
    if (LeagueSystem::Instance == nullptr || GameManager::Instance == nullptr) {
        return nullptr;
    }
    return LeagueSystem::Instance->GetTeam(GameManager::Instance->GetTeamID());
}

void UseDataDirectory(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    DataDirectory::Set(folder);
    std::string error;
    if (!DataDirectory::EnsureExists(error)) {
        engine::Log::Warning("The data directory " + folder + " cannot be used: " + error);
    }
    engine::Preferences::SetFile(DataDirectory::FilePath(kPreferencesFileName));
}

}  // namespace

GameScene::GameScene() : _scene(std::make_unique<engine::Scene>()) {}

GameScene::~GameScene() {
    // The scene goes first (its routines and components end there); the canvases after it.
    _scene.reset();
}

bool GameScene::IsBusy() const {
    return _transition->IsTransitionRunning() || _league->IsSimulating();
}

bool GameScene::StepUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        _scene->Tick(frameSeconds);
    }
    return done();
}

bool GameScene::StepUntilIdle(int maxFrames, float frameSeconds) {
    return StepUntil([this] { return !IsBusy(); }, maxFrames, frameSeconds);
}

// The creation order below is the start-up scene's. Systems that join the game take their
// place in it here; within one start-up phase no listener relies on the order, but the
// creation-time listeners of an event run in it, before every first-frame listener.
//
//  1. Services             the outside services, first so that every system finds them
//  2. ConfigManager        the configuration every later system reads when it is created
//  3. LeagueSystem         week play, season start and next match (creation listeners)
//  4. GameManager          the game state; its stage listeners are made in the first frame
//  5. PlayoffSystem        seeds the bracket first among the regular-season-finished listeners
//  6. ItemDatabase         the item catalogue, read in the first frame
//  7. Navigation           opens the start-up screen; refreshes the main menu on each advance
//  8. TransitionAnimation  the doors around the screen switches that take time
//  9. Notification         the banner for successes, warnings and reminders
// 10. ColorManager         the shared button colours
// 11. ServicesInitializing cloud start and anonymous sign-in, when online
// 12. RemoteConfigManager  requests the remote configuration in the first frame
std::unique_ptr<GameScene> BuildGameScene(GameSceneOptions options) {
    UseDataDirectory(options.dataDirectory);
    auto game = std::make_unique<GameScene>();
    engine::Scene& scene = *game->_scene;

    game->_services = AddSystem<Services>(scene, "service hub");
    if (game->_services == nullptr) {
        return nullptr;
    }
    if (options.configureServices) {
        options.configureServices(*game->_services);
    }
    game->_configManager = options.config ? AddSystem<ConfigManager>(scene, "configuration holder",
                                                                     std::move(*options.config))
                                          : AddSystem<ConfigManager>(scene, "configuration holder");
    game->_league = AddSystem<LeagueSystem>(scene, "league");
    game->_game = AddSystem<GameManager>(scene, "game state");
    game->_playoffs = AddSystem<PlayoffSystem>(scene, "playoff system");
    if (AddSystem<ItemDatabase>(scene, "item catalogue") == nullptr) {
        return nullptr;
    }

    if (options.canvasses.empty()) {
        game->_headlessCanvasses = std::make_unique<ui::HeadlessCanvasSet>();
        options.canvasses = game->_headlessCanvasses->All();
    }
    game->_navigation =
        AddSystem<Navigation>(scene, "navigator", options.canvasses, options.backButtonCanvas);
    if (game->_navigation != nullptr) {
        game->_navigation->SetUserTeamProvider(UserTeam);
    }
    game->_transition =
        AddSystem<TransitionAnimation>(scene, "transition", std::move(options.transition));
    game->_notification = AddSystem<Notification>(scene, "notification banner");
    if (AddSystem<ColorManager>(scene, "colour holder") == nullptr ||
        AddSystem<ServicesInitializing>(scene, "service start-up") == nullptr ||
        AddSystem<RemoteConfigManager>(scene, "remote configuration") == nullptr) {
        return nullptr;
    }
    if (!game->_configManager || !game->_league || !game->_game || !game->_playoffs ||
        !game->_navigation || !game->_transition || !game->_notification) {
        return nullptr;
    }

    if (options.runFirstFrame) {
        scene.Tick(0.0f);
    }
    return game;
}

}  // namespace cw
