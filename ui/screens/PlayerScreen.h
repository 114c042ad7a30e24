#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/PlayerCareerModel.h"
#include "ui/screens/PlayerCareerView.h"
#include "ui/PlayerScreenModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class RichLabel;
class SkillBar;
class StatObject;

// One slot of the items tab: what the player wears of one kind, or the control that leads to
// the inventory to give him one.
class PlayerItemSlot final : public QFrame {
    Q_OBJECT

public:
    explicit PlayerItemSlot(QWidget* parent);

    void SetSlot(const PlayerScreenModel::ItemSlot& slot);
    QPushButton* AddButton() const { return _addButton; }
    QLabel* NameText() const { return _nameText; }

private:
    PictureBox* _picture;
    QLabel* _nameText;
    RichLabel* _detailsText;
    RichLabel* _gamesText;
    QPushButton* _addButton;
};

// The player screen: portrait, age, rating and its change this season, height, team, contract
// and position; tabs with the skill bars, the career and season means with this season's box
// scores, and (for the user's own players) the items he wears; the trading-block, add-to-trade
// and contract controls.
class PlayerScreen final : public ScreenCanvas, public ISettable<PlayerPtr> {
    Q_OBJECT

public:
    enum class Tab { Skills = 0, Stats = 1, Items = 2, Career = 3 };

    explicit PlayerScreen(QWidget* parent);

    void SetDetails(const PlayerPtr& player) override;

    PlayerScreenModel& Model() const { return *_model; }
    const PlayerCareerModel& CareerModel() const { return *_careerModel; }
    PlayerCareerView* CareerView() const { return _careerView; }
    void ShowTab(Tab tab);
    Tab CurrentTab() const;

    QLabel* Label(const char* objectName) const;
    const std::vector<SkillBar*>& SkillBars() const { return _skillBars; }
    const std::vector<StatObject*>& BoxScoreRows() const { return _boxRows; }
    const std::vector<PlayerItemSlot*>& ItemSlots() const { return _itemSlots; }
    QPushButton* TradingBlockButton() const { return _addToTradingBlock; }
    QPushButton* AddToTradeButton() const { return _addToTradeButton; }
    QPushButton* ContractButton() const { return _extendContractButton; }
    QPushButton* ItemsTabTitle() const { return _itemsTabTitle; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeHeader();
    QWidget* MakeSkillsPage();
    QWidget* MakeStatsPage();
    QWidget* MakeItemsPage();
    QLabel* MakeValue(QWidget* parent, const char* objectName, const char* role = nullptr);
    void Redraw();
    void DrawButtons();
    void DrawBoxScores();

    std::unique_ptr<PlayerScreenModel> _model;
    std::unique_ptr<PlayerCareerModel> _careerModel;
    PlayerCareerView* _careerView = nullptr;
    engine::Subscription _modelChanged;

    PictureBox* _playerPortrait = nullptr;
    PictureBox* _teamLogo = nullptr;
    QLabel* _playerName = nullptr;
    QLabel* _ratingDifferenceText = nullptr;
    RichLabel* _contract = nullptr;
    QStackedWidget* _pages = nullptr;
    std::vector<QPushButton*> _tabs;
    QPushButton* _itemsTabTitle = nullptr;
    QWidget* _itemsScreen = nullptr;
    std::vector<SkillBar*> _skillBars;
    QWidget* _statObjectRoot = nullptr;
    QLabel* _noMatchesText = nullptr;
    std::vector<StatObject*> _boxRows;
    std::vector<PlayerItemSlot*> _itemSlots;
    QPushButton* _extendContractButton = nullptr;
    QPushButton* _addToTradingBlock = nullptr;
    QPushButton* _addToTradeButton = nullptr;
};

}  // namespace cw::screens
