#pragma once

#include <string>
#include <vector>

#include "model/Fwd.h"

namespace cw {
class GameScene;
class GameManager;
class LeagueSystem;
}  // namespace cw

namespace cw::sim {

// What the autopilot did since its tally was last reset.
struct AutopilotTally {
    int offersAccepted = 0;
    int salaryTrades = 0;
    // Signings, the user's own players' extensions among them.
    int signings = 0;
    int extensions = 0;
    int scoutingSteps = 0;
    int prospectsDrafted = 0;
    int capIncreases = 0;
    int gemsSpent = 0;

    int TradesMade() const { return offersAccepted + salaryTrades; }
};

// Plays the user's team through whole seasons the way a careful player would, pressing only
// the controls the screens offer: the rotation's auto-assignment and the simulate control in the
// season, the offer rows and the trade confirmation, the prospect screen's scout and draft
// buttons, the free agency rows and the negotiation tiles, the office's salary-cap purchase,
// and the checklist's next-season control. It never reaches into a system's private state, so
// whatever it runs into is what a player would run into.
//
// Every step reports a failure it cannot get past through GetProblem(); the game state is then
// left as the failed step found it.
class Autopilot {
public:
    // The checklist's roster line asks for more than 14 players.
    static constexpr int kRosterTarget = 15;
    // Offers that would take the squad (the players and the draft picks, each of which becomes
    // a player at the draft) beyond this are passed over: the extra players would only add
    // salary and minutes that nobody plays.
    static constexpr int kLargestSquad = 18;
    // The prospects at the top of the draft list that are scouted before each of the user's
    // picks, and how far.
    static constexpr int kProspectsToScout = 3;
    static constexpr float kScoutingTarget = 0.6f;
    // Gems kept back from scouting, so that signings and trades can still be paid for.
    static constexpr int kGemReserve = 20;
    // Free agents sign for at least this many years: a one-year contract runs out at the very
    // next season start, before he has played a match.
    static constexpr int kShortestSigning = 2;
    // A salary trade may cost the team at most this many rating points per player; beyond that
    // the salary-cap increase is bought instead.
    static constexpr int kLargestRatingLossForSalary = 8;
    static constexpr int kMostSalaryTradesPerOffSeason = 3;
    // Whether trading `sent` for `received` still leaves the team a player of `sent`'s position
    // past the coming season start. Under rules that ask for every position covered, a salary
    // trade that does not is passed over.
    static bool KeepsPositionCovered(const Team& team, const Player& sent, const Player& received);

    explicit Autopilot(GameScene& game);

    // The regular season and the playoffs: before each advance the rotation's minutes are
    // assigned, after it the computer teams' offers are looked through. Ends in the off-season.
    bool PlayToOffSeason();
    // The off-season up to and including the checklist's next-season control. Ends in the first
    // week of the next regular season.
    bool PlayOffSeason();
    // The off-season's work before the next-season control: offers, draft, free agency, payroll.
    bool PrepareNextSeason();

    // The steps on their own.
    void AssignMinutes();
    void ReviewTradeOffers();
    bool RunDraft();
    void SignFreeAgents();
    bool FitPayrollUnderCap();
    bool StartNextSeason();

    const AutopilotTally& Tally() const { return _tally; }
    void ResetTally() { _tally = {}; }
    const std::string& GetProblem() const { return _problem; }

    // The user's team and its payroll against the cap in force, as the checklist sees them.
    TeamPtr UserTeam() const;
    long long Payroll() const;
    long long SalaryCapInForce() const;

private:
    // Steps frames until the transitions and match play that a press started are over.
    bool Settle();
    bool Fail(std::string problem);
    bool Advance();

    // Offers.
    bool AcceptBestOffer();
    bool KeepsRosterAndPayroll(const std::vector<TradeablePtr>& sent,
                               const std::vector<TradeablePtr>& received) const;

    // Draft.
    void PickForUser();
    void ScoutProspect(const PlayerPtr& prospect);
    PlayerPtr ChooseProspect(const PlayerList& prospects) const;

    // Free agency.
    int PlayersStaying() const;
    PlayerPtr ChooseFreeAgent() const;
    // The same among the free agents of one position (any, when empty).
    PlayerPtr ChooseFreeAgent(const std::string& position) const;
    // Under rules that leave the user's expiring contracts to him: the better half of them
    // (by rating, younger than kOldestKept) are offered what they ask, the rest are let go, so
    // that their salaries make room for free agents.
    void DecideExpiringContracts();
    static constexpr int kOldestKept = 33;
    void CoverMissingPositions();
    void TrimRoster();
    static constexpr int kMaxPositionSignings = 5;
    static constexpr int kDecisionRounds = 3;
    // A position the user's team has nobody for after the coming season start, or empty.
    std::string MissingPosition() const;
    bool Sign(const PlayerPtr& player);

    // Payroll.
    bool TradeSalaryAway();
    bool BuyCapIncrease();
    bool MakeTrade(const PlayerPtr& sent, const PlayerPtr& received, int partnerID);
    void ClearTradeUnderConstruction();
    void Spend(int gemsBefore);

    GameScene& _game;
    GameManager& _state;
    LeagueSystem& _league;
    AutopilotTally _tally;
    std::string _problem;
};

}  // namespace cw::sim
