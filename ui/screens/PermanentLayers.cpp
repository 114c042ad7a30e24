/*
 * Implements four layers that lie over the screens: the back button, the transition doors, the
 * progress of a simulation run and the notification banner. They take what they show from shared
 * logic objects and keep no copy of that state. The back button and the progress layer follow
 * events they subscribe to, while the doors and the banner are brought up to date by calls to
 * Sync. Each layer also decides how it treats mouse presses, since it covers part of the screen
 * below.
 */
#include "ui/screens/PermanentLayers.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <QResizeEvent>

#include "core/GameContext.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/SimulateAhead.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/Pictures.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/RichText.h"

namespace cw::screens {

BackButtonCanvas::BackButtonCanvas(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kBackButtonLayer, ui::CanvasTag::AlwaysEnabled),
      _button(new QPushButton(QStringLiteral("\u2190 Back"), this)) {
    _button->setObjectName(QStringLiteral("backButton"));
    _button->setProperty("role", "secondary");
    _button->hide();
    // Only the button takes presses; the rest of this full-window layer lets them through.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(_button, &QPushButton::clicked, this,
            [this] { Context().Navigator().PressBackButton(); });
    // The button starts hidden and is shown or hidden only by this event.
    _backUpdated = Navigation::OnBackButtonUpdated.Subscribe([this](bool shown) {
        _button->setVisible(shown);
        _button->raise();
    });
}

// Sized to the button plus a margin. A window 700 high gives h = 50 and a layer of 175 by 75.
QRect BackButtonCanvas::PreferredGeometry(const QRect& window) const {
    const int h = std::max(28, window.height() / 14);
    return QRect(window.left(), window.top(), h * 3 + h / 2, h + h / 2);
}

void BackButtonCanvas::resizeEvent(QResizeEvent* event) {
    // Gets the button height back from the layer's height, which PreferredGeometry made one and a
    // half times as large: 75 gives 50, so the button is 150 by 50, set 12 pixels in.
    const int h = std::max(28, event->size().height() * 2 / 3);
    _button->setGeometry(h / 4, h / 4, h * 3, h);
    ScreenCanvas::resizeEvent(event);
}

TransitionView::TransitionView(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kTransitionLayer, ui::CanvasTag::AlwaysEnabled) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// Has to be called for each step of the animation, as it is what asks for a repaint. A missing
// transition counts as the blocker being off, which hides the layer and lets presses through.
void TransitionView::Sync() {
    const auto* transition = TransitionAnimation::Instance;
    const bool blocking = transition != nullptr && transition->IsBlockerEnabled();
    // While the blocker is on, the layer takes every press so the user cannot act twice.
    setAttribute(Qt::WA_TransparentForMouseEvents, !blocking);
    if (blocking != isVisible()) {
        setVisible(blocking);
    }
    if (blocking) {
        // The layers above the doors (a run's progress, the banner) stay above them.
        Restack(parentWidget());
        update();
    }
}

void TransitionView::paintEvent(QPaintEvent*) {
    const auto* transition = TransitionAnimation::Instance;
    if (transition == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 60));
    // The logic places the doors in pixels from the window's centre; each door is as wide as
    // twice the closed offset, so closed doors meet in the middle.
    const float centre = width() / 2.0f;
    const float doorWidth = 2.0f * transition->GetClosedPosition();
    const QColor door(0x1B, 0x2C, 0x4A);
    const QColor edge(0xFF, 0x99, 0x00);
    // With a width of 800 and a closed position of 400, centre is 400 and each door 800 wide. A
    // left offset of -400 puts this door from -400 to 400, and a right offset of 400 puts the
    // other from 400 to 1200, so they meet at 400.
    const QRectF left(centre + transition->GetLeftSideX() - doorWidth / 2, 0, doorWidth, height());
    const QRectF right(centre + transition->GetRightSideX() - doorWidth / 2, 0, doorWidth,
                       height());
    painter.fillRect(left, door);
    painter.fillRect(right, door);
    // The strips lie on the inner sides of the doors, where they meet, and are painted after the
    // doors so as not to be covered.
    painter.fillRect(QRectF(left.right() - 6, 0, 6, height()), edge);
    painter.fillRect(QRectF(right.left(), 0, 6, height()), edge);
    const int logoSize = height() / 3;
    const QPixmap logo = Pictures::Render(transition->GetTeamLogoPath(), QSize(logoSize, logoSize));
    // Moving the origin to the logo's centre before rotating makes it spin about itself, not about
    // the window's corner. The doors have to be painted before this, as the transform applies to
    // all later drawing.
    painter.translate(centre + transition->GetTeamLogoX(), height() / 2.0);
    painter.rotate(transition->GetTeamLogoAngle());
    painter.drawPixmap(-logoSize / 2, -logoSize / 2, logo);
}

