/*
 * Declares the inventory screen and the card widget that shows one item. The screen owns an
 * ItemInventoryModel and keeps a subscription beside it, while its widgets are held as plain
 * pointers. A player or a team comes in through the two SetDetails overloads, one for each
 * ISettable base. The accessors lend out the inner parts and leave ownership where it is.
 */
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "economy/ItemInventoryModel.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

// Declared outside cw::screens on purpose: inside the namespace this would name a new, unrelated
// type instead of Qt's class.
class QGridLayout;

namespace cw::screens {

class PictureBox;
class RichButton;
class RichLabel;

// One item card of the inventory.
class InventoryGameItem final : public QFrame {
    Q_OBJECT

public:
    explicit InventoryGameItem(QWidget* parent);

    void SetItem(const InventoryCard& card);

    PictureBox* Picture() const { return _picture; }
    QLabel* NameText() const { return _name; }
    RichLabel* BoostsText() const { return _boosts; }
    RichLabel* GamesRemainingText() const { return _gamesRemaining; }
    QLabel* AmountText() const { return _amount; }
    QPushButton* AssignButton() const { return _assignButton; }

private:
    PictureBox* _picture;
    QLabel* _name;
    RichLabel* _boosts;
    RichLabel* _gamesRemaining;
    QLabel* _amount;
    QPushButton* _assignButton;
};

// The inventory: every owned item (browse mode, from the office) or the items that fit a
// player's empty slot (equip mode, from the player screen).
class ItemInventoryScreen final : public ScreenCanvas,
                                  public ISettable<PlayerPtr>,
                                  public ISettable<TeamPtr> {
    Q_OBJECT

public:
    explicit ItemInventoryScreen(QWidget* parent);
    ~ItemInventoryScreen() override;

    void SetDetails(const PlayerPtr& player) override;
    void SetDetails(const TeamPtr& team) override;

    ItemInventoryModel* Model() const { return _model.get(); }
    // Refers to the live vector, not a snapshot, so iterators taken from it do not survive a
    // change to the cards.
    const std::vector<InventoryGameItem*>& Cards() const { return _cards; }
    QWidget* ItemsArea() const { return _itemsArea; }
    QWidget* NoItemsArea() const { return _noItemsArea; }
    QLabel* NoItemsText() const { return _noItemsText; }
    RichButton* SpinButton() const { return _spinButton; }
    QLabel* ModeText() const { return _modeText; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<ItemInventoryModel> _model;
    // Declared after _model, so it is destroyed first and the subscription ends while the model
    // still exists.
    engine::Subscription _modelChanged;
    QLabel* _modeText;
    QWidget* _itemsArea;
    QWidget* _cardRoot;
    QGridLayout* _cardLayout;
    QWidget* _noItemsArea;
    QLabel* _noItemsText;
    RichButton* _spinButton;
    std::vector<InventoryGameItem*> _cards;
};

}  // namespace cw::screens
