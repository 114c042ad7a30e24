/*
 * Checks the ways a Contract gets its terms: drawn at random from two arguments, read from the
 * configured rookie curve by pick number, or given outright. The random form is sampled with a
 * fixed seed, while the other forms have exact results.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/ConfigFixture.h"
#include "model/Contract.h"

namespace cw {
namespace {

using testing::ConfigScene;

TEST(ContractTest, VeteranContractRanges) {
    engine::Random::Seed(31);
    std::set<int> years;
    int lowest = 1 << 30;
    int highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const Contract contract(70, 30);
        years.insert(contract.GetYearsOnContract());
        const int salary = contract.GetYearlySalary();
        EXPECT_EQ(salary % (70 * 30), 0);
        lowest = std::min(lowest, salary);
        highest = std::max(highest, salary);
    }
    EXPECT_EQ(years, (std::set<int>{1, 2, 3, 4, 5}));
    // One step is 70 * 30 = 2100, and 6300000 / 2100 = 3000 while 10497900 / 2100 = 4999, so the
    // random factor runs from 3000 to 4999 inclusive.
    EXPECT_GE(lowest, 6300000);
    EXPECT_LE(highest, 10497900);
    // Both ends are reachable; with 2,000 salary steps and 20,000 draws they come close.
    EXPECT_LT(lowest, 6300000 + 70 * 30 * 20);
    EXPECT_GT(highest, 10497900 - 70 * 30 * 20);
}

TEST(ContractTest, RookieScaleStopsAtPick30) {
    // The pick form looks up the current configuration, so this scene has to exist before the
    // first such contract.
    ConfigScene scene(Config::WithPositions(Config::UniformBasketballPositions()));
    const Contract first(0);
    EXPECT_EQ(first.GetYearsOnContract(), 2);
    // The curve is read at pick / 30 and multiplied by 10,000,000: pick 3 reads it at 0.1 and gets
    // 0.34, which is 3,400,000.
    EXPECT_EQ(first.GetYearlySalary(), 4500000);         // curve 0.45 at 0
    EXPECT_EQ(Contract(3).GetYearlySalary(), 3400000);   // curve 0.34 at 0.1
    EXPECT_EQ(Contract(30).GetYearlySalary(), 1000000);  // curve 0.1 at 1
    EXPECT_EQ(Contract(45).GetYearlySalary(), Contract(30).GetYearlySalary());
    EXPECT_EQ(Contract(45).GetYearsOnContract(), 2);
    EXPECT_GT(Contract(29).GetYearlySalary(), Contract(30).GetYearlySalary());
}

TEST(ContractTest, TermsTotalAndCountdown) {
    Contract contract = Contract::WithTerms(2500000, 3);
    EXPECT_EQ(contract.GetYearlySalary(), 2500000);
    EXPECT_EQ(contract.GetYearsOnContract(), 3);
    EXPECT_EQ(contract.GetTotalContractValue(), 7500000);
    contract.SetNewContract(1000000, 1);
    EXPECT_EQ(contract.GetTotalContractValue(), 1000000);
    contract.DecreaseYearsOnContract();
    contract.DecreaseYearsOnContract();
    // 1 - 2 = -1: the countdown does not stop at zero, so code that looks for an expired contract
    // must expect negative years.
    EXPECT_EQ(contract.GetYearsOnContract(), -1);
}

TEST(ContractTest, RookieContractWithoutConfigurationPaysNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Contract(0).GetYearlySalary(), 0);
    // The two years do not depend on the configuration, only the salary does.
    EXPECT_EQ(Contract(0).GetYearsOnContract(), 2);
}

}  // namespace
}  // namespace cw
