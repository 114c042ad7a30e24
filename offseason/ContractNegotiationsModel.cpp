/*
 * Turns button presses on the negotiation screen into offers, and the system's answers into the
 * texts, bar fills and sign switch the screen shows. A press moves a tile, the tile passes its
 * value to ContractNegotiationsSystem, and the system answers through two static events that land
 * in UpdateSalaryCapImpact and ShowPlayerDecision, which store the result and raise OnChanged.
 * SetDetails has to come first, since it sets the player whose decisions are accepted. Raising the
 * cap and signing both cost gems, and a short balance leads to the store with an explanation.
 */
#include "offseason/ContractNegotiationsModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Contract.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "season/LeagueSystem.h"
#include "services/RemoteConfigManager.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// The search goes on behind the inserted value, so a name that itself contains the token is not
// expanded again without end.
void ReplaceToken(std::string& text, std::string_view token, std::string_view value) {
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

}  // namespace

void OfferTile::UpdateAmountText(float amount, const std::function<void(float)>& offerSalary,
                                 const std::function<void(int)>& offerLength) {
    // Stored before the range check, which is how a length can run ahead: from 5 a higher press
    // stores 6 but keeps "5 YRS" and offers nothing, and the next lower press goes back to 5 and
    // offers it.
    _amount = amount;
    if (_kind == Kind::Salary) {
        _amountText = Extensions::ConvertToMonetaryString(amount);
        offerSalary(amount);
        return;
    }
    if (amount < kFirstLengthNotOffered) {
        _amountText = fmt::format("{0} YRS", static_cast<int>(amount));
        offerLength(static_cast<int>(amount));
    }
}

ContractNegotiationsModel::ContractNegotiationsModel(GameContext& context,
                                                     ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    // Both events are static and the callbacks capture this, so the model must not move while it
    // is subscribed.
    _subscriptions.push_back(ContractNegotiationsSystem::OnNewSalaryAmountCalculated.Subscribe(
        [this](int total, int change) { UpdateSalaryCapImpact(total, change); }));
    _subscriptions.push_back(ContractNegotiationsSystem::OnPlayerDecisionMade.Subscribe(
        [this](const PlayerPtr& player, bool salary, bool length) {
            ShowPlayerDecision(player, salary, length);
        }));
}

void ContractNegotiationsModel::SetDetails(const PlayerPtr& player) {
    if (!player) {
        return;
    }
    // A hold on the last player's offer does not run on into this one's.
    _holdRepeat.Stop();
    _heldStep.reset();
    // Set before the offers below, because they raise decisions at once and ShowPlayerDecision
    // drops those for another player.
    _player = player;
    _context.Contracts().InitializeNegotiations(player);
    _playerName = player->GetFullName();
    _portrait = player->GetPlayerPortrait();
    _age = std::to_string(player->GetAge());
    _rating = std::to_string(player->GetRating());
    _position = player->GetPosition();
    const bool hasContract = player->HasContract();
    // A player without a contract starts from a salary of 0 and the shortest length. The salary is
    // judged before the new length arrives, so a decision raised by the length offer replaces that
    // first one.
    OfferSalary(hasContract ? static_cast<float>(player->GetContract().GetYearlySalary()) : 0.0f);
    OfferLength(hasContract ? static_cast<float>(player->GetContract().GetYearsOnContract())
                            : ContractNegotiationsSystem::kShortestContract);
    OnChanged.Raise();
}

void ContractNegotiationsModel::OfferSalary(float amount) {
    _salaryTile.UpdateAmountText(
        amount, [this](float offer) { _context.Contracts().OfferSalary(offer); }, [](int) {});
}

void ContractNegotiationsModel::OfferLength(float amount) {
    _lengthTile.UpdateAmountText(
        amount, [](float) {}, [this](int offer) { _context.Contracts().SetContractLength(offer); });
}

void ContractNegotiationsModel::ShowPlayerDecision(const PlayerPtr& player, bool salary,
                                                   bool length) {
    // Decisions arrive from a static event, so one about a player this screen does not show is
    // dropped.
    if (!player || player != _player) {
        return;
    }
    // Signing opens only when both parts are accepted; a single refused part picks the text that
    // names it.
    _signEnabled = salary && length;
    std::string_view text = kWillNotAcceptBothText;
    if (salary && length) {
        text = kPlayerWillAcceptText;
    } else if (salary) {
        text = kWillNotAcceptLengthText;
    } else if (length) {
        text = kWillNotAcceptSalaryText;
    }
    _playerAcceptingStatus = std::string(text);
    ReplaceToken(_playerAcceptingStatus, "{{PLAYERNAME}}", player->GetFullName());
    OnChanged.Raise();
}

