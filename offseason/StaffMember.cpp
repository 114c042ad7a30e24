/*
 * Makes one staff member from random draws, words his boost for display and checks his stored
 * values. The strength is a multiplier on which 1 means no bonus, and the texts show it as a whole
 * percentage.
 */
#include "offseason/StaffMember.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "offseason/StaffSystem.h"

namespace cw {

// The portrait is drawn before the boost type. An empty list logs an error and skips the second
// draw, leaving _boostType as its declaration set it.
StaffMember::StaffMember(float percentage, const std::vector<BoostType>& possibleBoosts)
    : _portraitID(engine::Random::Range(0, kPortraitCount)), _increasePercentage(percentage) {
    if (possibleBoosts.empty()) {
        engine::Log::Error("A staff member needs at least one boost type to draw from");
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(possibleBoosts.size()));
    _boostType = possibleBoosts[static_cast<size_t>(index)];
}

std::string StaffMember::GetPortrait() const {
    return fmt::format("Faces/Staff/{0}", _portraitID);
}

// A multiplier of 1.15 gives 15; rounding matters because the float product falls just under 15
// and truncation would show 14.
int StaffMember::GetTruePercentage() const {
    return engine::RoundHalfEven((_increasePercentage - 1.0f) * 100.0f);
}

std::string StaffMember::GetBoostTypeString(const StaffSystem& staff) const {
    return StaffSystem::FillBoostToken(staff.GetBoostString(_boostType), GetTruePercentage());
}

void StaffMember::SetAndAssign(const StaffMember& other) {
    // Runs before the copies, so the other member's three values are what remains.
    Set();
    _portraitID = other._portraitID;
    _increasePercentage = other._increasePercentage;
    _boostType = other._boostType;
}

std::optional<std::string> StaffMember::FindProblem() const {
    if (!IsBoostType(_boostType)) {
        return fmt::format("boost type {0} is not a boost type", static_cast<int>(_boostType));
    }
    // Below 1 a boost would become a penalty, and above 2 the negotiator's factor (2 - p) would
    // turn negative; no candidate is ever made outside that range.
    if (!(_increasePercentage >= 1.0f && _increasePercentage <= 2.0f)) {
        // The negated range test also catches NaN, which fails both comparisons; exactly 1 and
        // exactly 2 pass.
        return fmt::format("increase percentage {0} is not between 1 and 2", _increasePercentage);
    }
    if (_portraitID < 0 || _portraitID >= kPortraitCount) {
        return fmt::format("portrait {0} is not between 0 and {1}", _portraitID,
                           kPortraitCount - 1);
    }
    return std::nullopt;
}

}  // namespace cw
