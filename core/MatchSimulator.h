#pragma once

#include "model/Fwd.h"

namespace cw {

class MatchObserver;

// Plays one match to its end. teamToForceWin is a team ID, or -1 for none.
class MatchSimulator {
public:
    virtual ~MatchSimulator() = default;
    virtual void SimulateMatch(Match& match, int teamToForceWin) = 0;
    // A watcher of every match played until it is taken away again (null); a simulator that
    // cannot report possessions ignores it.
    virtual void SetObserver(MatchObserver* observer) { (void)observer; }
};

}  // namespace cw
