/*
 * Lays out a draft pick as two lines of text beside a trade button, and ties that button to the
 * pick last set. SetPickDetails may be called again on the same row: it refreshes the text and the
 * click action together.
 */
#include "ui/screens/DraftPickItem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "offseason/DraftPick.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

// Picks a team holds are always for the coming draft.
constexpr const char* kPickSeasonText = "Next draft";
constexpr const char* kAddToTradeText = "Add to trade";

}  // namespace

DraftPickItem::DraftPickItem(QWidget* parent)
    : QWidget(parent),
      _pickRoundAndNumber(new QLabel(this)),
      _pickSeason(new QLabel(QString::fromLatin1(kPickSeasonText), this)),
      _addToTradeButton(new QPushButton(QString::fromLatin1(kAddToTradeText), this)) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _pickRoundAndNumber->setObjectName(QStringLiteral("pickRoundAndNumber"));
    _pickSeason->setObjectName(QStringLiteral("pickSeason"));
    _pickSeason->setProperty("role", "subtitle");
    _addToTradeButton->setObjectName(QStringLiteral("addToTradeButton"));
    _addToTradeButton->setProperty("role", "secondary");
    // The pick text gives way before the control does, so a narrow list never cuts it off.
    _pickRoundAndNumber->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _pickSeason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(_pickRoundAndNumber);
    texts->addWidget(_pickSeason);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 3, 6, 3);
    layout->addLayout(texts, 1);
    layout->addSpacing(8);
    layout->addWidget(_addToTradeButton);
}

void DraftPickItem::SetPickDetails(const DraftPickPtr& pick, int teamID) {
    _pick = pick;
    if (pick == nullptr) {
        // Without a pick the old click action is dropped, so the button cannot offer the previous
        // one. The texts stay as they were.
        QObject::disconnect(_addToTrade);
        return;
    }
    _pickRoundAndNumber->setText(QString::fromStdString(pick->GetPickDataString()));
    // The team ID is copied into the action, but the pick is reached through the row's weak
    // pointer. The row therefore does not keep the pick alive, and a click after it has gone does
    // nothing.
    ReplaceActions(_addToTrade, _addToTradeButton, [this, teamID] {
        if (DraftPickPtr shown = _pick.lock()) {
            shown->AddToTrade(teamID);
        }
    });
}

}  // namespace cw::screens
