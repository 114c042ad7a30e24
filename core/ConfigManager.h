#pragma once

#include <cstddef>
#include <string>

#include "core/Config.h"
#include "engine/Component.h"

namespace cw {

// Holds the configuration for the whole game. Systems read it through GameContext::Configuration().
class ConfigManager final : public engine::SingletonComponent<ConfigManager> {
public:
    static constexpr const char* kDefaultConfigPath = "Config/basketball";

    // Loads kDefaultConfigPath in Awake.
    ConfigManager();
    // Holds the given configuration instead of loading one (tests, tools).
    explicit ConfigManager(Config config);

    void Awake() override;

    const Config& GetCurrentConfig() const { return _configFile; }
    // Replaces the held configuration (tests, tools).
    void SetConfig(Config config);

    // A league of more teams than the authored round size gives every team a pick a round: the
    // held round size (and with it the class size and the total pick numbers) grows to the
    // league's size, and shrinks back to the authored one for a smaller league.
    static void FitDraftRoundToLeague(size_t teams);

    // Empty when the configuration loaded; otherwise why it did not (the held configuration is
    // then an empty one: no positions, zero settings, flat curves).
    const std::string& GetLoadError() const { return _loadError; }

    // The configuration of Instance. Without a holder it logs a warning (once until a holder
    // appears) and returns an empty configuration, so callers degrade instead of crashing.
    static const Config& Current();

private:
    Config _configFile;
    bool _loadOnAwake = true;
    int _authoredPicksPerRound = 0;
    std::string _loadError;
};

}  // namespace cw
