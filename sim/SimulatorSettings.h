#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/NextMove.h"

namespace cw {

// The chance that an action succeeds: x with the skills at 0, y at full skill, linear between.
struct SuccessRate {
    float x = 0.0f;
    float y = 0.0f;
};

// The authored values of the basketball simulator: the success rates of every kind of action and
// the moves a ball handler chooses from. They decide the scoring level and the mix of actions.
struct SimulatorSettings {
    static constexpr const char* kResourcePath = "Config/simulator";

    float scoringRate = 0.0f;
    SuccessRate passSuccessRate;
    SuccessRate twoPointSuccessRate;
    SuccessRate threePointSuccessRate;
    SuccessRate dunkSuccessRate;
    SuccessRate layupSuccessRate;
    SuccessRate dribbleSuccessRate;
    SuccessRate blockSuccessRate;
    SuccessRate stealSuccessRate;
    std::vector<NextMove> nextMoves;

    // Reads the settings asset at a resource path. On failure `out` is unchanged and `error`
    // names the file, the line and the problem.
    static bool Load(const std::string& resourcePath, SimulatorSettings& out, std::string& error);
    // The same from a text in hand; `sourceName` names it in error messages.
    static bool LoadFromText(std::string_view text, const std::string& sourceName,
                             SimulatorSettings& out, std::string& error);
};

}  // namespace cw
