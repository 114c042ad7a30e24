#pragma once

#include "model/RuleSet.h"

namespace cw {

// The Realistic rule set: a league that stays basketball for fifty seasons (development by an
// age curve, draft classes below their peak, a draft by record, contracts by value, computer
// teams that keep their rosters whole). docs/ARCHITECTURE.md ("Rule sets") describes each part.
const RuleSet& RealisticRules();

}  // namespace cw
