#pragma once

#include "model/Fwd.h"

namespace cw {

// Plays one match to its end. teamToForceWin is a team ID, or -1 for none.
class MatchSimulator {
public:
    virtual ~MatchSimulator() = default;
    virtual void SimulateMatch(Match& match, int teamToForceWin) = 0;
};

}  // namespace cw
