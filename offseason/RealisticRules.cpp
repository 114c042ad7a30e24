#include "offseason/RealisticRules.h"

#include "model/Player.h"
#include "model/Team.h"

namespace cw {

namespace {

class RealisticDevelopment final : public DevelopmentRules {
public:
    void Roll(Player& player, float upgradeChanceFactor) const override {
        ClassicRules().Development().Roll(player, upgradeChanceFactor);
    }
};

class RealisticContracts final : public ContractRules {
public:
    void ExtendContracts(Team& team, const TeamList& teams) const override {
        ClassicRules().Contracts().ExtendContracts(team, teams);
    }
};

class RealisticMatches final : public MatchRules {};

class Realistic final : public RuleSet {
public:
    RuleSetKind Kind() const override { return RuleSetKind::Realistic; }
    std::string_view Description() const override {
        return "Players grow toward their potential and decline with age, contracts follow "
               "value, the worst teams draft first and every team keeps a full roster.";
    }
    const DevelopmentRules& Development() const override { return _development; }
    const ContractRules& Contracts() const override { return _contracts; }
    const MatchRules& Matches() const override { return _matches; }

private:
    RealisticDevelopment _development;
    RealisticContracts _contracts;
    RealisticMatches _matches;
};

}  // namespace

const RuleSet& RealisticRules() {
    static const Realistic rules;
    return rules;
}

}  // namespace cw
