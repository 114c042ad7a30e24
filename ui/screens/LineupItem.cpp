/*
 * Draws a lineup slot as two overlays in a stacked layout, one for the empty slot and one for a
 * player, of which one is visible at a time. The constructor builds both and starts with the empty
 * one. After that SetPlayerDetails is the switch: it remembers the player, chooses the overlay and
 * fills its texts.
 */
#include "ui/screens/LineupItem.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "model/Player.h"
#include "ui/InjuryText.h"

namespace cw::screens {

namespace {

QLabel* CentredLabel(QWidget* parent, const char* name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("role", role);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The overlays must be initialised before the widgets that take them as parent. Members are
// initialised in the order the class declares them, so that order matters too.
LineupItem::LineupItem(QWidget* parent, std::string positionString)
    : QFrame(parent),
      _positionString(std::move(positionString)),
      _noPlayerOverlay(new QWidget(this)),
      _playerOverlay(new QWidget(this)),
      _playerPortrait(new PictureBox(_playerOverlay, 4.5)),
      _playerName(CentredLabel(_playerOverlay, "playerName", "")),
      _playerPosition(CentredLabel(_playerOverlay, "playerPosition", "subtitle")),
      _playerRating(CentredLabel(_playerOverlay, "playerRating", "rating")),
      _addToLineUpText(new RichLabel(_noPlayerOverlay)) {
    setProperty("role", "card");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _noPlayerOverlay->setObjectName(QStringLiteral("noPlayerOverlay"));
    _playerOverlay->setObjectName(QStringLiteral("playerOverlay"));
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    _addToLineUpText->setObjectName(QStringLiteral("addToLineUpText"));
    _addToLineUpText->setProperty("role", "slotPlus");
    _addToLineUpText->setAlignment(Qt::AlignCenter);

    auto* empty = new QVBoxLayout(_noPlayerOverlay);
    empty->addWidget(_addToLineUpText, 1);

    auto* filled = new QVBoxLayout(_playerOverlay);
    filled->setSpacing(2);
    filled->setContentsMargins(2, 2, 2, 2);
    filled->addWidget(_playerPosition);
    filled->addStretch(1);
    filled->addWidget(_playerPortrait, 0, Qt::AlignHCenter);
    filled->addWidget(_playerName);
    filled->addWidget(_playerRating);
    filled->addStretch(1);

    auto* stack = new QStackedLayout(this);
    stack->addWidget(_noPlayerOverlay);
    stack->addWidget(_playerOverlay);
    // Must come after the stack is installed, because SetPlayerDetails gets it back through
    // layout() and casts it without a check.
    SetPlayerDetails(nullptr);
}

void LineupItem::SetPlayerDetails(const PlayerPtr& player) {
    // Stored before the null check, so that a null player also clears the slot for HasPlayer. Only
    // a weak reference is kept: the slot does not keep the player alive.
    _player = player;
    auto* stack = static_cast<QStackedLayout*>(layout());
    if (player == nullptr) {
        stack->setCurrentWidget(_noPlayerOverlay);
        SetNoPlayerButton();
        return;
    }
    stack->setCurrentWidget(_playerOverlay);
    _playerPortrait->SetPicture(player->GetPlayerPortrait());
    // This is the player's own position, which can differ from the slot's _positionString.
    _playerPosition->setText(QString::fromStdString(player->GetPosition()));
    // An injured player is marked with the matches he is still out; he cannot play.
    const std::string injury = InjuryShortText(*player);
    _playerName->setText(QString::fromStdString(
        injury.empty() ? player->GetFullName() : player->GetFullName() + "  " + injury));
    _playerRating->setText(QString::number(player->CalculateRatingForPosition()));
}

void LineupItem::SetNoPlayerButton() {
    // For a slot with the position string "PG" the lines read "+", "Drag PG" and "from bench"; the
    // size tag comes after the plus and so leaves it large.
    _addToLineUpText->SetMarkup("+\n<size=20%>Drag " + _positionString + "\nfrom bench");
}

}  // namespace cw::screens
