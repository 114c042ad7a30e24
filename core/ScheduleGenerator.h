#pragma once

#include "model/Fwd.h"

namespace cw {

// Builds the matches of one regular season for the given teams. It may reorder the list.
class ScheduleGenerator {
public:
    virtual ~ScheduleGenerator() = default;
    virtual MatchList GenerateSchedule(TeamList& teams) = 0;
};

}  // namespace cw
