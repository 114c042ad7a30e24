/*
 * Works out a contract's seasons and yearly salary: random draws scaled by rating and age for a
 * veteran, and for a rookie the configured scale, read through RookieSalaryForPick.
 */
#include "model/Contract.h"

#include <algorithm>

#include "core/ConfigManager.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace cw {

namespace {

constexpr int kRookieContractYears = 2;
// Every pick from this index on is paid like it.
constexpr int kLastScaledPick = 30;
constexpr float kRookieSalaryUnit = 10000000.0f;

}  // namespace

Contract::Contract(int rating, int age) {
    _yearsOnContract = engine::Random::Range(1, 6);
    _yearlySalary = rating * age * engine::Random::Range(3000, 5000);
}

Contract::Contract(int pick)
    : _yearsOnContract(kRookieContractYears), _yearlySalary(RookieSalaryForPick(pick)) {}

Contract Contract::WithTerms(int yearlySalary, int yearsOnContract) {
    Contract contract;
    contract.SetNewContract(yearlySalary, yearsOnContract);
    return contract;
}

void Contract::SetNewContract(int newSalary, int newLength) {
    _yearlySalary = newSalary;
    _yearsOnContract = newLength;
}

int Contract::RookieSalaryForPick(int pick) {
    // Both operands are floats because integer division would give 0 for every pick below 30. Pick
    // 15 gives 0.5; a scale value of 0.25 there pays 2,500,000.
    const float t =
        static_cast<float>(std::min(pick, kLastScaledPick)) / static_cast<float>(kLastScaledPick);
    const float fraction = ConfigManager::Current().RookieSalaryScale.Evaluate(t);
    return engine::RoundHalfEven(fraction * kRookieSalaryUnit);
}

}  // namespace cw
