#pragma once

#include <memory>
#include <utility>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "engine/Scene.h"

namespace cw::testing {

// A scene that holds only a configuration holder with the given configuration. The holder
// leaves Instance when the scene goes, so each test starts clean.
class ConfigScene {
public:
    explicit ConfigScene(Config config)
        : _scene(std::make_unique<engine::Scene>()),
          _manager(_scene->Add<ConfigManager>(std::move(config))) {}

    engine::Scene& Scene() { return *_scene; }
    ConfigManager& Manager() { return *_manager; }

private:
    std::unique_ptr<engine::Scene> _scene;
    ConfigManager* _manager;
};

// A position of two skills, Speed weighted `first` and Passing weighted `second`.
inline Position TwoSkillPosition(const char* name, float first, float second) {
    return Position(name, 1,
                    {PositionStat(Skill::Speed, first), PositionStat(Skill::Passing, second)});
}

// The shipped settings with one extra test position "Test" (Speed and Passing at 0.5 each) after
// the five uniform basketball positions.
inline Config TestConfig() {
    PositionConfig uniform = Config::UniformBasketballPositions(3);
    std::vector<Position> positions = uniform.GetPositions();
    positions.push_back(TwoSkillPosition("Test", 0.5f, 0.5f));
    return Config::WithPositions(PositionConfig(SportsType::Basketball, std::move(positions)));
}

}  // namespace cw::testing
