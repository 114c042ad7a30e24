/*
 * Shows the won ball and the item that came with it, with buttons to spin again, go to the main
 * menu or assign the item. The screen keeps no reward state of its own: SetDetails passes the ball
 * to the context's RewardsView, and Redraw reads images and texts back when OnRewardShown is
 * raised. The context must therefore be attached before SetDetails is called.
 */
#include "economy/screens/RewardsScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "economy/RewardsView.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

constexpr double kBallLines = 3.0;
constexpr double kItemLines = 7.0;

}  // namespace

// Builds the widgets with fixed captions only on the main menu and assign buttons; the spin
// button's text and the reward's details are filled in by Redraw.
RewardsScreen::RewardsScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Rewards, parent),
      _ballPicture(new PictureBox(this, kBallLines)),
      _itemPicture(new PictureBox(this, kItemLines)),
      _itemName(new QLabel(this)),
      _duration(new QLabel(this)),
      _boosts(new RichLabel(this)),
      _spinAgainButton(new RichButton(this)),
      _mainMenuButton(new QPushButton(QStringLiteral("Main menu"), this)),
      _assignItemButton(new QPushButton(QStringLiteral("Assign item"), this)) {
    setObjectName(QStringLiteral("rewardsScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "rewardsTitle", QStringLiteral("You won"));
    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* body = new QHBoxLayout(card);
    body->setSpacing(24);
    _ballPicture->setObjectName(QStringLiteral("rewardsBallPicture"));
    _itemPicture->setObjectName(QStringLiteral("rewardsItemPicture"));
    // Together with the matching stretch after the texts, this keeps pictures and texts centred in
    // the card.
    body->addStretch(1);
    body->addWidget(_ballPicture, 0, Qt::AlignVCenter);
    body->addWidget(_itemPicture, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    _itemName->setObjectName(QStringLiteral("rewardsItemName"));
    _itemName->setProperty("role", "title");
    _duration->setObjectName(QStringLiteral("rewardsDuration"));
    _duration->setProperty("role", "heading");
    _boosts->setObjectName(QStringLiteral("rewardsBoosts"));
    texts->addStretch(1);
    texts->addWidget(_itemName);
    texts->addWidget(_duration);
    texts->addWidget(_boosts);
    texts->addStretch(1);
    body->addLayout(texts);
    body->addStretch(1);
    layout->addWidget(card, 1);
    auto* controls = new QHBoxLayout();
    _spinAgainButton->setObjectName(QStringLiteral("rewardsSpinAgainButton"));
    _spinAgainButton->setProperty("role", "store");
    _mainMenuButton->setObjectName(QStringLiteral("rewardsMainMenuButton"));
    _mainMenuButton->setProperty("role", "secondary");
    _assignItemButton->setObjectName(QStringLiteral("rewardsAssignItemButton"));
    // The stretches 1, 2, 2, 2 and 1 make 8 shares. On a row 800 pixels wide, spacing aside, each
    // button gets about 200 and each side gap about 100.
    controls->addStretch(1);
    controls->addWidget(_mainMenuButton, 2);
    controls->addWidget(_spinAgainButton, 2);
    controls->addWidget(_assignItemButton, 2);
    controls->addStretch(1);
    layout->addLayout(controls);
}

void RewardsScreen::OnContextAttached() {
    // The event is reached through the class and not through an instance, so the handler is told
    // nothing about the source; Redraw fetches the view from the context itself.
    _rewardShown = RewardsView::OnRewardShown.Subscribe([this] { Redraw(); });
    // The handlers capture the context and call Rewards() at each press, so no pointer to the view
    // is held between presses. The context has to outlive these connections.
    GameContext* context = &Context();
    connect(_spinAgainButton, &QPushButton::clicked, this,
            [context] { context->Rewards().PressSpinAgain(); });
    connect(_mainMenuButton, &QPushButton::clicked, this,
            [context] { context->Rewards().PressMainMenu(); });
    connect(_assignItemButton, &QPushButton::clicked, this,
            [context] { context->Rewards().PressAssignItem(); });
}

void RewardsScreen::SetDetails(const BallItemPtr& ball) {
    // Nothing is drawn here; the widgets keep the previous reward until OnRewardShown is raised.
    Context().Rewards().SetDetails(ball);
}

void RewardsScreen::Redraw() {
    const RewardsView& rewards = Context().Rewards();
    _ballPicture->SetPicture(rewards.GetBallImage());
    _itemPicture->SetPicture(rewards.GetItemImage());
    // Plain labels need a QString, and fromStdString reads the bytes as UTF-8; the rich widgets
    // take the model's markup as it is.
    _itemName->setText(QString::fromStdString(rewards.GetItemName()));
    _duration->setText(QString::fromStdString(rewards.GetDurationText()));
    _boosts->SetMarkup(rewards.GetBoostsText());
    _spinAgainButton->SetMarkup(rewards.GetSpinAgainText());
}

void RewardsScreen::resizeEvent(QResizeEvent* event) {
    // The base class handles the new size first, then the margins are applied again for it.
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Rewards, RewardsScreen)

}  // namespace cw::screens
