#pragma once

#include <memory>
#include <string>

namespace cw {
class GameScene;
}

namespace cw::sim {

// A headless game with a save file loaded, for the commands that read a saved league. Null, with
// the refusal printed (the configuration's fault, no file, or the save's own error), when it
// cannot be opened.
std::unique_ptr<GameScene> OpenSavedGame(const std::string& saveFile);

}  // namespace cw::sim
