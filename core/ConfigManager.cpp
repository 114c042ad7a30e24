/*
 * Holds one configuration and, beside it, the authored draft round size, which the held record
 * loses once the round is fitted to a larger league. A successful load and SetConfig renew both
 * together. FitDraftRoundToLeague and Current work on Instance; without one the first does nothing
 * and the second returns an empty record.
 */
#include "core/ConfigManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace cw {

namespace {

// Set once the missing holder has been reported, so that a headless tool without a holder does
// not write the warning for every player it makes.
bool g_reportedMissingHolder = false;

}  // namespace

ConfigManager::ConfigManager() = default;

ConfigManager::ConfigManager(Config config)
    : _configFile(std::move(config)),
      _loadOnAwake(false),
      _authoredPicksPerRound(_configFile.PlayersPerDraftRound) {}

void ConfigManager::Awake() {
    g_reportedMissingHolder = false;
    if (_loadOnAwake) {
        Config loaded;
        if (Config::Load(kDefaultConfigPath, loaded, _loadError)) {
            _configFile = std::move(loaded);
            _authoredPicksPerRound = _configFile.PlayersPerDraftRound;
        } else {
            engine::Log::Error(_loadError);
        }
    }
    engine::Log::Info(
        fmt::format("Current loaded config: {0}", SportsTypeName(_configFile.SportsType)));
}

void ConfigManager::SetConfig(Config config) {
    _configFile = std::move(config);
    _authoredPicksPerRound = _configFile.PlayersPerDraftRound;
    _loadError.clear();
}

void ConfigManager::FitDraftRoundToLeague(size_t teams) {
    if (Instance == nullptr) {
        return;
    }
    // Capped before the cast, so that the count fits an int.
    const int size = static_cast<int>(std::min<size_t>(teams, 100'000));
    // Compared with the authored size, not the held one: authored 30 becomes 32 for 32 teams and
    // 30 again for 28.
    Instance->_configFile.PlayersPerDraftRound = std::max(Instance->_authoredPicksPerRound, size);
}

const Config& ConfigManager::Current() {
    if (Instance != nullptr) {
        return Instance->GetCurrentConfig();
    }
    if (!g_reportedMissingHolder) {
        g_reportedMissingHolder = true;
        engine::Log::Warning("No configuration holder exists; using an empty configuration");
    }
    // Static, so the returned reference stays valid after the call.
    static const Config empty;
    return empty;
}

}  // namespace cw
