// Contracts: what happens to the contracts that run out, and what a player asks to sign.
class ContractRules {
public:
    virtual ~ContractRules() = default;
    // The end of the regular season, for one team: the extensions of the players entering the
    // last year of their contracts.
    virtual void ExtendContracts(Team& team, const LeagueMoment& league) const = 0;
    // What the player asks per season in a negotiation, before the hired negotiator's cut and
    // the minimum salary; `designedDemand` is the demand as the negotiation works it out from
    // his current salary.
    virtual float SalaryDemand(const Player& player, float designedDemand,
                               const Config& config) const = 0;
};

// The draft: how a class is made and ranked, and the order in which the picks are made.
class DraftRules {
public:
    virtual ~DraftRules() = default;
    // A new class as the designed generation made it, before it is ranked.
    virtual void ShapeClass(PlayerList& prospects, const Config& config) const = 0;
    // A prospect's place in the class ranking is this value times a random factor.
    virtual float RankingValue(Player& prospect) const = 0;
    // The teams in the order the picks of a new draft are handed out in.
    virtual TeamList PickDistributionOrder(const TeamList& teams) const = 0;
    // When the off-season begins, before the order is taken: the picks' numbers for this draft.
    virtual void NumberPicks(const TeamList& teams, const Config& config) const = 0;
};

// The rosters: who leaves the league, and what the computer-run teams do before a season.
class RosterRules {
public:
    virtual ~RosterRules() = default;
    // A player whose contract has run out: whether he retires (leaves the league) rather than
    // wait, unattached, for a team to sign him.
    virtual bool RetiresWhenContractEnds(const Player& player) const = 0;
    // The new season has begun (ages and contracts have moved on): the computer-run teams settle
    // their rosters with the unattached players in `pool`. The players who retire from the
    // pool are moved to `retired`.
    virtual void OpenSeason(const LeagueMoment& league, PlayerList& pool,
                            PlayerList& retired) const = 0;
};
