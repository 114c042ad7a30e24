/*
 * Supplies one rule set, made of five small rule objects behind the RuleSet interface, and
 * converts rule set kinds to names and back. A caller takes the shared object from ClassicRules(),
 * asks it for a part such as Contracts(), and calls that part's methods. The rule objects hold no
 * data of their own: they forward to Player or Team, return a fixed answer, hand the input back or
 * do nothing.
 */
#include <cctype>

#include "model/Player.h"
#include "model/RuleSet.h"
#include "model/Team.h"

namespace cw {

namespace {

class ClassicDevelopment final : public DevelopmentRules {
public:
    void Roll(Player& player, float upgradeChanceFactor) const override {
        player.RollDevelopment(upgradeChanceFactor);
    }
};

class ClassicContracts final : public ContractRules {
public:
    // The stage passed on is always Playoffs, whatever moment the league is in; only the teams and
    // the user's team ID come from the league.
    void ExtendContracts(Team& team, const LeagueMoment& league) const override {
        team.ExtendContracts(league.teams, SeasonStage::Playoffs, league.userTeamID);
    }
    // Neither the player nor the configuration changes the demand, so the designed figure comes
    // back as is.
    float SalaryDemand(const Player&, float designedDemand, const Config&) const override {
        return designedDemand;
    }
    bool UserDecidesExpiringContracts() const override { return false; }
};

class ClassicDraft final : public DraftRules {
public:
    void ShapeClass(PlayerList&, const Config&) const override {}
    float RankingValue(Player& prospect) const override {
        return static_cast<float>(prospect.CalculateTradeValue());
    }
    // Returns the teams in the order they were given, without sorting them.
    TeamList PickDistributionOrder(const TeamList& teams) const override { return teams; }
    void NumberPicks(const TeamList&, const Config&) const override {}
};

class ClassicRosters final : public RosterRules {
public:
    bool RetiresWhenContractEnds(const Player&) const override { return true; }
    void OpenSeason(const LeagueMoment&, PlayerList&, PlayerList&) const override {}
    void ShapeFirstLeague(const LeagueMoment&) const override {}
};

class ClassicMatches final : public MatchRules {
public:
    MatchPolicy Policy() const override { return MatchPolicy::Classic; }
};

class Classic final : public RuleSet {
public:
    RuleSetKind Kind() const override { return RuleSetKind::Classic; }
    std::string_view Description() const override {
        return "The league as first designed: players mostly decline, contracts renew by "
               "chance, the draft follows the picks as handed out.";
    }
    // These references point into this object, so they stay valid only as long as it does.
    const DevelopmentRules& Development() const override { return _development; }
    const ContractRules& Contracts() const override { return _contracts; }
    const DraftRules& Draft() const override { return _draft; }
    const RosterRules& Rosters() const override { return _rosters; }
    const MatchRules& Matches() const override { return _matches; }

private:
    ClassicDevelopment _development;
    ClassicContracts _contracts;
    ClassicDraft _draft;
    ClassicRosters _rosters;
    ClassicMatches _matches;
};

// Compares without regard to case. Equal lengths must be settled first, because the loop reads b
// at a's positions. The casts matter since std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view RuleSetName(RuleSetKind kind) {
    switch (kind) {
        case RuleSetKind::Classic:
            return "Classic";
        case RuleSetKind::Realistic:
            return "Realistic";
    }
    // Reached only by a value outside the two enumerators.
    return "Classic";
}

// "Realistic" and "realistic" both match, while "REALISTIC" and "rEALISTIC" give nullopt, as does
// an empty name.
std::optional<RuleSetKind> RuleSetFromName(std::string_view name) {
    for (const RuleSetKind kind : {RuleSetKind::Classic, RuleSetKind::Realistic}) {
        const std::string_view known = RuleSetName(kind);
        // The saved name exactly, or the command line's all lower-case one.
        bool lowerCase = name.size() == known.size();
        for (const char c : name) {
            lowerCase = lowerCase && !std::isupper(static_cast<unsigned char>(c));
        }
        if (name == known || (lowerCase && SameLetters(name, known))) {
            return kind;
        }
    }
    return std::nullopt;
}

const RuleSet& ClassicRules() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Classic rules;
    return rules;
}

}  // namespace cw