SimulateAheadLayer::SimulateAheadLayer(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kProgressLayer, ui::CanvasTag::AlwaysEnabled),
      _title(new QLabel(this)),
      _progressText(new QLabel(this)),
      _bar(new QProgressBar(this)),
      _stopButton(new QPushButton(QStringLiteral("Stop"), this)) {
    setObjectName(QStringLiteral("simulateAheadLayer"));
    auto* card = new QFrame(this);
    card->setProperty("role", "overlayCard");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* layout = new QVBoxLayout(card);
    _title->setObjectName(QStringLiteral("simulateAheadTitle"));
    _title->setProperty("role", "title");
    _title->setAlignment(Qt::AlignCenter);
    _progressText->setObjectName(QStringLiteral("simulateAheadProgress"));
    _progressText->setAlignment(Qt::AlignCenter);
    _bar->setObjectName(QStringLiteral("simulateAheadBar"));
    _bar->setTextVisible(false);
    _stopButton->setObjectName(QStringLiteral("simulateAheadStop"));
    layout->addWidget(_title);
    layout->addWidget(_progressText);
    layout->addWidget(_bar);
    layout->addWidget(_stopButton, 0, Qt::AlignHCenter);
    hide();
}

// A window of 1000 by 700 gives a card of 400 by 200 at x = 300 and y = 477, centred and 23 pixels
// above the bottom edge.
QRect SimulateAheadLayer::PreferredGeometry(const QRect& window) const {
    const int w = window.width() * 2 / 5;
    const int h = window.height() * 2 / 7;
    // Below the logo between the doors.
    return {(window.width() - w) / 2, window.height() - h - window.height() / 30, w, h};
}

void SimulateAheadLayer::OnContextAttached() {
    connect(_stopButton, &QPushButton::clicked, this, [this] { Context().Ahead().PressStop(); });
    // Redraw uses the context, so the subscription waits until the context is attached.
    _changed = SimulateAhead::OnChanged.Subscribe([this] { Redraw(); });
}

void SimulateAheadLayer::Redraw() {
    const SimulateAhead& run = Context().Ahead();
    if (!run.IsRunning()) {
        hide();
        return;
    }
    _title->setText(QString::fromStdString(run.TitleText()));
    _progressText->setText(QString::fromStdString(run.ProgressText()));
    // The range goes first because a progress bar ignores a value outside its current range. A
    // maximum of 0 would turn it into a busy indicator.
    _bar->setRange(0, run.ProgressMaximum());
    _bar->setValue(run.Progress());
    // A stop request does not hide the layer: it stays, with the changed text, until the run
    // reports that it is no longer running.
    _stopButton->setText(run.IsStopAsked() ? QStringLiteral("Stopping…") : QStringLiteral("Stop"));
    ToggleButtonStatus(_stopButton, !run.IsStopAsked());
    if (parentWidget() != nullptr) {
        setGeometry(PreferredGeometry(parentWidget()->rect()));
    }
    show();
    Restack(parentWidget());
}

// Returns 0 while no banner is shown, so no room is taken then. Otherwise it is an eleventh of the
// height but at least 32: a height of 660 gives 60.
int NotificationBanner::StripHeight() const {
    const auto* notification = Notification::Instance;
    if (notification == nullptr || !notification->IsShown()) {
        return 0;
    }
    return std::max(32, height() / 11);
}

NotificationBanner::NotificationBanner(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kNotificationLayer, ui::CanvasTag::AlwaysEnabled),
      _label(new QLabel(this)) {
    // Presses go through the banner to whatever lies under it, so it does not block the controls
    // there.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    _label->setObjectName(QStringLiteral("notificationText"));
    _label->setAlignment(Qt::AlignCenter);
    _label->setWordWrap(true);
    _label->hide();
}

void NotificationBanner::Sync() {
    const auto* notification = Notification::Instance;
    if (notification == nullptr || !notification->IsShown()) {
        _label->hide();
        return;
    }
    const ui::Color background = notification->GetBackgroundColor();
    const ui::Color text = notification->GetTextColor();
    // Turns a channel from the range 0 to 1 into 0 to 255. The cast cuts off the fraction, so 0.5
    // is added to round: 0.5 becomes 128.
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    _label->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); color: rgba(%5,%6,%7,%8);"
                                         "border-radius: 8px; padding: 8px;")
                              .arg(channel(background.r))
                              .arg(channel(background.g))
                              .arg(channel(background.b))
                              .arg(channel(background.a))
                              .arg(channel(text.r))
                              .arg(channel(text.g))
                              .arg(channel(text.b))
                              .arg(channel(text.a)));
    _label->setText(RichTextToHtml(notification->GetText(), font().pixelSize()));
    // The top strip, which the host keeps free of screens while the banner is shown.
    const int margin = width() / 40;
    // At 1200 by 660 the label starts at x = 30 and y = 5 and is 1140 by 49. It ends at 54, inside
    // the strip of 60.
    _label->setGeometry(margin, height() / 120, width() - 2 * margin,
                        StripHeight() - height() / 60);
    _label->show();
    raise();
}

}  // namespace cw::screens
