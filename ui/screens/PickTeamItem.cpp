/*
 * Builds a tile from a picture above a word-wrapped name and lets the whole area act as one
 * button. SetTeamDetails refills it in place, so one tile can serve different teams in turn; it
 * holds the team weakly and does not keep it alive.
 */
#include "ui/screens/PickTeamItem.h"

#include <QVBoxLayout>

#include "model/Team.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

PickTeamItem::PickTeamItem(QWidget* parent)
    : QAbstractButton(parent), _teamLogo(new PictureBox(this, 2.6)), _teamName(new QLabel(this)) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _teamLogo->setObjectName(QStringLiteral("teamLogo"));
    _teamName->setObjectName(QStringLiteral("teamName"));
    _teamName->setAlignment(Qt::AlignCenter);
    _teamName->setWordWrap(true);
    // Presses on the name reach the button underneath; PictureBox sets the same attribute on
    // itself.
    _teamName->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(_teamLogo, 0, Qt::AlignHCenter);
    layout->addWidget(_teamName, 1);
}

void PickTeamItem::SetTeamDetails(const TeamPtr& team, std::function<void()> onClickActions) {
    _team = team;
    // A null team leaves the last logo and name showing, though GetTeam then returns null.
    if (team != nullptr) {
        _teamLogo->SetPicture(team->GetTeamLogo());
        _teamName->setText(QString::fromStdString(team->GetTeamName()));
    }
    ReplaceActions(_onSelectButton, this, std::move(onClickActions));
}

QSize PickTeamItem::sizeHint() const {
    // A line height of 16 gives a tile of 112 by 80.
    const int line = fontMetrics().height();
    return {line * 7, line * 5};
}

void PickTeamItem::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

}  // namespace cw::screens
