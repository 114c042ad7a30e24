#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/HoldButton.h"
#include "ui/StoreFallback.h"

namespace cw {

class GameContext;

// One offer tile: a value stepped by a lower and a higher button. The value the next press
// starts from may run ahead of the shown one (a length beyond the longest contract is neither
// shown nor offered, but the next lower press starts from it).
class OfferTile {
public:
    enum class Kind { Salary, Length };
    static constexpr float kFirstLengthNotOffered = 6.0f;

    OfferTile(Kind kind, float changeAmount) : _kind(kind), _changeAmount(changeAmount) {}

    // Shows the value and offers it: a salary goes to `offerSalary`, a length to `offerLength`.
    void UpdateAmountText(float amount, const std::function<void(float)>& offerSalary,
                          const std::function<void(int)>& offerLength);

    float GetAmount() const { return _amount; }
    float GetChangeAmount() const { return _changeAmount; }
    const std::string& GetAmountText() const { return _amountText; }

private:
    Kind _kind;
    float _changeAmount;
    float _amount = 0.0f;
    std::string _amountText;
};

// The negotiation screen: the player, the two offer tiles, his answer, the payroll against the
// cap in force and the controls to buy a bigger cap and to sign.
class ContractNegotiationsModel {
public:
    static constexpr float kSalaryStep = 500000.0f;
    static constexpr float kLengthStep = 1.0f;
    static constexpr std::string_view kPlayerWillAcceptText =
        "{{PLAYERNAME}} accepts your offer. Sign the contract to make it official.";
    static constexpr std::string_view kWillNotAcceptLengthText =
        "{{PLAYERNAME}} likes the money but wants a longer contract.";
    static constexpr std::string_view kWillNotAcceptSalaryText =
        "{{PLAYERNAME}} is happy with the length but wants more money.";
    static constexpr std::string_view kWillNotAcceptBothText =
        "{{PLAYERNAME}} wants more money and a longer contract.";

    ContractNegotiationsModel(GameContext& context, ScreenAvailability hasScreen);

    engine::Event<> OnChanged;

    void SetDetails(const PlayerPtr& player);
    void ShowPlayerDecision(const PlayerPtr& player, bool salary, bool length);
    void UpdateSalaryCapImpact(int total, int change);

    // "$12.5M -> $14M<color="white"> / $120M", without the arrow when nothing changes.
    static std::string PayrollText(int total, int change, float cap);
    static std::string SalaryCapButtonLabel(int cost);

    const PlayerPtr& GetPlayer() const { return _player; }
    const std::string& PlayerName() const { return _playerName; }
    const std::string& Portrait() const { return _portrait; }
    const std::string& AgeText() const { return _age; }
    const std::string& RatingText() const { return _rating; }
    const std::string& PositionText() const { return _position; }
    const OfferTile& SalaryTile() const { return _salaryTile; }
    const OfferTile& LengthTile() const { return _lengthTile; }
    const std::string& AcceptingStatus() const { return _playerAcceptingStatus; }
    bool IsSignEnabled() const { return _signEnabled; }
    std::string SignLabel() const;
    const std::string& SalaryChangeText() const { return _salaryChangeIndication; }
    // The fill of both payroll bars: the payroll now and with this offer, against the cap.
    float CurrentPayrollFill() const { return _currentFill; }
    float OfferedPayrollFill() const { return _offeredFill; }
    std::string SalaryCapLabel() const;

    void PressSalaryLower();
    void PressSalaryHigher();
    void PressLengthLower();
    void PressLengthHigher();

    // The four steppers' buttons, held: a step at once, then on and on, faster, on the game's
    // frames until the same button is let go (or another player is shown).
    enum class OfferStep { SalaryLower, SalaryHigher, LengthLower, LengthHigher };
    void HoldStep(OfferStep step);
    void ReleaseStep(OfferStep step);
    std::optional<OfferStep> HeldStep() const {
        return _holdRepeat.IsHeld() ? _heldStep : std::nullopt;
    }
    void PressIncreaseSalaryCap();
    void PressSign();

private:
    void OfferSalary(float amount);
    void OfferLength(float amount);
    void Step(OfferStep step);

    GameContext& _context;
    ScreenAvailability _hasScreen;
    PlayerPtr _player;
    std::string _playerName;
    std::string _portrait;
    std::string _age;
    std::string _rating;
    std::string _position;
    OfferTile _salaryTile{OfferTile::Kind::Salary, kSalaryStep};
    OfferTile _lengthTile{OfferTile::Kind::Length, kLengthStep};
    std::string _playerAcceptingStatus;
    bool _signEnabled = false;
    std::string _salaryChangeIndication;
    float _currentFill = 0.0f;
    float _offeredFill = 0.0f;
    ui::HoldRepeat _holdRepeat;
    std::optional<OfferStep> _heldStep;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
