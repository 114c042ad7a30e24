#pragma once

#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <memory>
#include <vector>

#include "model/Fwd.h"
#include "ui/screens/PictureBox.h"

namespace cw::screens {

class LineupItem;

// A bench player of the match preparation screen. The user drags the row onto the starting
// slot of the player's position; a slot of another position takes nothing, and the row always
// returns to its place on the bench.
class BenchItem final : public QFrame {
    Q_OBJECT

public:
    // `onDragParent` is the layer a dragged row moves to (the screen), and the one whose
    // lineup slots a drop may land on.
    BenchItem(QWidget* parent, QWidget* onDragParent);

    void SetPlayerDetails(const PlayerPtr& player);
    PlayerPtr GetPlayer() const { return _player.lock(); }

    // The three steps of a drag, with the pointer in global coordinates. The mouse handlers
    // call them; they are public so a drag can also be driven without a pointer device.
    void OnBeginDrag(QPoint pointer);
    void OnDrag(QPoint pointer);
    void OnEndDrag(QPoint pointer);
    // Puts a dragged row back on the bench without dropping it (the screen is closing).
    void CancelDrag();
    bool IsDragging() const { return _dragging; }

    QLabel* PlayerName() const { return _playerName; }
    QLabel* PlayerRating() const { return _playerRating; }
    QLabel* PlayerPosition() const { return _playerPosition; }
    PictureBox* PlayerPortrait() const { return _playerPortrait; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The first lineup slot of the drag layer under the pointer, or none.
    LineupItem* SlotUnder(QPoint pointer) const;
    void SetImagesCatchPointer(bool catchPointer);
    void ReturnToBench();

    std::weak_ptr<Player> _player;
    QWidget* _onDragParent;
    QWidget* _normalParent;
    PictureBox* _playerPortrait;
    QLabel* _playerName;
    QLabel* _playerRating;
    QLabel* _playerPosition;
    // The row's cell among its siblings before the drag.
    int _orderInList = -1;
    int _gridRow = 0;
    int _gridColumn = 0;
    std::vector<QWidget*> _imageList;

    bool _pressed = false;
    bool _dragging = false;
    QPoint _pressPoint;
    QPoint _grabOffset;
};

}  // namespace cw::screens
