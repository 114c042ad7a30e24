/*
 * Shows a bench player as a row that can be dragged onto a lineup slot. A left press is only
 * remembered; once the pointer has moved far enough, the row leaves its grid cell, becomes a child
 * of the drag parent and follows the pointer. Letting go looks for a slot under the pointer, puts
 * the row back in its cell in either case, and changes the team's lineup if the positions match.
 * The dragging flag guards each step, so moves and releases outside a drag change nothing. The
 * remembered cell, grab offset and child widgets are set when a drag begins and used until it
 * ends.
 */
#include "ui/screens/BenchItem.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "model/Player.h"
#include "ui/InjuryText.h"
#include "model/Team.h"
#include "ui/screens/Elide.h"
#include "ui/screens/LineupItem.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

BenchItem::BenchItem(QWidget* parent, QWidget* onDragParent)
    : QFrame(parent),
      _onDragParent(onDragParent),
      _normalParent(parent),
      _playerPortrait(new PictureBox(this, 1.8)),
      _playerName(new QLabel(this)),
      _playerRating(new QLabel(this)),
      _playerPosition(new QLabel(this)) {
    setProperty("role", "row");
    setCursor(Qt::OpenHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    _playerName->setObjectName(QStringLiteral("playerName"));
    _playerRating->setObjectName(QStringLiteral("playerRating"));
    _playerRating->setProperty("role", "rating");
    _playerPosition->setObjectName(QStringLiteral("playerPosition"));
    _playerPosition->setProperty("role", "subtitle");
    // With its width ignored, a long name cannot force the row wider; it takes what the layout
    // gives and is elided.
    _playerName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElideWhenCut(_playerName);
    _playerPosition->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(_playerName);
    texts->addWidget(_playerPosition);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 10, 2);
    layout->addWidget(_playerPortrait);
    layout->addLayout(texts, 1);
    layout->addWidget(_playerRating);
}

void BenchItem::SetPlayerDetails(const PlayerPtr& player) {
    // Set before the null check, so an empty row holds no player and OnBeginDrag refuses it. The
    // texts and picture of the previous player stay as they were.
    _player = player;
    if (player == nullptr) {
        return;
    }
    _playerPortrait->SetPicture(player->GetPlayerPortrait());
    // An injured player is marked with the matches he is still out; he cannot play.
    const std::string injury = InjuryShortText(*player);
    _playerName->setText(QString::fromStdString(
        injury.empty() ? player->GetFullName() : player->GetFullName() + "  " + injury));
    _playerRating->setText(QString::number(player->CalculateRatingForPosition()));
    _playerPosition->setText(QString::fromStdString(player->GetPosition()));
}

// The height binds, because the vertical policy is Fixed. A line height of 16 gives 192 by 36, the
// fraction of 36.8 being cut off.
QSize BenchItem::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 12, static_cast<int>(line * 2.3)};
}

void BenchItem::OnBeginDrag(QPoint pointer) {
    if (_dragging || _player.expired()) {
        return;
    }
    _dragging = true;
    auto* grid = qobject_cast<QGridLayout*>(_normalParent->layout());
    // The cell must be read before removeWidget, after which the grid no longer knows it. An index
    // of -1 means the row was in no grid, and ReturnToBench then adds it to none.
    _orderInList = grid != nullptr ? grid->indexOf(this) : -1;
    if (grid != nullptr && _orderInList >= 0) {
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(_orderInList, &_gridRow, &_gridColumn, &rowSpan, &columnSpan);
        grid->removeWidget(this);
    }
    // Taken while the row is still at its bench position, since the change of parent moves it. If
    // it was grabbed at (10, 5), OnDrag keeps its corner 10 pixels left of the pointer and 5
    // above.
    _grabOffset = pointer - mapToGlobal(QPoint(0, 0));
    const QSize size = this->size();
    setParent(_onDragParent);
    // No layout sizes the row under the drag parent, so its bench size is pinned until
    // ReturnToBench lifts the limits.
    setFixedSize(size);
    // The slot under the pointer must be found through the row's own pictures and numbers.
    SetImagesCatchPointer(false);
    // setParent hides a widget, so it has to be shown again, and this must come before grabMouse,
    // which works only on a visible widget.
    show();
    raise();
    setCursor(Qt::ClosedHandCursor);
    OnDrag(pointer);
    // The row has changed parents under the pressed pointer, so it takes the pointer's events
    // itself until it is let go. The offscreen platform delivers events straight to the row and
    // has nothing to grab.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        grabMouse();
    }
}

