#pragma once

#include <string_view>
#include <vector>

namespace cw {

// The tactic selectors of the tactics screen: captions, options and what each means, written
// as a coach would explain them. The options are in the order of TeamTactics (model/Tactics.h),
// which the realistic match plays; each explanation says what the option changes there.
struct TacticOption {
    std::string_view name;
    std::string_view explanation;
};

struct Tactic {
    std::string_view caption;
    std::string_view explanation;
    std::vector<TacticOption> options;
};

const std::vector<Tactic>& TacticsCatalog();

// Shown under the selectors.
inline constexpr std::string_view kTacticsNote =
    "Your choices are kept with your save and shape every match your team plays under the "
    "Realistic rules.";

}  // namespace cw
