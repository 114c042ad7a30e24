#pragma once

#include <memory>
#include <utility>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "engine/Scene.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {

// A headless game scene with the given configuration, before its first frame: the tests raise
// the league's events by hand, and the systems' first-frame listeners stay out.
class ConfigScene {
public:
    explicit ConfigScene(Config config)
        : _play(std::make_unique<PlayScene>(Options(std::move(config)))) {
        RestartRandom();
    }

    static GameSceneOptions Options(Config config) {
        GameSceneOptions options = PlayScene::Options(std::move(config));
        options.runFirstFrame = false;
        return options;
    }

    engine::Scene& Scene() { return _play->Scene().Scene(); }
    GameContext& Context() { return _play->Context(); }
    ConfigManager& Manager() { return _play->Context().Configuration(); }

private:
    std::unique_ptr<PlayScene> _play;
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
