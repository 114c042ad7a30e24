#pragma once

#include <QLabel>
#include <QPushButton>

#include "economy/BallSystem.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class RichButton;
class RichLabel;

// The prize of a ball game: the winning ball, the item it won (already in the inventory) and
// the ways on: another spin, the main menu, or the team screen to equip the item.
class RewardsScreen final : public ScreenCanvas, public ISettable<BallItemPtr> {
    Q_OBJECT

public:
    explicit RewardsScreen(QWidget* parent);

    // The winning ball; the rewards logic draws its item once, however often it is shown.
    void SetDetails(const BallItemPtr& ball) override;

    PictureBox* BallPicture() const { return _ballPicture; }
    PictureBox* ItemPicture() const { return _itemPicture; }
    QLabel* ItemNameText() const { return _itemName; }
    QLabel* DurationText() const { return _duration; }
    RichLabel* BoostsText() const { return _boosts; }
    RichButton* SpinAgainButton() const { return _spinAgainButton; }
    QPushButton* MainMenuButton() const { return _mainMenuButton; }
    QPushButton* AssignItemButton() const { return _assignItemButton; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    engine::Subscription _rewardShown;
    PictureBox* _ballPicture;
    PictureBox* _itemPicture;
    QLabel* _itemName;
    QLabel* _duration;
    RichLabel* _boosts;
    RichButton* _spinAgainButton;
    QPushButton* _mainMenuButton;
    QPushButton* _assignItemButton;
};

}  // namespace cw::screens
