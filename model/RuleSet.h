#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Fwd.h"

namespace cw {

class Config;

// The two rule sets a league can be played under. A league chooses one when a new game starts
// and keeps it for its whole life; a save remembers it (a save without the choice is Classic,
// the rules every save was made under before the choice existed).
enum class RuleSetKind {
    // The league exactly as the game was first designed: every seeded run and save is what it
    // always was.
    Classic,
    // A league that stays basketball season after season: development by an age curve,
    // contracts by value, a draft by record, computer teams that sign free agents.
    Realistic,
};

// The name a save, the set-up screen and the command line use ("Classic", "Realistic").
std::string_view RuleSetName(RuleSetKind kind);
// The kind of a name as RuleSetName gives it, or none. The command line's lower-case names
// ("classic", "realistic") are accepted too.
std::optional<RuleSetKind> RuleSetFromName(std::string_view name);

// --- The parts of a rule set ---
//
// Each part answers the questions of one system. A system asks the part for its answer and
// never asks which rule set it is: a rule that differs between the sets is a method here, with
// one implementation per set. A part's methods take what they work on as arguments (the
// records, the configuration's values), so that every layer that asks can include this header
// and no implementation reaches up for a system.

// Where the league stands when a part is asked to act on it: the teams (in the order the
// question gives), the user's team and the configuration.
struct LeagueMoment {
    const TeamList& teams;
    int userTeamID;
    const Config& config;
};

// The weekly development roll of every player (and of the draft prospects, who roll too).
class DevelopmentRules {
public:
    virtual ~DevelopmentRules() = default;
    // One roll for one player, at the roll's place in the week. `upgradeChanceFactor` is the
    // hired coach's boost of the chance to grow (1 without one).
    virtual void Roll(Player& player, float upgradeChanceFactor) const = 0;
};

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
    // Whether the user decides on his own expiring contracts in the off-season (re-sign or let
    // go, and the next season waits for him), rather than the extension deciding for him.
    virtual bool UserDecidesExpiringContracts() const = 0;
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
    // The regular season has ended and the seeds are final, before the off-season takes the
    // draft order: the picks' numbers for this draft.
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
    // A new game starts from the league as its file or generator made it: the rules may shape
    // that first league (its players' ages, their contracts) before the first season is built.
    virtual void ShapeFirstLeague(const LeagueMoment& league) const = 0;
};

// How the matches are played. The simulator and the league get this part from the rule set
// and ask it for every policy that differs between the sets: the computer teams' rotations and
// minutes planning, shot selection and usage, tactics, fouls, turnovers, injuries. Add such a
// policy as a method here with one implementation per set (Classic: the simulator as it is);
// the simulator and the league reach the part through the game context (GameContext::Rules())
// and pass it on to whatever plays a match.
// How a match is played, as the simulator understands it. Classic is the game as it first
// shipped: a chain of passes, dribbles and shots, lineups redrawn by rating, no fouls. Realistic
// plays each possession as a coach would see it: the chosen five start, rotations follow a
// minutes plan, the stars take the shots, tactics count, and there are turnovers, fouls and free
// throws, offensive and defensive rebounds, a home-court edge and injuries.
enum class MatchPolicy { Classic, Realistic };

class MatchRules {
public:
    virtual ~MatchRules() = default;
    // The policy every match of the league is simulated under; whoever plays a match hands it
    // to the simulator in the match's conditions (MatchConditions::policy).
    virtual MatchPolicy Policy() const = 0;
};

// One rule set: a fixed bundle of parts. Rule sets hold no state of their own; the league's
// state stays in its records, so a rule set can be shared by every scene of a process.
class RuleSet {
public:
    virtual ~RuleSet() = default;

    virtual RuleSetKind Kind() const = 0;
    std::string_view Name() const { return RuleSetName(Kind()); }
    // One line for the set-up screen on what playing under these rules means.
    virtual std::string_view Description() const = 0;

    virtual const DevelopmentRules& Development() const = 0;
    virtual const ContractRules& Contracts() const = 0;
    virtual const DraftRules& Draft() const = 0;
    virtual const RosterRules& Rosters() const = 0;
    virtual const MatchRules& Matches() const = 0;
};

// The Classic rule set: every part runs the records' own operations as designed. It is the
// rule set of a scene or system that was not given another (partial scenes in tests, a loaded
// save without the choice).
const RuleSet& ClassicRules();

}  // namespace cw
