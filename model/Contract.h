#pragma once

namespace cw {

// A player's contract: seasons left and the salary per season, in currency units.
class Contract {
public:
    // For loading a saved record.
    Contract() = default;
    // A veteran contract: 1 to 5 seasons, salary rating x age x a draw from [3000, 5000).
    Contract(int rating, int age);
    // A rookie contract for a 0-based overall pick index: 2 seasons, salary from the configured
    // rookie scale (every pick from index 30 on is paid like index 30).
    explicit Contract(int pick);

    // A contract with the given terms, for tools and tests.
    static Contract WithTerms(int yearlySalary, int yearsOnContract);

    int GetYearsOnContract() const { return _yearsOnContract; }
    int GetYearlySalary() const { return _yearlySalary; }
    int GetTotalContractValue() const { return _yearsOnContract * _yearlySalary; }

    void SetNewContract(int newSalary, int newLength);
    // No lower bound: a contract that is not dropped at 0 keeps counting down.
    void DecreaseYearsOnContract() { --_yearsOnContract; }

    // The rookie salary of a 0-based overall pick index, as Contract(pick) pays it.
    static int RookieSalaryForPick(int pick);

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_yearsOnContract", _yearsOnContract);
        v("_yearlySalary", _yearlySalary);
    }

private:
    int _yearsOnContract = 0;
    int _yearlySalary = 0;
};

}  // namespace cw
