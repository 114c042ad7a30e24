#include <gtest/gtest.h>

#include <cstdint>

#include "core/SalaryCap.h"

namespace cw::testing {
namespace {

// Both readings of the cap in force, side by side at the edges where they part.
TEST(SalaryCapTest, TradesUseWholeUnitsAndContractTalksSinglePrecision) {
    const SalaryCap raised{100'000'000, 0.2f};
    EXPECT_EQ(raised.InForceWholeUnits(), 120'000'000);
    EXPECT_FLOAT_EQ(raised.InForce(), 120'000'000.0f);
    const SalaryCap plain{100'000'000, 0.0f};
    EXPECT_EQ(plain.InForceWholeUnits(), 100'000'000);
}

TEST(SalaryCapTest, APayrollOnTheCapPassesContractTalksButNotATrade) {
    const struct {
        int cap;
        float increase;
        int64_t payroll;
        bool allows;
        bool allowsTrade;
    } cases[] = {
        {100'000'000, 0.0f, 100'000'000, true, false},
        {100'000'000, 0.0f, 99'999'999, true, true},
        {100'000'000, 0.0f, 100'000'001, false, false},
        {100'000'000, 0.2f, 120'000'000, true, false},
        {100'000'000, 0.2f, 119'999'999, true, true},
        // A cap that single precision cannot hold: the talks compare with the rounded product,
        // widened so that a payroll one unit over the configured cap is still refused.
        {100'000'001, 0.0f, 100'000'001, false, false},
        {100'000'001, 0.0f, 100'000'000, true, true},
    };
    for (const auto& c : cases) {
        const SalaryCap cap{c.cap, c.increase};
        EXPECT_EQ(cap.Allows(c.payroll), c.allows) << c.cap << " " << c.payroll;
        EXPECT_EQ(cap.AllowsTrade(c.payroll), c.allowsTrade) << c.cap << " " << c.payroll;
    }
}

}  // namespace
}  // namespace cw::testing
