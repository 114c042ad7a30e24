#pragma once

#include <string>

#include "core/Config.h"
#include "engine/Component.h"

namespace cw {

// Holds the configuration for the whole game. Every system reads it through Instance.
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

    // Empty when the configuration loaded; otherwise why it did not (the held configuration is
    // then an empty one: no positions, zero settings, flat curves).
    const std::string& GetLoadError() const { return _loadError; }

    // The configuration of Instance. Without a holder it logs a warning (once until a holder
    // appears) and returns an empty configuration, so callers degrade instead of crashing.
    static const Config& Current();

private:
    Config _configFile;
    bool _loadOnAwake = true;
    std::string _loadError;
};

}  // namespace cw