void BenchItem::OnDrag(QPoint pointer) {
    if (!_dragging) {
        return;
    }
    move(_onDragParent->mapFromGlobal(pointer - _grabOffset));
}

void BenchItem::OnEndDrag(QPoint pointer) {
    if (!_dragging) {
        return;
    }
    // Cleared first, so that a further release or cancel finds no drag to end.
    _dragging = false;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    LineupItem* slot = SlotUnder(pointer);
    const PlayerPtr player = _player.lock();
    // A slot takes only a player of its own position; a drop elsewhere just returns the row to the
    // bench.
    const bool accepted =
        slot != nullptr && player != nullptr && slot->GetPosition() == player->GetPosition();
    if (accepted) {
        // Must come before ReturnToBench, which keeps the row's visibility: an accepted row goes
        // back hidden, a refused one stays in view.
        hide();
    }
    SetImagesCatchPointer(true);
    ReturnToBench();
    // The lineup change redraws the screen, which also decides whether this row is shown.
    if (accepted) {
        // The lineup changes last, when the row is already back in its cell, so the redraw finds
        // the bench in order.
        if (const TeamPtr team = ContextOf(this).UserTeam()) {
            team->SetPositionInLineup(player, player->GetPosition());
        }
    }
}

void BenchItem::CancelDrag() {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    // Without this, further moves with the button still down would start a new drag from the old
    // press point.
    _pressed = false;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    SetImagesCatchPointer(true);
    ReturnToBench();
}

// Compares positions instead of asking for the widget under the pointer, which would be the
// dragged row. Only visible slots below the drag parent are considered, and the first match wins.
LineupItem* BenchItem::SlotUnder(QPoint pointer) const {
    for (LineupItem* slot : _onDragParent->findChildren<LineupItem*>()) {
        if (slot->isVisible() && slot->rect().contains(slot->mapFromGlobal(pointer))) {
            return slot;
        }
    }
    return nullptr;
}

void BenchItem::SetImagesCatchPointer(bool catchPointer) {
    // The list is filled when a drag begins and reused when it ends, so both calls treat the same
    // widgets.
    if (!catchPointer) {
        _imageList = {_playerPortrait};
    }
    for (QWidget* image : _imageList) {
        image->setAttribute(Qt::WA_TransparentForMouseEvents, !catchPointer);
    }
    _playerRating->setAttribute(Qt::WA_TransparentForMouseEvents, !catchPointer);
}

void BenchItem::ReturnToBench() {
    // Read before setParent, which hides the row and would make the answer false.
    const bool visible = isVisible();
    setParent(_normalParent);
    // Lifts the fixed size of the drag, so the grid can size the row again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (auto* grid = qobject_cast<QGridLayout*>(_normalParent->layout());
        grid && _orderInList >= 0) {
        grid->addWidget(this, _gridRow, _gridColumn);
    }
    setVisible(visible);
    setCursor(Qt::OpenHandCursor);
}

void BenchItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // Only notes the press, so a plain click moves nothing; the drag starts in mouseMoveEvent.
    _pressed = true;
    _pressPoint = event->globalPosition().toPoint();
    event->accept();
}

void BenchItem::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->globalPosition().toPoint();
    // The distance is the sum of both directions: with a threshold of 10, 6 pixels across and 4
    // down are enough.
    if (_pressed && !_dragging &&
        (pointer - _pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // The row follows from where it was taken, not from where the threshold was crossed.
        OnBeginDrag(_pressPoint);
    }
    // Called for each move, since OnDrag does nothing outside a drag. Right after a start it
    // brings the row from the press point to the pointer.
    OnDrag(pointer);
    event->accept();
}

void BenchItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    _pressed = false;
    OnEndDrag(event->globalPosition().toPoint());
    event->accept();
}

}  // namespace cw::screens
