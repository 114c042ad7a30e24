#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <memory>

#include "model/Fwd.h"
#include "ui/screens/PictureBox.h"

namespace cw::screens {

// The shared player row: portrait, full name, optional position and rating. A row made with a
// link opens the player screen as an overlay when pressed; any other row takes no presses.
//
// Other screens embed it as it is (roster lists, leader lists, the rotation rows):
//   auto* row = new PlayerItem(parent);
//   row->SetPlayerDetails(player, PlayerItem::Link::ToPlayerScreen,
//                         PlayerItem::Position::Shown);
class PlayerItem final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Link { None, ToPlayerScreen };
    enum class Position { Hidden, Shown };

    explicit PlayerItem(QWidget* parent);

    void SetPlayerDetails(const PlayerPtr& player, Link link, Position position);
    // Replaces the row's press actions by one that opens the player screen for the player.
    void SetButton(const PlayerPtr& player);
    // The player the row shows; null before the first fill or once he is gone.
    PlayerPtr GetPlayer() const { return _player.lock(); }
    bool HasLink() const { return _link != Link::None; }

    PictureBox* Portrait() const { return _playerPortrait; }
    QLabel* NameText() const { return _playerName; }
    QLabel* PositionText() const { return _playerPosition; }
    QLabel* RatingText() const { return _playerRating; }
    QLabel* InjuryText() const { return _playerInjury; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ClearActions();
    void OpenPlayerScreen() const;

    PictureBox* _playerPortrait;
    QLabel* _playerName;
    QLabel* _playerPosition;
    QLabel* _playerRating;
    QLabel* _playerInjury;
    std::weak_ptr<Player> _player;
    Link _link = Link::None;
    QMetaObject::Connection _action;
};

}  // namespace cw::screens
