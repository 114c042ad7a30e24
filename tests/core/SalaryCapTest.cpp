#include <gtest/gtest.h>

#include <cstdint>

#include "core/SalaryCap.h"

namespace cw::testing {
namespace {

// The bought increase raises the user's cap; a trade partner's stays the configured one.
TEST(SalaryCapTest, TheIncreaseRaisesTheUsersCapAndNotAPartners) {
    const SalaryCap raised{100'000'000, 0.2f};
    EXPECT_FLOAT_EQ(raised.InForce(), 120'000'000.0f);
    EXPECT_TRUE(raised.Allows(120'000'000));
    EXPECT_FALSE(raised.AllowsPartnerInTrade(100'000'000));
    EXPECT_TRUE(raised.AllowsPartnerInTrade(99'999'999));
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
        {100'000'000, 0.2f, 100'000'000, true, false},
        {100'000'000, 0.2f, 99'999'999, true, true},
        // A cap that single precision cannot hold: the talks compare with the rounded product,
        // widened so that a payroll one unit over the configured cap is still refused.
        {100'000'001, 0.0f, 100'000'001, false, false},
        {100'000'001, 0.0f, 100'000'000, true, true},
    };
    for (const auto& c : cases) {
        const SalaryCap cap{c.cap, c.increase};
        EXPECT_EQ(cap.Allows(c.payroll), c.allows) << c.cap << " " << c.payroll;
        EXPECT_EQ(cap.AllowsPartnerInTrade(c.payroll), c.allowsTrade) << c.cap << " " << c.payroll;
    }
}

}  // namespace
}  // namespace cw::testing
