/*
 * Turns a possession outcome into points; misses and plays such as passes or steals take the
 * default of 0.
 */
#include "model/MatchResult.h"

namespace cw {

int PointsForResult(ResultAction action) {
    switch (action) {
        case ResultAction::FreeThrowMade:
            return 1;
        case ResultAction::TwoPointerMade:
            return 2;
        case ResultAction::ThreePointerMade:
            return 3;
        default:
            return 0;
    }
}

}  // namespace cw
