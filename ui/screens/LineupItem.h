#pragma once

#include <QFrame>
#include <QLabel>
#include <memory>
#include <string>

#include "model/Fwd.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"

namespace cw::screens {

// One starting slot of the match preparation screen. Empty, it asks for a player of its
// position to be dragged in from the bench; filled, it shows the starter.
class LineupItem final : public QFrame {
    Q_OBJECT

public:
    LineupItem(QWidget* parent, std::string positionString);

    // A null player shows the empty slot.
    void SetPlayerDetails(const PlayerPtr& player);
    void SetNoPlayerButton();
    const std::string& GetPosition() const { return _positionString; }
    PlayerPtr GetPlayer() const { return _player.lock(); }
    bool HasPlayer() const { return !_player.expired(); }

    QWidget* NoPlayerOverlay() const { return _noPlayerOverlay; }
    QWidget* PlayerOverlay() const { return _playerOverlay; }
    RichLabel* AddToLineUpText() const { return _addToLineUpText; }
    QLabel* PlayerName() const { return _playerName; }
    QLabel* PlayerPosition() const { return _playerPosition; }
    QLabel* PlayerRating() const { return _playerRating; }
    PictureBox* PlayerPortrait() const { return _playerPortrait; }

private:
    std::string _positionString;
    QWidget* _noPlayerOverlay;
    QWidget* _playerOverlay;
    PictureBox* _playerPortrait;
    QLabel* _playerName;
    QLabel* _playerPosition;
    QLabel* _playerRating;
    RichLabel* _addToLineUpText;
    std::weak_ptr<Player> _player;
};

}  // namespace cw::screens
