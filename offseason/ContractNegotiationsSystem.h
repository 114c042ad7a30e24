#pragma once

#include <functional>

#include "model/RuleSet.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// The two authored curves of the negotiations, both read at the player's age / 40: the wish
// for a long contract and the salary demand factor (values from 0 to 1 are used).
struct ContractCurves {
    static constexpr const char* kResourcePath = "Config/contracts";

    engine::Curve contractLengthCurve;
    engine::Curve contractAmountCurve;

    // Reads the curves asset at a resource path. On failure `out` is unchanged and `error` names
    // the file, the line and the problem.
    static bool Load(const std::string& resourcePath, ContractCurves& out, std::string& error);
    // The same from a text in hand; `sourceName` names it in error messages.
    static bool LoadFromText(std::string_view text, const std::string& sourceName,
                             ContractCurves& out, std::string& error);
};

// What a press on the negotiation screen's sign button came to.
enum class SigningOutcome { Signed, StoreOpened, NotSigned };

// One negotiation at a time: the player, the salary and length offered, his verdict on each
// half, and the signing. The negotiation screen forwards its tiles here and draws the two
// events; its sign button is enabled while IsSignButtonEnabled() holds and a press goes to
// PressSignButton().
class ContractNegotiationsSystem final
    : public engine::SingletonComponent<ContractNegotiationsSystem> {
public:
    // (the user's payroll, the change this offer would make to it)
    static inline engine::Event<int, int> OnNewSalaryAmountCalculated;
    // (the player, salary accepted, length accepted)
    static inline engine::Event<const PlayerPtr&, bool, bool> OnPlayerDecisionMade;

    // A player never asks for more than this many times his current salary.
    static constexpr float kMaximumSalaryFactor = 3.0f;
    static constexpr float kShortestContract = 1.0f;
    static constexpr float kLongestContract = 5.0f;
    // Ages are read on the curves as a fraction of this.
    static constexpr float kAgeScale = 40.0f;
    static constexpr int kSigningCostInGems = 1;

    // Reads the curves asset when the system is created.
    explicit ContractNegotiationsSystem(GameContext& context);

    void Awake() override;
    // Judges by these curves from now on instead of those read from the asset (tests).
    void UseCurves(ContractCurves curves) { ApplyCurves(std::move(curves)); }

    // Where the negotiations find the league's rules (the scene points them at the game
    // state's; without that, Classic).
    void SetRulesProvider(std::function<const RuleSet&()> provider) {
        _rulesProvider = std::move(provider);
    }
    const RuleSet& Rules() const { return _rulesProvider ? _rulesProvider() : ClassicRules(); }

    // The negotiation screen's start, and its two tiles. OfferSalary is the salary tile's whole
    // answer: the payroll impact first, then the stored offer and the verdict.
    void InitializeNegotiations(const PlayerPtr& player);
    void OfferSalary(float offeredAmount);
    void SetContractSalary(float offeredAmount);
    void SetContractLength(int length);
    void UpdateSalaryCapImpact(float offeredAmount);
    void CalculatePlayerDecision();

    // Signs the current offer: the new contract at once, a player of another team moves to the
    // user's team, then the main menu and the player's screen open. Refused (logged, nothing
    // changed) without a player, without an accepted offer, or when a team cannot be found.
    bool SignContract();
    // The sign button: 1 gem per signing, or the store when the balance is short.
    SigningOutcome PressSignButton();
    bool IsSignButtonEnabled() const { return _salaryAccepted && _lengthAccepted; }

    // The player's demands with the curves and the hired negotiator.
    float GetSalaryDemand(const Player& player) const;
    float GetLengthDemand(const Player& player) const;
    // 2 - p of a hired LowerSalary negotiator; 1 without one.
    float GetNegotiatorFactor() const;
    // The configured salary cap times (1 + the bought salary-cap increase).
    float GetSalaryCapInForce() const;
    // Whether a payroll fits under the cap in force; the payroll is compared unrounded.
    bool IsWithinSalaryCap(int totalSalary) const;
    // The offer as the whole number it is signed at: truncated towards zero, within int range.
    static int TruncateOffer(float offer);

    const PlayerPtr& GetCurrentPlayer() const { return _currentPlayer; }
    float GetOfferedAmount() const { return _offeredAmount; }
    float GetOfferedLength() const { return _offeredLength; }
    bool IsSalaryAccepted() const { return _salaryAccepted; }
    bool IsLengthAccepted() const { return _lengthAccepted; }
    bool HasCurves() const { return _curvesLoaded; }

private:
    std::function<const RuleSet&()> _rulesProvider;
    // Why the current offer cannot be signed, or nothing when it can.
    std::optional<std::string> FindSigningProblem() const;
    void Sign();
    TeamPtr UserTeam() const;

    void ApplyCurves(ContractCurves curves);

    PlayerPtr _currentPlayer;
    float _offeredAmount = 0.0f;
    float _offeredLength = 0.0f;
    engine::Curve _contractLengthCurve;
    engine::Curve _contractAmountCurve;
    // Without its curves the system judges no offer, so nothing can be signed.
    bool _curvesLoaded = false;
    bool _salaryAccepted = false;
    bool _lengthAccepted = false;
    GameContext& _context;
};

}  // namespace cw