std::string ContractNegotiationsModel::PayrollText(int total, int change, float cap) {
    if (change != 0) {
        return Extensions::ConvertToMonetaryString(total) + " -> " +
               Extensions::ConvertToMonetaryString(total + change) + "<color=\"white\"> / " +
               Extensions::ConvertToMonetaryString(cap);
    }
    return Extensions::ConvertToMonetaryString(total) + "<color=\"white\"> / " +
           Extensions::ConvertToMonetaryString(cap);
}

void ContractNegotiationsModel::UpdateSalaryCapImpact(int total, int change) {
    const float cap = _context.Contracts().GetSalaryCapInForce();
    // The first bar is the payroll as it stands, the second the payroll with this offer, so the
    // second moves with every change of the offer.
    _currentFill = cap > 0.0f ? static_cast<float>(total) / cap : 0.0f;
    // With a payroll of 90M, an offer adding 15M and a cap of 120M the fills are 0.75 and 0.875.
    // Neither is limited to 1, so a payroll above the cap gives a larger number.
    _offeredFill = cap > 0.0f ? static_cast<float>(total + change) / cap : 0.0f;
    _salaryChangeIndication = PayrollText(total, change, cap);
    OnChanged.Raise();
}

std::string ContractNegotiationsModel::SalaryCapButtonLabel(int cost) {
    return fmt::format("Increase salary cap by 20%\n<color=\"white\"> {0} <sprite name=\"Gem\">",
                       cost);
}

std::string ContractNegotiationsModel::SalaryCapLabel() const {
    return SalaryCapButtonLabel(
        RemoteConfigManager::GetIncreaseSalaryCapCost(_context.ServiceHub()));
}

std::string ContractNegotiationsModel::SignLabel() const {
    return fmt::format("Sign contract <color=\"white\"> {0} <sprite name=\"Gem\">",
                       ContractNegotiationsSystem::kSigningCostInGems);
}

void ContractNegotiationsModel::PressSalaryLower() {
    OfferSalary(_salaryTile.GetAmount() - _salaryTile.GetChangeAmount());
    OnChanged.Raise();
}

void ContractNegotiationsModel::PressSalaryHigher() {
    OfferSalary(_salaryTile.GetAmount() + _salaryTile.GetChangeAmount());
    OnChanged.Raise();
}

void ContractNegotiationsModel::PressLengthLower() {
    OfferLength(_lengthTile.GetAmount() - _lengthTile.GetChangeAmount());
    OnChanged.Raise();
}

void ContractNegotiationsModel::PressLengthHigher() {
    OfferLength(_lengthTile.GetAmount() + _lengthTile.GetChangeAmount());
    OnChanged.Raise();
}

void ContractNegotiationsModel::Step(OfferStep step) {
    switch (step) {
        case OfferStep::SalaryLower:
            PressSalaryLower();
            return;
        case OfferStep::SalaryHigher:
            PressSalaryHigher();
            return;
        case OfferStep::LengthLower:
            PressLengthLower();
            return;
        case OfferStep::LengthHigher:
            PressLengthHigher();
            return;
    }
}

void ContractNegotiationsModel::HoldStep(OfferStep step) {
    if (!_player) {
        return;
    }
    _heldStep = step;
    // The systems exist by the time a player is negotiated with, not yet when the screen is made.
    _holdRepeat.Start(_context.League().GetScene(), [this, step] {
        // Going up from 4, the step to 5 returns true and the hold goes on; the step to 6 returns
        // false and ends it. The other three steps return true each time.
        Step(step);
        // A length past the longest contract is neither shown nor offered: a hold stops at the
        // first such step, as a tap would, so that one lower press brings the longest back.
        return step != OfferStep::LengthHigher ||
               _lengthTile.GetAmount() < OfferTile::kFirstLengthNotOffered;
    });
}

void ContractNegotiationsModel::ReleaseStep(OfferStep step) {
    // Letting go of a button that is no longer the held one must not stop the hold another button
    // has started since.
    if (_heldStep != step) {
        return;
    }
    _holdRepeat.Stop();
    _heldStep.reset();
}

void ContractNegotiationsModel::PressIncreaseSalaryCap() {
    const int cost = RemoteConfigManager::GetIncreaseSalaryCapCost(_context.ServiceHub());
    GameManager& wallet = _context.Game();
    if (!wallet.CheckBuyItem(cost)) {
        _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
        ExplainShortBalance(_context, _hasScreen, cost, "raise the salary cap");
        return;
    }
    wallet.SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
    // Starts the negotiation over, which measures the payroll against the new cap and puts both
    // tiles back to their starting values.
    SetDetails(_player);
}

void ContractNegotiationsModel::PressSign() {
    if (!_signEnabled) {
        return;
    }
    // Only StoreOpened needs an explanation: a signed contract has already led to other screens,
    // and NotSigned opens none.
    if (_context.Contracts().PressSignButton() == SigningOutcome::StoreOpened) {
        ExplainShortBalance(_context, _hasScreen, ContractNegotiationsSystem::kSigningCostInGems,
                            "sign this contract");
    }
}

}  // namespace cw
