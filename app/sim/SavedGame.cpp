/*
 * Builds a whole game scene, checks its configuration and then loads the save into it, handing the
 * scene to the caller only when each step has succeeded.
 */
#include "app/sim/SavedGame.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>

#include "core/ConfigManager.h"
#include "core/GameScene.h"
#include "persistence/LocalSaveManager.h"

namespace cw::sim {

std::unique_ptr<GameScene> OpenSavedGame(const std::string& saveFile) {
    GameSceneOptions sceneOptions;
    sceneOptions.transition = TransitionSettings::Instant();
    std::unique_ptr<GameScene> game = BuildGameScene(std::move(sceneOptions));
    if (!game) {
        return nullptr;
    }
    // A faulty configuration ends the attempt before the save is touched.
    if (!game->Configuration().GetLoadError().empty()) {
        fmt::print(stderr, "{}\n", game->Configuration().GetLoadError());
        return nullptr;
    }
    // The load fills the scene just built, so a failed one discards that scene with it.
    const LoadResult loaded =
        game->Context().LocalSaves().LoadGame(saveFile, SavePathScope::AnyFolder);
    if (!loaded.Loaded()) {
        fmt::print(stderr, "{}\n",
                   loaded.status == LoadResult::Status::NoSaveFile ? "No save file at " + saveFile
                                                                   : loaded.error);
        return nullptr;
    }
    return game;
}

}  // namespace cw::sim
