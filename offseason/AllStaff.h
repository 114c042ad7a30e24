#pragma once

#include <utility>

#include "offseason/StaffMember.h"

namespace cw {

// The four staff posts as a saved game keeps them, each set or vacant.
struct AllStaff {
    StaffMember Coach;
    StaffMember Scout;
    StaffMember Mascot;
    StaffMember Negotiator;

    // For loading a saved record.
    AllStaff() = default;
    AllStaff(StaffMember coach, StaffMember scout, StaffMember mascot, StaffMember negotiator)
        : Coach(std::move(coach)),
          Scout(std::move(scout)),
          Mascot(std::move(mascot)),
          Negotiator(std::move(negotiator)) {}

    template <class Visitor>
    void Fields(Visitor& v) {
        v("Coach", Coach);
        v("Scout", Scout);
        v("Mascot", Mascot);
        v("Negotiator", Negotiator);
    }

    friend bool operator==(const AllStaff&, const AllStaff&) = default;
};

}  // namespace cw
