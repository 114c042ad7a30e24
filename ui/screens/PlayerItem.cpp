/*
 * A reusable row that shows one player and, when linked, opens his screen as an overlay.
 * SetPlayerDetails fills the labels and then either installs the press action through SetButton or
 * removes it through ClearActions, so the link, the enabled state and the cursor change together.
 * The row holds the player weakly and looks him up again at the moment of the press.
 */
#include "ui/screens/PlayerItem.h"

#include <QHBoxLayout>

#include "core/GameContext.h"
#include "model/Player.h"
#include "ui/InjuryText.h"
#include "ui/Navigation.h"
#include "ui/screens/Elide.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

PlayerItem::PlayerItem(QWidget* parent)
    : QAbstractButton(parent),
      _playerPortrait(new PictureBox(this, 1.8)),
      _playerName(new QLabel(this)),
      _playerPosition(new QLabel(this)),
      _playerRating(new QLabel(this)),
      _playerInjury(new QLabel(this)) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A new row has no link yet, so it starts disabled, the same state ClearActions leaves behind.
    setEnabled(false);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    _playerName->setObjectName(QStringLiteral("playerName"));
    _playerPosition->setObjectName(QStringLiteral("playerPosition"));
    _playerRating->setObjectName(QStringLiteral("playerRating"));
    _playerInjury->setObjectName(QStringLiteral("playerInjury"));
    _playerInjury->setProperty("role", "injury");
    _playerInjury->hide();
    _playerPosition->setProperty("role", "subtitle");
    _playerRating->setProperty("role", "rating");
    _playerRating->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Rows side by side keep one width whatever the names, so their columns line up.
    _playerName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElideWhenCut(_playerName);
    for (QLabel* label : {_playerName, _playerPosition, _playerRating, _playerInjury}) {
        // The labels cover much of the row; letting the mouse through them makes a press on a name
        // count as a press on the row.
        label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 10, 3);
    layout->addWidget(_playerPortrait);
    layout->addWidget(_playerName, 1);
    layout->addWidget(_playerPosition);
    layout->addWidget(_playerInjury);
    layout->addWidget(_playerRating);
}

void PlayerItem::SetPlayerDetails(const PlayerPtr& player, Link link, Position position) {
    _player = player;
    _link = link;
    // Without a player the row loses its link, while the labels and the portrait keep what they
    // last showed.
    if (player == nullptr) {
        ClearActions();
        return;
    }
    _playerPortrait->SetPicture(player->GetPlayerPortrait());
    _playerName->setText(QString::fromStdString(player->GetFullName()));
    _playerPosition->setText(QString::fromStdString(player->GetPosition()));
    _playerPosition->setVisible(position == Position::Shown);
    _playerRating->setText(QString::number(player->CalculateRatingForPosition()));
    // An injured player says for how many more matches he is out.
    _playerInjury->setText(QString::fromStdString(InjuryShortText(*player)));
    _playerInjury->setVisible(player->IsInjured());
    if (link == Link::ToPlayerScreen) {
        SetButton(player);
    } else {
        // A reused row must not keep opening the player it showed before.
        ClearActions();
    }
}

// Changes the press target alone, not the texts. It can be called repeatedly, because the
// connection kept in _action is replaced and one press opens one screen.
void PlayerItem::SetButton(const PlayerPtr& player) {
    _player = player;
    _link = Link::ToPlayerScreen;
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
    ReplaceActions(_action, this, [this] { OpenPlayerScreen(); });
}

void PlayerItem::ClearActions() {
    // Harmless on a row that never had a link: disconnecting an empty connection does nothing.
    QObject::disconnect(_action);
    _link = Link::None;
    // A row without a link takes no presses at all.
    setEnabled(false);
    unsetCursor();
}

void PlayerItem::OpenPlayerScreen() const {
    // The player may be gone by the time of the press; the lock then gives null and nothing opens.
    PlayerPtr player = _player.lock();
    if (player != nullptr) {
        ContextOf(this).Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player, player);
    }
}

// Measured in text lines, so the row grows with the font: a line height of 20 asks for 280 by 44.
QSize PlayerItem::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 14, static_cast<int>(line * 2.2)};
}

// QAbstractButton leaves painting to its subclasses; the row paints just its styled background,
// and the child widgets draw the rest.
void PlayerItem::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

}  // namespace cw::screens
