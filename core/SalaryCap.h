#pragma once

#include <cstdint>

namespace cw {

// The salary cap in force for the user's team: the configured cap raised by the increase the
// user has bought (a fraction, 0.2 for a fifth). Contract talks and the pre-season checklist
// compare a payroll with the single-precision product cap × (1 + increase), and a payroll equal
// to it is still within the cap.
//
// The increase is the user's purchase and raises the user's cap only: a trade partner's payroll
// is tested against the configured cap alone, and must stay strictly under it.
struct SalaryCap {
    int configuredCap = 0;
    float increase = 0.0f;

    // The cap of contract talks and the checklist.
    float InForce() const { return static_cast<float>(configuredCap) * (1.0f + increase); }

    // A payroll contract talks and the checklist accept: at most the cap. Widened, so that a
    // payroll a few units over the cap is not rounded onto it.
    bool Allows(int64_t payroll) const {
        return static_cast<double>(payroll) <= static_cast<double>(InForce());
    }

    // A payroll a trade partner accepts: strictly under the configured cap, whatever the user
    // has bought.
    bool AllowsPartnerInTrade(int64_t payroll) const { return payroll < configuredCap; }
};

// The held configuration's cap with the increase the caller brings (the game state's purchase;
// 0 where only the configured cap counts). Screen models ask GameContext::CapInForce(), which
// gives the same with the game state's increase.
SalaryCap CurrentSalaryCap(float increase);

}  // namespace cw
