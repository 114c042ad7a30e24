#pragma once

#include "engine/Curve.h"
#include "sim/Move.h"

namespace cw {

// One move a ball handler may choose, with a weight that depends on how long the possession has
// already run. The weights of all moves are compared with each other; none is a probability.
class NextMove {
public:
    NextMove() = default;
    NextMove(Move move, engine::Curve occurencePerSecond)
        : _move(move), _occurencePerSecond(std::move(occurencePerSecond)) {}

    Move GetMove() const { return _move; }
    float GetOddsOfMove(float secondsPlayedInPossesion) const {
        return _occurencePerSecond.Evaluate(secondsPlayedInPossesion);
    }
    const engine::Curve& GetCurve() const { return _occurencePerSecond; }

private:
    Move _move = Move::Pass;
    engine::Curve _occurencePerSecond;
};

}  // namespace cw
