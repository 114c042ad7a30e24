#pragma once

#include <cmath>
#include <cstdint>

namespace cw {

// The salary cap in force: the configured cap raised by the increase the user has bought (a
// fraction, 0.2 for a fifth). The rules read it in two ways, and both are kept here next to each
// other so that no caller writes its own:
// - contract talks and the pre-season checklist compare a payroll with the single-precision
//   product cap × (1 + increase), and a payroll equal to it is still within the cap;
// - a trade compares with the cap plus the raise rounded to whole units, and the partner's
//   payroll must stay strictly under it.
struct SalaryCap {
    int configuredCap = 0;
    float increase = 0.0f;

    // The cap of contract talks and the checklist.
    float InForce() const { return static_cast<float>(configuredCap) * (1.0f + increase); }

    // The cap of trades. The increase is a single-precision fraction in which 0.2 is not exact,
    // so its share of the cap means something only to single precision. Computed there, 0.2 of
    // a cap of 100,000,000 is 20,000,000 exactly, and without an increase the bound is the
    // configured cap itself.
    int64_t InForceWholeUnits() const {
        const float raise = static_cast<float>(configuredCap) * increase;
        return static_cast<int64_t>(configuredCap) + std::llrint(raise);
    }

    // A payroll contract talks and the checklist accept: at most the cap. Widened, so that a
    // payroll a few units over the cap is not rounded onto it.
    bool Allows(int64_t payroll) const {
        return static_cast<double>(payroll) <= static_cast<double>(InForce());
    }

    // A payroll a trade partner accepts: strictly under the whole-unit cap.
    bool AllowsTrade(int64_t payroll) const { return payroll < InForceWholeUnits(); }
};

// The cap of the running game: the held configuration's cap and the game state's increase. The
// systems ask this; screen models ask GameContext::CapInForce(), which gives the same.
SalaryCap CurrentSalaryCap();

}  // namespace cw
