/*
 * Judges contract offers to a player and carries out the signing. Two age curves are loaded from
 * JSON and turned into a salary and a length demand; without them every offer is refused.
 * InitializeNegotiations sets the player, then OfferSalary and SetContractLength each store one
 * half of the offer and raise OnPlayerDecisionMade with the verdict on both halves. Signing checks
 * the same demands again through FindSigningProblem before Sign writes the contract, logs it,
 * moves the player between rosters if needed and changes screens.
 */
#include "offseason/ContractNegotiationsSystem.h"
#include "model/Transactions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SalaryCap.h"
#include "engine/AuthoredJson.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/StaffSystem.h"
#include "season/LeagueSystem.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kLengthCurveKey = "_contractLengthCurve";
constexpr std::string_view kAmountCurveKey = "_contractAmountCurve";
// A further curve has to be listed here as well as read in LoadFromText, which rejects a key that
// is not in this list.
constexpr std::array<std::string_view, 2> kCurveKeys = {kLengthCurveKey, kAmountCurveKey};

int LineOf(std::string_view text, const engine::JsonPath& path) {
    return engine::LineOfJsonValue(text, path);
}

// A number a curve can hold: finite and within single precision, so that nothing is rounded to
// infinity on the way in.
bool FitsAFloat(const Json& value) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// Checks one curve of the asset key by key, so that a bad key point is reported on its own line.
bool ReadCurve(const Json& root, std::string_view key, std::string_view text,
               const std::string& sourceName, engine::Curve& out, std::string& error) {
    const auto found = root.find(key);
    if (found == root.end()) {
        // A missing key has no line of its own, so the empty path points at the root object.
        error = fmt::format("{}, line {}: missing \"{}\"", sourceName, LineOf(text, {}), key);
        return false;
    }
    const std::string name(key);
    if (!found->is_array() || found->empty()) {
        error = fmt::format("{}, line {}: {}: must be a non-empty list of [time, value] pairs",
                            sourceName, LineOf(text, {name}), key);
        return false;
    }
    for (size_t i = 0; i < found->size(); ++i) {
        const Json& entry = (*found)[i];
        // The size is tested before the elements are read, so [0.5] or a plain number is reported
        // here and never indexed out of range.
        const bool pair =
            entry.is_array() && entry.size() == 2 && FitsAFloat(entry[0]) && FitsAFloat(entry[1]);
        if (!pair) {
            error = fmt::format(
                "{}, line {}: {}[{}]: a key point must be a pair of finite "
                "numbers [time, value]",
                sourceName, LineOf(text, {name, std::to_string(i)}), key, i);
            return false;
        }
    }
    std::string curveError;
    if (!engine::Curve::FromJson(*found, out, curveError)) {
        error =
            fmt::format("{}, line {}: {}: {}", sourceName, LineOf(text, {name}), key, curveError);
        return false;
    }
    return true;
}

}  // namespace

// --- Curves ---

bool ContractCurves::LoadFromText(std::string_view text, const std::string& sourceName,
                                  ContractCurves& out, std::string& error) {
    Json root;
    if (!engine::ParseAuthoredJson(text, sourceName, root, error)) {
        return false;
    }
    if (!root.is_object()) {
        error = fmt::format("{}, line 1: the contract curves must be a JSON object", sourceName);
        return false;
    }
    // An unknown key is most likely a misspelt curve, which would otherwise go unnoticed.
    for (const auto& [key, value] : root.items()) {
        if (std::find(kCurveKeys.begin(), kCurveKeys.end(), key) == kCurveKeys.end()) {
            error = fmt::format("{}, line {}: {}: unknown setting", sourceName, LineOf(text, {key}),
                                key);
            return false;
        }
    }
    // Filled locally and moved to out at the end, so a bad second curve leaves the caller's curves
    // untouched.
    ContractCurves curves;
    if (!ReadCurve(root, kLengthCurveKey, text, sourceName, curves.contractLengthCurve, error) ||
        !ReadCurve(root, kAmountCurveKey, text, sourceName, curves.contractAmountCurve, error)) {
        return false;
    }
    out = std::move(curves);
    return true;
}

bool ContractCurves::Load(const std::string& resourcePath, ContractCurves& out,
                          std::string& error) {
    std::string file;
    const std::optional<std::string> text =
        engine::ReadAuthoredAsset(resourcePath, "contract curves", file, error);
    return text && LoadFromText(*text, file, out, error);
}

// --- Set-up ---

ContractNegotiationsSystem::ContractNegotiationsSystem(GameContext& context)
    : _context(context) {}

void ContractNegotiationsSystem::Awake() {
    // Curves already put in place through ApplyCurves are kept.
    if (_curvesLoaded) {
        return;
    }
    ContractCurves loaded;
    std::string error;
    // A failed load leaves _curvesLoaded false, so a later Awake tries again, and until then
    // CalculatePlayerDecision refuses each offer.
    if (!ContractCurves::Load(ContractCurves::kResourcePath, loaded, error)) {
        engine::Log::Error(error);
        return;
    }
    ApplyCurves(std::move(loaded));
}

