#pragma once

#include <string_view>
#include <vector>

namespace cw {

// The tactic selectors of the tactics screen: captions, options and what each means, written
// as a coach would explain them. The choices are the team's declared style and are kept with
// the save; the note says honestly that matches are decided by the players, the lineup and the
// minutes.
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
    "Your choices are kept with your save. Matches are decided by your players, your lineup and "
    "their minutes.";

}  // namespace cw
