/*
 * Runs the trade judge over a table of trades and compares verdict and fill: payroll is decided
 * first, then value. Where payroll is allowed, the separate value test must agree with the judge.
 */
#include <gtest/gtest.h>

#include "offseason/TradeRules.h"

namespace cw::testing {
namespace {

using TradeRules::Verdict;

TEST(TradeRulesTest, ThePartnerJudgesItsPayrollFirstThenTheValue) {
    const struct {
        const char* name;
        int sent;
        int received;
        // Scales what the partner wants back: at 0.8 a received 500 needs only 400, so 300 sent
        // fills 300/400 = 0.75.
        float factor;
        bool payrollAllowed;
        Verdict verdict;
        // Stops at 1 for an accepted trade but not for a payroll refusal, where 600 for 500 gives
        // 1.2.
        float fill;
    } cases[] = {
        {"equal value", 500, 500, 1.0f, true, Verdict::Accept, 1.0f},
        {"more sent", 600, 500, 1.0f, true, Verdict::Accept, 1.0f},
        {"too little", 400, 500, 1.0f, true, Verdict::ValueTooLow, 0.8f},
        {"negotiator bargains down", 400, 500, 0.8f, true, Verdict::Accept, 1.0f},
        {"negotiator not enough", 300, 500, 0.8f, true, Verdict::ValueTooLow, 0.75f},
        {"over the cap", 600, 500, 1.0f, false, Verdict::OverSalaryCap, 1.2f},
        {"over the cap, nothing back", 600, 0, 1.0f, false, Verdict::OverSalaryCap, 1.0f},
        {"nothing required", 0, 0, 1.0f, true, Verdict::Accept, 1.0f},
    };
    for (const auto& c : cases) {
        const TradeRules::Judgement judgement =
            TradeRules::Judge(c.sent, c.received, c.factor, c.payrollAllowed);
        EXPECT_EQ(judgement.verdict, c.verdict) << c.name;
        EXPECT_FLOAT_EQ(judgement.fill, c.fill) << c.name;
        // ValueAccepted is told nothing of payroll: 600 for 500 meets the value although the full
        // verdict is OverSalaryCap.
        if (c.payrollAllowed) {
            EXPECT_EQ(TradeRules::ValueAccepted(c.sent, c.received, c.factor),
                      c.verdict == Verdict::Accept)
                << c.name;
        }
    }
}

}  // namespace
}  // namespace cw::testing
