#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw {
class ContractNegotiationsModel;
}

namespace cw::screens {

class FillBar;
class PictureBox;
class RichButton;
class RichLabel;

class HoldPushButton;

// A value between a lower and a higher button, which step it for as long as they are held.
class OfferTileWidget final : public QFrame {
    Q_OBJECT

public:
    OfferTileWidget(QWidget* parent, const QString& caption, const char* name);

    QLabel* AmountText() const { return _amountText; }
    HoldPushButton* LowerButton() const { return _lowerButton; }
    HoldPushButton* HigherButton() const { return _higherButton; }

private:
    QLabel* _amountText;
    HoldPushButton* _lowerButton;
    HoldPushButton* _higherButton;
};

// The negotiation with one player: a salary and a length offer, his answer, the payroll against
// the cap in force, and the controls to raise the cap and to sign.
class ContractNegotiationsScreen final : public ScreenCanvas, public ISettable<PlayerPtr> {
    Q_OBJECT

public:
    explicit ContractNegotiationsScreen(QWidget* parent);
    // The model is only forward-declared here, so the destructor has to be defined where its type
    // is complete, or unique_ptr could not delete it.
    ~ContractNegotiationsScreen() override;

    void SetDetails(const PlayerPtr& player) override;

    // Dereferences the pointer without a check, so _model must be set before the call.
    ContractNegotiationsModel& Model() const { return *_model; }
    QLabel* PlayerNameText() const { return _playerNameText; }
    OfferTileWidget* SalaryTile() const { return _salaryTile; }
    OfferTileWidget* ContractLengthTile() const { return _contractLengthTile; }
    QLabel* PlayerAcceptingStatus() const { return _playerAcceptingStatus; }
    RichLabel* SalaryChangeIndication() const { return _salaryChangeIndication; }
    FillBar* TotalSalaryAmount() const { return _totalSalaryAmount; }
    RichButton* IncreaseSalaryCapButton() const { return _increaseSalaryCapButton; }
    RichButton* SignContractButton() const { return _signContractButton; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<ContractNegotiationsModel> _model;
    // Declared after _model, so it is destroyed before the model; swapping the two would reverse
    // that.
    std::vector<engine::Subscription> _subscriptions;
    QLabel* _playerNameText;
    PictureBox* _playerPortrait;
    QLabel* _ageText;
    QLabel* _ratingText;
    QLabel* _positionText;
    QLabel* _contractText;
    OfferTileWidget* _salaryTile;
    OfferTileWidget* _contractLengthTile;
    FillBar* _totalSalaryAmount;
    FillBar* _totalSalaryAmountAndChange;
    RichLabel* _salaryChangeIndication;
    RichButton* _increaseSalaryCapButton;
    QLabel* _playerAcceptingStatus;
    RichButton* _signContractButton;
};

}  // namespace cw::screens