void ContractNegotiationsSystem::ApplyCurves(ContractCurves curves) {
    _contractLengthCurve = std::move(curves.contractLengthCurve);
    _contractAmountCurve = std::move(curves.contractAmountCurve);
    _curvesLoaded = true;
}

// --- Offers ---

void ContractNegotiationsSystem::InitializeNegotiations(const PlayerPtr& player) {
    // The last offer's amount and length stay stored, so the caller sends a salary and a length
    // next, as ContractNegotiationsModel::SetDetails does.
    _currentPlayer = player;
    // A new negotiation judges nothing until its first offer arrives.
    _salaryAccepted = false;
    _lengthAccepted = false;
}

void ContractNegotiationsSystem::OfferSalary(float offeredAmount) {
    UpdateSalaryCapImpact(offeredAmount);
    SetContractSalary(offeredAmount);
}

void ContractNegotiationsSystem::SetContractSalary(float offeredAmount) {
    _offeredAmount = offeredAmount;
    CalculatePlayerDecision();
}

void ContractNegotiationsSystem::SetContractLength(int length) {
    _offeredLength = static_cast<float>(length);
    CalculatePlayerDecision();
}

void ContractNegotiationsSystem::UpdateSalaryCapImpact(float offeredAmount) {
    const TeamPtr team = UserTeam();
    if (!team) {
        return;
    }
    const int total = team->GetTotalSalaryAmount();
    const int64_t offer = TruncateOffer(offeredAmount);
    int64_t change = offer;
    // With the user's team ID on the player only the difference counts: 6,000,000 offered against
    // a present 4,500,000 gives 1,500,000, while a player of another team adds the full 6,000,000.
    // The subtraction runs in 64 bits and is clamped afterwards, since a far negative offer less a
    // salary would not fit an int.
    if (_currentPlayer && _currentPlayer->GetTeamID() == _context.Game().GetTeamID()) {
        change = offer - _currentPlayer->GetContract().GetYearlySalary();
    }
    const auto clamped = static_cast<int>(std::clamp<int64_t>(
        change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    OnNewSalaryAmountCalculated.Raise(total, clamped);
}

// --- Demands ---

float ContractNegotiationsSystem::GetSalaryDemand(const Player& player) const {
    const float age = static_cast<float>(player.GetAge()) / kAgeScale;
    // The curve gives a share from 0 to 1 of kMaximumSalaryFactor, so a value of 0.5 asks for half
    // that factor times the present yearly salary, before the rules and the negotiator change it.
    const float salaryFactor =
        kMaximumSalaryFactor * std::clamp(_contractAmountCurve.Evaluate(age), 0.0f, 1.0f);
    const Config& config = ConfigManager::Current();
    const float designed =
        salaryFactor * static_cast<float>(player.GetContract().GetYearlySalary());
    const float demand = Rules().Contracts().SalaryDemand(player, designed, config) *
                         GetNegotiatorFactor();
    // The minimum salary is applied last, so neither the rules nor the negotiator can take the
    // demand below it.
    return std::max(demand, static_cast<float>(ConfigManager::Current().MinimumSalary));
}

float ContractNegotiationsSystem::GetLengthDemand(const Player& player) const {
    const float age = static_cast<float>(player.GetAge()) / kAgeScale;
    const float wish = std::clamp(_contractLengthCurve.Evaluate(age), 0.0f, 1.0f);
    const float span = kLongestContract - kShortestContract;
    // The demand is not rounded: were the bounds 1 and 5, a wish of 0.3 would ask for 1 + 4 x 0.3
    // = 2.2 years, which an offer of 2 misses and one of 3 meets.
    return std::clamp(kShortestContract + span * wish, kShortestContract, kLongestContract);
}

float ContractNegotiationsSystem::GetNegotiatorFactor() const {
    // Used as a multiplier: 0.9 would turn a demand of 5,000,000 into 4,500,000, and 1 would leave
    // it unchanged.
    return _context.Staff().GetLowerSalaryPercentage();
}

void ContractNegotiationsSystem::CalculatePlayerDecision() {
    if (!_currentPlayer) {
        engine::Log::Warning("No player to judge the contract offer");
        return;
    }
    if (!_curvesLoaded) {
        engine::Log::Error("The contract offer cannot be judged: the contract curves are missing");
        _salaryAccepted = false;
        _lengthAccepted = false;
    } else {
        // An offer equal to the demand is accepted. Both halves are judged each time, whichever of
        // them changed.
        _salaryAccepted = _offeredAmount >= GetSalaryDemand(*_currentPlayer);
        _lengthAccepted = _offeredLength >= GetLengthDemand(*_currentPlayer);
    }
    // The listener may start another negotiation, so the event gets its own reference.
    const PlayerPtr player = _currentPlayer;
    OnPlayerDecisionMade.Raise(player, _salaryAccepted, _lengthAccepted);
}

// --- Salary cap ---

float ContractNegotiationsSystem::GetSalaryCapInForce() const {
    return _context.CapInForce().InForce();
}

bool ContractNegotiationsSystem::IsWithinSalaryCap(int totalSalary) const {
    return _context.CapInForce().Allows(totalSalary);
}

int ContractNegotiationsSystem::TruncateOffer(float offer) {
    // std::clamp passes a NaN through, and converting that to int is undefined, so it is taken as
    // 0 first.
    if (std::isnan(offer)) {
        return 0;
    }
    // The bounds are exact floats, so the conversion below is always defined.
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    // The largest float below 2^31. The highest int would round up to 2147483648 as a float, which
    // no int can hold.
    constexpr float kHighest = 2147483520.0f;
    return static_cast<int>(std::clamp(std::trunc(offer), kLowest, kHighest));
}

// --- Signing ---

TeamPtr ContractNegotiationsSystem::UserTeam() const {
    // Null when the league has no team with the user's ID; UpdateSalaryCapImpact and
    // FindSigningProblem test for it.
    return _context.League().GetTeam(_context.Game().GetTeamID());
}

std::optional<std::string> ContractNegotiationsSystem::FindSigningProblem() const {
    if (!_currentPlayer) {
        return "no player is being negotiated with";
    }
    // The demands are worked out anew instead of reading _salaryAccepted and _lengthAccepted, so
    // whatever has changed them since the last offer counts.
    if (!_curvesLoaded || _offeredAmount < GetSalaryDemand(*_currentPlayer) ||
        _offeredLength < GetLengthDemand(*_currentPlayer)) {
        return _currentPlayer->GetFullName() + " has not accepted the offer";
    }
    const TeamPtr userTeam = UserTeam();
    if (!userTeam) {
        return "the user's team cannot be found";
    }
    // Sign looks the old team up to take the player off its roster, so an unknown one is refused
    // beforehand.
    if (_currentPlayer->GetTeamID() != userTeam->GetTeamID() &&
        !_context.League().GetTeam(_currentPlayer->GetTeamID())) {
        return "the team of " + _currentPlayer->GetFullName() + " cannot be found";
    }
    return std::nullopt;
}

// Signs without asking for gems; PressSignButton is the way that charges.
bool ContractNegotiationsSystem::SignContract() {
    if (const auto problem = FindSigningProblem()) {
        engine::Log::Warning("The contract was not signed: " + *problem);
        return false;
    }
    Sign();
    return true;
}

// Expects that FindSigningProblem has just found nothing: neither the player nor the user's team
// is tested for null here.
void ContractNegotiationsSystem::Sign() {
    // The listeners of the signing and of the team change may start another negotiation.
    const PlayerPtr player = _currentPlayer;
    const TeamPtr userTeam = UserTeam();
    player->SignContract(TruncateOffer(_offeredAmount), TruncateOffer(_offeredLength));
    // A player the user let go still names the team he left; signing him again brings him back.
    const PlayerList& roster = userTeam->GetPlayersFromTeam();
    const bool reSigning = player->GetTeamID() == userTeam->GetTeamID() &&
                           std::find(roster.begin(), roster.end(), player) != roster.end();
    // So does a player waiting unattached for a team: he comes from no team's roster.
    TeamPtr formerTeam;
    if (!reSigning) {
        // For a player the user released this finds the user's own team; the roster search then
        // clears it, so he is only added and no former team is logged.
        formerTeam = _context.League().GetTeam(player->GetTeamID());
        if (formerTeam) {
            const PlayerList& held = formerTeam->GetPlayersFromTeam();
            if (std::find(held.begin(), held.end(), player) == held.end()) {
                formerTeam = nullptr;
            }
        }
    }
    LogTransaction(reSigning ? TransactionKind::ReSigning : TransactionKind::Signing,
                   Transaction::kNow, Transaction::kNow, player.get(), userTeam->GetTeamID(),
                   formerTeam ? formerTeam->GetTeamID() : -1,
                   fmt::format("{0} years", TruncateOffer(_offeredLength)));
    if (!reSigning) {
        // Taken off the old roster first, so that he is never on two.
        if (formerTeam) {
            formerTeam->RemovePlayer(player);
        }
        userTeam->AddPlayer(player);
    }
    Navigation& navigator = _context.Navigator();
    // The main menu goes in first, so that the player's screen can be laid over it.
    navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu, userTeam);
    navigator.GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
}

SigningOutcome ContractNegotiationsSystem::PressSignButton() {
    // Checked before paying, so that a refused signing never costs a gem.
    if (const auto problem = FindSigningProblem()) {
        engine::Log::Warning("The contract was not signed: " + *problem);
        return SigningOutcome::NotSigned;
    }
    // A balance that is too small leaves the contract unsigned, and the store opens when the
    // transition runs its callback.
    if (!_context.Game().CheckBuyItem(kSigningCostInGems)) {
        _context.Transition().StartTransition(
            [this] { _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store); });
        return SigningOutcome::StoreOpened;
    }
    Sign();
    // Reported for a paid signing only; SignContract does not send it.
    _context.Events().ExtendedContract();
    return SigningOutcome::Signed;
}

}  // namespace cw
