#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "offseason/TradeScreenModel.h"
#include "ui/Color.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class RichLabel;

// One asset slot: the empty overlay with its add control, the player overlay, the pick overlay
// and the small menu of an occupied slot (profile, remove, close), one of which shows at a time.
class TradeAssetSlotWidget final : public QFrame {
    Q_OBJECT

public:
    TradeAssetSlotWidget(QWidget* parent, TradeScreenModel& model, int teamIndex, int slot);

    // Shows the given state and keeps no copy of it, so each change in the model needs another
    // call.
    void Draw(const TradeAssetSlot& slot);

    QWidget* EmptyOverlay() const { return _emptyAssetOverlay; }
    QPushButton* PlayerOverlay() const { return _playerAssetOverlay; }
    QPushButton* PickOverlay() const { return _pickAssetOverlay; }
    QWidget* ButtonOverlay() const { return _buttonOverlay; }
    QPushButton* AddAssetButton() const { return _addAssetButton; }
    QPushButton* PlayerProfileButton() const { return _playerProfileButton; }
    QPushButton* RemoveFromTradeButton() const { return _removeFromTradeButton; }
    QPushButton* CloseOverlayButton() const { return _closeOverlayButton; }
    PictureBox* Portrait() const { return _playerPortrait; }
    QLabel* NameText() const { return _nameText; }
    QLabel* PositionText() const { return _positionText; }
    QLabel* RatingText() const { return _ratingText; }
    QLabel* AgeText() const { return _ageText; }
    QLabel* ContractYearlyValueText() const { return _contractYearlyValueText; }
    QLabel* ContractLengthText() const { return _contractLengthText; }
    QLabel* PickNumberText() const { return _pickNumberText; }
    QLabel* PickYearText() const { return _pickYearText; }

private:
    // Each builder is called once, from the constructor. It creates a page, sets the members for
    // the widgets on it, and adds the page to _pages.
    QPushButton* BuildPlayerOverlay();
    QPushButton* BuildPickOverlay();
    QWidget* BuildButtonOverlay();

    // Held by reference and used by the press handlers, so the model has to exist for as long as
    // presses can arrive.
    TradeScreenModel& _model;
    // Side and slot number are set once at construction; together they are the address the model
    // gets with every press.
    int _teamIndex;
    int _slot;
    QStackedWidget* _pages;
    QWidget* _emptyAssetOverlay;
    QPushButton* _addAssetButton;
    QPushButton* _playerAssetOverlay;
    PictureBox* _playerPortrait = nullptr;
    QLabel* _nameText = nullptr;
    QLabel* _positionText = nullptr;
    QLabel* _ratingText = nullptr;
    QLabel* _ageText = nullptr;
    QLabel* _contractYearlyValueText = nullptr;
    QLabel* _contractLengthText = nullptr;
    QPushButton* _pickAssetOverlay;
    QLabel* _pickNumberText = nullptr;
    QLabel* _pickYearText = nullptr;
    QWidget* _buttonOverlay;
    QPushButton* _playerProfileButton = nullptr;
    QPushButton* _removeFromTradeButton = nullptr;
    QPushButton* _closeOverlayButton = nullptr;
};

// One side panel: the team's name over its slots.
class TeamAssetsPanel final : public QFrame {
    Q_OBJECT

public:
    TeamAssetsPanel(QWidget* parent, TradeScreenModel& model, int teamIndex);

    void Draw(const TradeSidePanel& panel);

    QLabel* TeamNameText() const { return _teamName; }
    QLabel* SalaryText() const { return _salaryText; }
    const std::vector<TradeAssetSlotWidget*>& Slots() const { return _teamAssets; }

private:
    QLabel* _teamName;
    QLabel* _salaryText;
    std::vector<TradeAssetSlotWidget*> _teamAssets;
};

// The bar that shows how close the trade is to acceptable, in the verdict's colour.
class WillingnessBar final : public QWidget {
    Q_OBJECT

public:
    explicit WillingnessBar(QWidget* parent);

    // Clamps the fill to the range from 0 to 1, so Fill may return a different value from the one
    // passed in.
    void SetFill(float fill, ui::Color color);
    float Fill() const { return _fill; }
    ui::Color FillColor() const { return _color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float _fill = 0.0f;
    // Stored at every SetFill, but not visible while the fill is 0, when only the track is
    // painted.
    ui::Color _color;
};

// The trade under construction: the user's side and the partner's side, the partner's verdict
// with its bar, and the confirm control with its gem cost.
class TradeScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit TradeScreen(QWidget* parent);
    ~TradeScreen() override;

    TradeScreenModel* Model() const { return _model.get(); }
    // Any value other than kPartnerSide gives the first panel, so the index cannot leave the
    // array. The result is null until Build has run.
    TeamAssetsPanel* Panel(int teamIndex) const {
        return _panels[teamIndex == TradeScreenModel::kPartnerSide ? 1 : 0];
    }
    RichLabel* VerdictText() const { return _willAcceptText; }
    WillingnessBar* Bar() const { return _tradeWillingnessBar; }
    QPushButton* ConfirmButton() const { return _confirmTradeButton; }
    RichLabel* ConfirmText() const { return _confirmText; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void Draw();

    // Destroyed with the screen's members, before QWidget's destructor deletes the child widgets.
    // The slots still refer to the model then, so their destruction must not use it.
    std::unique_ptr<TradeScreenModel> _model;
    // Declared after _model so that it is destroyed first, while the model still exists.
    engine::Subscription _changed;
    // The braces set both pointers to null until Build fills them, entry 0 for side 0 and entry 1
    // for side 1.
    std::array<TeamAssetsPanel*, 2> _panels{};
    RichLabel* _willAcceptText = nullptr;
    WillingnessBar* _tradeWillingnessBar = nullptr;
    QPushButton* _confirmTradeButton = nullptr;
    RichLabel* _confirmText = nullptr;
};

}  // namespace cw::screens
