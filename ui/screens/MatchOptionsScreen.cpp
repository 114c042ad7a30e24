/*
 * Lays out a centred card with the matchup, the force-win toggle and two buttons, and leaves the
 * decisions to a MatchOptionsModel. Clicks go to the model, and its change event brings control
 * back to Redraw, which copies the model's state into the widgets. The model needs the game
 * context, so it is created and wired in OnContextAttached, not in the constructor. Each showing
 * of the screen opens the model again.
 */
#include "ui/screens/MatchOptionsScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

MatchOptionsScreen::MatchOptionsScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::MatchOptions, parent),
      _gameTypeText(new QLabel(this)),
      _matchupText(new QLabel(this)),
      _forceWinToggle(new QPushButton(this)),
      _checkmarkImage(new QLabel(QStringLiteral("\u2714"), this)),
      _forceWinText(new RichLabel(this)),
      _simulateButton(new QPushButton(QString::fromLatin1(MatchOptionsModel::kSimulateText), this)),
      _watchButton(new QPushButton(QString::fromLatin1(MatchOptionsModel::kWatchText), this)) {
    setObjectName(QStringLiteral("matchOptionsScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "matchOptionsTitle", QStringLiteral("Match options"));
    layout->addStretch(1);

    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setSpacing(16);
    _gameTypeText->setObjectName(QStringLiteral("gameTypeText"));
    _gameTypeText->setProperty("role", "subtitle");
    _gameTypeText->setAlignment(Qt::AlignCenter);
    _matchupText->setObjectName(QStringLiteral("matchupText"));
    _matchupText->setProperty("role", "title");
    _matchupText->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(_gameTypeText);
    cardLayout->addWidget(_matchupText);

    // The toggle: a box that shows the tick while a forced win is bought, and its label.
    _forceWinToggle->setObjectName(QStringLiteral("forceWinToggle"));
    _forceWinToggle->setProperty("role", "slot");
    // The tick box and the label are laid out inside the button itself, so the whole strip acts as
    // one toggle.
    auto* toggleLayout = new QHBoxLayout(_forceWinToggle);
    _checkmarkImage->setObjectName(QStringLiteral("checkmarkImage"));
    _checkmarkImage->setProperty("role", "heading");
    _checkmarkImage->setAlignment(Qt::AlignCenter);
    // The fixed size keeps the box, and the label beside it, in place when the tick is cleared.
    // With a font height of 20 it is 40 by 40.
    _checkmarkImage->setFixedSize(fontMetrics().height() * 2, fontMetrics().height() * 2);
    // The empty box says that this is a toggle before anything is bought.
    _checkmarkImage->setStyleSheet(
        QStringLiteral("border: 2px solid #AFC0DA; border-radius: 4px; color: #FF9900;"));
    _forceWinText->setObjectName(QStringLiteral("forceWinText"));
    for (QWidget* part : {static_cast<QWidget*>(_checkmarkImage), static_cast<QWidget*>(_forceWinText)}) {
        // Without this the two labels would lie over the button and could take the mouse events
        // meant for it.
        part->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    toggleLayout->addWidget(_checkmarkImage);
    toggleLayout->addWidget(_forceWinText, 1);
    // A push button sizes itself by its own text and icon, not by a layout placed inside it, so
    // the height is set by hand: three font heights for a box of two.
    _forceWinToggle->setMinimumHeight(fontMetrics().height() * 3);
    cardLayout->addWidget(_forceWinToggle);

    auto* buttons = new QHBoxLayout();
    _simulateButton->setObjectName(QStringLiteral("simulateMatchButton"));
    _simulateButton->setProperty("role", "secondary");
    _watchButton->setObjectName(QStringLiteral("watchMatchButton"));
    buttons->addWidget(_simulateButton, 1);
    buttons->addWidget(_watchButton, 1);
    cardLayout->addLayout(buttons);

    auto* centre = new QHBoxLayout();
    centre->addStretch(1);
    // The card gets two of four shares, about half the width.
    centre->addWidget(card, 2);
    centre->addStretch(1);
    layout->addLayout(centre);
    layout->addStretch(2);
}

void MatchOptionsScreen::OnContextAttached() {
    _model = std::make_unique<MatchOptionsModel>(Context());
    // The model must exist before this subscription, and Redraw uses it without a null check.
    // _modelChanged is declared after _model, so it is destroyed first.
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_forceWinToggle, &QPushButton::clicked, this, [this] { _model->PressForceWin(); });
    connect(_simulateButton, &QPushButton::clicked, this, [this] { _model->PressSimulate(); });
    connect(_watchButton, &QPushButton::clicked, this, [this] { _model->PressWatch(); });
}

void MatchOptionsScreen::OnShown() {
    // The model is missing until the context has been attached, and a showing before that does
    // nothing.
    if (_model != nullptr) {
        _model->Open();
    }
}

void MatchOptionsScreen::Redraw() {
    _gameTypeText->setText(QString::fromStdString(_model->GameTypeText()));
    _matchupText->setText(QString::fromStdString(_model->MatchupText()));
    _forceWinText->SetMarkup(_model->ForceWinText());
    _checkmarkImage->setText(_model->ForceWinTicked() ? QStringLiteral("\u2714") : QString());
    // Just the enabled state is taken from the controls; the button captions stay as the
    // constructor set them.
    const auto simulate = _model->SimulateControl();
    const auto watch = _model->WatchControl();
    ToggleButtonStatus(_simulateButton, simulate.enabled);
    ToggleButtonStatus(_watchButton, watch.enabled);
}

void MatchOptionsScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::MatchOptions, MatchOptionsScreen)

}  // namespace cw::screens
