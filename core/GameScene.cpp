#include "core/GameScene.h"

#include <utility>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "economy/BallSystem.h"
#include "economy/ChecklistView.h"
#include "economy/ForceWinToggle.h"
#include "economy/ItemDatabase.h"
#include "economy/RewardsView.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "model/Team.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftSystem.h"
#include "offseason/FreeAgents.h"
#include "offseason/RealisticRules.h"
#include "offseason/StaffSystem.h"
#include "offseason/TradingSystem.h"
#include "persistence/CloudSaveManager.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffSystem.h"
#include "services/AdsInitializer.h"
#include "services/DataDirectory.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardedAdsManager.h"
#include "services/Services.h"
#include "services/ServicesInitializing.h"
#include "ui/ColorManager.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/SimulateAhead.h"
#include "ui/TeamSelection.h"

namespace cw {

namespace {

// The device flags live beside the other files of the data directory.
constexpr const char* kPreferencesFileName = "preferences.txt";

// Adds a system that must exist once; a refusal means the process already holds one, which
// only a second scene alive at the same time can cause.
template <class T, class... Args>
bool Create(engine::Scene& scene, T*& slot, const char* name, Args&&... args) {
    slot = scene.Add<T>(std::forward<Args>(args)...);
    if (slot == nullptr) {
        engine::Log::Error(std::string("The start-up scene could not be built: another ") + name +
                           " already exists");
    }
    return slot != nullptr;
}

// The same for a system that the scene's holder does not keep a pointer to.
template <class T, class... Args>
bool Create(engine::Scene& scene, const char* name, Args&&... args) {
    T* system = nullptr;
    return Create(scene, system, name, std::forward<Args>(args)...);
}

// Points a system that asks the rules at the game state's; true, for the creation chain.
template <class T>
bool UseRules(T& system, GameContext& c) {
    system.SetRulesProvider([&c]() -> const RuleSet& { return c.Rules(); });
    return true;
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
    return Transition().IsTransitionRunning() || League().IsSimulating();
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
    // An autosave waits for the frame after the change that asked for it.
    return StepUntil([this] { return !IsBusy() && !_context.LocalSaves().AutosaveQueued(); },
                     maxFrames, frameSeconds);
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
// 13. StaffSystem        the four posts; falls vacant on the new-season event, after the league
// 14. BallSystem           the prize ball game's row
// 15. DraftSystem          makes the first class; takes the order when the off-season begins
// 16. TradingSystem        the trade under construction; offers after each advance, after the
//                          navigator has refreshed the main menu
// 17. ContractNegotiationsSystem  the contract offer under negotiation and the signing
// 18. ChecklistView        the pre-season checklist; marks the draft done after the draft's own
//                          end-of-draft listeners, refreshes before the free-agency list
// 19. FreeAgents           the free-agency list, rebuilt at the off-season start and on signings
// 20. RewardsView          opens the rewards screen after a pick of the prize ball game
// 21. ForceWinToggle       the paid forced win, cleared by the user's team's next match
// 22. TeamSelection        the user's choice of team before a game starts
// 23. CloudSaveManager     loads the account into the wallet at sign-in; stores every change
// 24. LocalSaveManager     the save slots' files: saves the league, loads a slot's league
// 25. RewardedAdsManager   loads and shows the rewarded advert; exists before the start-up's
//                          first advert is asked for
// 26. AdsInitializer       starts the advertising service, then has the first advert loaded
// 27. LeagueHistory        the seasons played: awards, the final and the retirements
// 28. SimulateAhead        plays weeks on behind one cover until the stage ends
//
// A system joins with one Create call at its place (Create<T>(scene, name) when nothing here
// needs to reach it) and one line in this list.
bool GameScene::CreateComponents(GameSceneOptions& options) {
    engine::Scene& scene = *_scene;
    GameContext& c = _context;
    if (!Create(scene, c._services, "service hub", c)) {
        return false;
    }
    if (options.configureServices) {
        options.configureServices(*c._services);
    }
    const bool configured =
        options.config
            ? Create(scene, c._configManager, "configuration holder", std::move(*options.config))
            : Create(scene, c._configManager, "configuration holder");
    c._classicRules = &ClassicRules();
    c._realisticRules = &RealisticRules();
    if (!configured || !Create(scene, c._league, "league", c) ||
        !Create(scene, c._game, "game state")) {
        return false;
    }
    c.UseRules(options.rules);
    c._league->SetRulesProvider([&c]() -> const RuleSet& { return c.Rules(); });
    c._game->SetUpgradeChanceProvider([&c] { return c.Staff().GetUpgradeChanceBoost(); });
    if (!Create(scene, c._playoffs, "playoff system", c) ||
        !Create(scene, c._items, "item catalogue", c)) {
        return false;
    }
    if (options.canvasses.empty()) {
        _headlessCanvasses = std::make_unique<ui::HeadlessCanvasSet>();
        options.canvasses = _headlessCanvasses->All();
    }
    if (!Create(scene, c._navigation, "navigator", c, options.canvasses,
                options.backButtonCanvas)) {
        return false;
    }
    c._navigation->SetUserTeamProvider([&c] { return c.UserTeam(); });
    // One system a line, so that a system joining or changing its arguments touches one line.
    // clang-format off
    return Create(scene, c._transition, "transition", c, std::move(options.transition)) &&
           Create(scene, c._notification, "notification banner", c) &&
           Create<ColorManager>(scene, "colour holder", c) &&
           Create<ServicesInitializing>(scene, "service start-up", c) &&
           Create<RemoteConfigManager>(scene, "remote configuration", c) &&
           Create(scene, c._staff, "staff system", c) &&
           Create(scene, c._balls, "prize ball game", c) &&
           Create(scene, c._draft, "draft system", c) &&
           UseRules(*c._draft, c) &&
           Create(scene, c._trading, "trading system", c) &&
           Create(scene, c._contracts, "contract negotiations", c) &&
           UseRules(*c._contracts, c) &&
           Create(scene, c._checklist, "pre-season checklist", c) &&
           Create(scene, c._freeAgents, "free-agency list", c) &&
           Create(scene, c._rewards, "rewards screen", c) &&
           Create(scene, c._forceWin, "force-win toggle", c) &&
           Create(scene, c._teamSelection, "team selection", c) &&
           Create(scene, c._cloudSaves, "cloud account data", c) &&
           Create(scene, c._localSaves, "local saves", c) &&
           Create(scene, c._rewardedAds, "rewarded adverts", c) &&
           Create<AdsInitializer>(scene, "advertising start-up", c) &&
           Create(scene, c._history, "league history", c) &&
           Create(scene, c._chronicle, "league chronicle", c) &&
           Create(scene, c._simulateAhead, "simulate-ahead run", c);
    // clang-format on
}

std::unique_ptr<GameScene> BuildGameScene(GameSceneOptions options) {
    UseDataDirectory(options.dataDirectory);
    engine::Scene* running = engine::Scene::Current();
    auto game = std::make_unique<GameScene>();
    if (options.attachContext) {
        options.attachContext(game->_context);
    }
    if (!game->CreateComponents(options)) {
        game.reset();
        // The refused scene became the current one while it was built; the running scene
        // takes that place back.
        if (running != nullptr) {
            running->MakeCurrent();
        }
        return nullptr;
    }
    if (options.runFirstFrame) {
        game->_scene->Tick(0.0f);
    }
    return game;
}

}  // namespace cw
