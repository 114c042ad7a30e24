/*
 * Shows four layers that lie over the game's screens: the back control, the sliding doors with
 * their turning logo, the card of a simulated run, and the notification banner. The back control
 * and the run's card change when an event reaches them. The doors and the banner are polled
 * through Sync instead, and each remembers its last result, so that an unchanged frame costs no
 * new paint of the doors and no new search for the banner's place. The layers read their state
 * through the context; only presses of the back and stop buttons go the other way.
 */
#include "ui/screens/PermanentLayers.h"

#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <QResizeEvent>

#include "core/GameContext.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/SimulateAhead.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/BannerPlacement.h"
#include "ui/screens/Style.h"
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
    // The context is looked up at the press, so the button can be connected before a context is
    // attached.
    connect(_button, &QPushButton::clicked, this,
            [this] { Context().Navigator().PressBackButton(); });
    _backUpdated = Navigation::OnBackButtonUpdated.Subscribe([this](bool shown) {
        _button->setVisible(shown);
        _button->raise();
    });
}

QRect BackButtonCanvas::PreferredGeometry(const QRect& window) const {
    const int h = std::max(28, window.height() / 14);
    return QRect(window.left(), window.top(), h * 3 + h / 2, h + h / 2);
}

// Gets the button's height back from the layer's: PreferredGeometry makes the layer one and a half
// button heights high, so two thirds of it is the button again. A window 700 high gives a layer of
// 175 by 75 and a button of 150 by 50 at (12, 12). Change both formulas together.
void BackButtonCanvas::resizeEvent(QResizeEvent* event) {
    const int h = std::max(28, event->size().height() * 2 / 3);
    _button->setGeometry(h / 4, h / 4, h * 3, h);
    ScreenCanvas::resizeEvent(event);
}

TransitionView::TransitionView(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kTransitionLayer, ui::CanvasTag::AlwaysEnabled) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

bool TransitionView::Drawn::operator==(const Drawn& other) const {
    return left == other.left && right == other.right && logo == other.logo &&
           angle == other.angle && logoPath == other.logoPath && size == other.size;
}

// The values are matched to Drawn's fields by position, and the first four are all floats, so a
// swapped pair would still compile. The size is part of the state so that a resized layer is
// painted afresh.
TransitionView::Drawn TransitionView::StateOf(const TransitionAnimation& transition) const {
    return {transition.GetLeftSideX(), transition.GetRightSideX(), transition.GetTeamLogoX(),
            transition.GetTeamLogoAngle(), transition.GetClosedPosition(),
            transition.GetTeamLogoPath(), size()};
}

// The offset is that of the door's middle, hence the half width taken off. In a window 1000 wide
// with closed at 250, a left offset of -250 spans 0 to 500, and a right offset of 250 spans 500 to
// 1000.
QRectF TransitionView::LeftDoor(const Drawn& drawn) const {
    // The logic places the doors in pixels from the window's centre; each door is as wide as
    // twice the closed offset, so closed doors meet in the middle.
    const float doorWidth = 2.0f * drawn.closed;
    return {width() / 2.0f + drawn.left - doorWidth / 2, 0, doorWidth,
            static_cast<qreal>(height())};
}

QRectF TransitionView::RightDoor(const Drawn& drawn) const {
    const float doorWidth = 2.0f * drawn.closed;
    return {width() / 2.0f + drawn.right - doorWidth / 2, 0, doorWidth,
            static_cast<qreal>(height())};
}

// Doors that just touch count as closed: 0 to 500 and 500 to 1000 cover a window 1000 wide, while
// a left door ending at 499 does not.
bool TransitionView::Covers(const Drawn& drawn) const {
    const QRectF left = LeftDoor(drawn);
    const QRectF right = RightDoor(drawn);
    return left.left() <= 0 && right.right() >= width() && left.right() >= right.left();
}

// Half the diagonal of a square is about 0.7071 of its side, the farthest a corner reaches while
// turning. At a height of 720 the logo is 240 wide, the reach is 170 + 2 = 172, and the area is
// 344 square.
QRect TransitionView::LogoArea(const Drawn& drawn) const {
    // The turning logo's square at any angle, with a pixel to spare for the smoothed edge.
    const int logoSize = height() / 3;
    const int reach = static_cast<int>(std::ceil(logoSize * 0.7072)) + 2;
    const int x = static_cast<int>(width() / 2.0f + drawn.logo);
    const int y = height() / 2;
    return {x - reach, y - reach, 2 * reach, 2 * reach};
}

const QPixmap& TransitionView::Logo(const std::string& path, int logoSize) {
    // The picture is drawn from its file once for each logo and size, not on every paint.
    if (path != _logoPath || _logo.width() != logoSize) {
        // The first call gets here even with an empty path, because a null pixmap has width 0 and
        // so differs from the size asked for.
        _logoPath = path;
        _logo = Pictures::Render(path, QSize(logoSize, logoSize));
    }
    return _logo;
}

void TransitionView::Sync() {
    if (!HasContext()) {
        return;
    }
    const TransitionAnimation& transition = Context().Transition();
    const bool blocking = transition.IsBlockerEnabled();
    if (blocking != isVisible()) {
        // While the blocker is on, the layer takes every press so the user cannot act twice.
        setAttribute(Qt::WA_TransparentForMouseEvents, !blocking);
        setVisible(blocking);
        if (blocking) {
            // The layers above the doors (a run's progress, the banner) stay above them.
            Restack(parentWidget());
        }
        // Forgetting the last state makes the next comparison fail, so a layer that has just been
        // shown is painted whole even if the doors stand where they stood before.
        _painted.reset();
    }
    if (!blocking) {
        return;
    }
    const Drawn now = StateOf(transition);
    if (_painted && *_painted == now) {
        return;
    }
    // Closed doors hide everything below them: the layer then paints every pixel itself, so
    // the screens underneath are not painted at all while a week plays behind it.
    const bool covers = Covers(now);
    if (covers != testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Qt does not paint what lies beneath an opaque widget, so the attribute has to go off in
        // the same frame in which the doors part, or the gap would keep stale pixels.
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
    // The small update is enough only if the last paint was covered too and the logo has not
    // moved; otherwise the old logo or a door edge would stay visible outside the square.
    if (_painted && covers && Covers(*_painted) && _painted->logo == now.logo &&
        _painted->logoPath == now.logoPath && _painted->size == now.size) {
        // Only the logo turns.
        update(LogoArea(now));
    } else {
        update();
    }
    _painted = now;
}

void TransitionView::paintEvent(QPaintEvent*) {
    if (!HasContext()) {
        return;
    }
    // The state is read afresh, so a paint that Qt starts by itself is also right. After an update
    // of the logo's square alone, Qt clips everything drawn below to that square.
    const Drawn drawn = StateOf(Context().Transition());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!Covers(drawn)) {
        painter.fillRect(rect(), QColor(0, 0, 0, 60));
    }
    const QColor door(0x1B, 0x2C, 0x4A);
    const QColor edge(0xFF, 0x99, 0x00);
    const QRectF left = LeftDoor(drawn);
    const QRectF right = RightDoor(drawn);
    painter.fillRect(left, door);
    painter.fillRect(right, door);
    painter.fillRect(QRectF(left.right() - 6, 0, 6, height()), edge);
    painter.fillRect(QRectF(right.left(), 0, 6, height()), edge);
    const int logoSize = height() / 3;
    const QPixmap& logo = Logo(drawn.logoPath, logoSize);
    // The origin moves to the logo's middle before the rotation, so the logo turns about itself
    // and not about the window's corner.
    painter.translate(width() / 2.0 + drawn.logo, height() / 2.0);
    painter.rotate(drawn.angle);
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

QRect SimulateAheadLayer::PreferredGeometry(const QRect& window) const {
    const int w = window.width() * 2 / 5;
    const int h = window.height() * 2 / 7;
    // Below the logo between the doors.
    return {(window.width() - w) / 2, window.height() - h - window.height() / 30, w, h};
}

// Redraw uses Context() without asking HasContext(), which holds because it is subscribed only
// here. A second call would connect the button again, and one press would then be passed on twice.
void SimulateAheadLayer::OnContextAttached() {
    connect(_stopButton, &QPushButton::clicked, this, [this] { Context().Ahead().PressStop(); });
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
    // The range goes first because QProgressBar ignores a value outside its range: after a run of
    // 3, a value of 5 out of 10 would be dropped.
    _bar->setRange(0, run.ProgressMaximum());
    _bar->setValue(run.Progress());
    // A stop that was asked for does not hide the card; it stays with this caption until the run
    // reports that it is no longer running.
    _stopButton->setText(run.IsStopAsked() ? QStringLiteral("Stopping…") : QStringLiteral("Stop"));
    ToggleButtonStatus(_stopButton, !run.IsStopAsked());
    if (parentWidget() != nullptr) {
        setGeometry(PreferredGeometry(parentWidget()->rect()));
    }
    show();
    Restack(parentWidget());
}

NotificationBanner::NotificationBanner(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kNotificationLayer, ui::CanvasTag::AlwaysEnabled),
      _label(new QLabel(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    _label->setObjectName(QStringLiteral("notificationText"));
    _label->setAlignment(Qt::AlignCenter);
    _label->setWordWrap(true);
    _label->hide();
}

namespace {
// Used both in the label's style sheet and, doubled for the two sides, in the measuring in Place.
// The two must agree, or the text would not fit the rectangle found for it.
constexpr int kBannerPadding = 8;
}  // namespace

void NotificationBanner::Sync() {
    const Notification* notification = HasContext() ? &Context().Notifications() : nullptr;
    if (notification == nullptr || !notification->IsShown()) {
        _label->hide();
        return;
    }
    const ui::Color background = notification->GetBackgroundColor();
    const ui::Color text = notification->GetTextColor();
    // Turns a channel from 0..1 into 0..255. The cast cuts off the fraction, so the added half
    // rounds: 0.5 gives 128 and 1.0 gives 255.
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    const QString html = RichTextToHtml(notification->GetText(), font().pixelSize());
    const auto [place, textPixels] = Place(html);
    // Each arg() fills the lowest marker still open, so the calls have to follow the order of the
    // markers.
    _label->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); color: rgba(%5,%6,%7,%8);"
                                         "border-radius: 8px; padding: %9px; font-size: %10px;")
                              .arg(channel(background.r))
                              .arg(channel(background.g))
                              .arg(channel(background.b))
                              .arg(channel(background.a))
                              .arg(channel(text.r))
                              .arg(channel(text.g))
                              .arg(channel(text.b))
                              .arg(channel(text.a))
                              .arg(kBannerPadding)
                              .arg(textPixels));
    _label->setText(html);
    _label->setGeometry(place);
    _label->show();
    raise();
}

std::pair<QRect, int> NotificationBanner::Place(const QString& html) {
    BannerRoom room;
    room.area = rect();
    room.gap = std::max(4, height() / 120);
    // What is seen: the top screen (the ones below it are covered) and every permanent layer
    // shown above the screens, such as the back control.
    if (QWidget* window = parentWidget()) {
        bool topScreenFound = false;
        const QObjectList& stack = window->children();
        for (auto child = stack.rbegin(); child != stack.rend(); ++child) {
            auto* canvas = qobject_cast<ScreenCanvas*>(*child);
            if (canvas == nullptr || canvas == this || !canvas->isVisible() ||
                (canvas->Layer() == kScreenLayer && topScreenFound)) {
                continue;
            }
            // The walk goes from the topmost child down, as Qt keeps children in stacking order.
            // With screens A and B and the back control above them, the back control and B are
            // counted, and A is skipped because B was found first.
            topScreenFound = topScreenFound || canvas->Layer() == kScreenLayer;
            AddWhatToKeepClear(canvas, window, room.keepClear);
        }
    }
    // The banner stays where it is while neither its text nor what lies beneath it changes.
    if (_placed && _placed->html == html && _placed->window == size() &&
        _placed->keepClear == room.keepClear) {
        return {_placed->rect, _placed->textPixels};
    }
    // The text as it would be drawn at the window's text size and at the smaller one.
    const int base = font().pixelSize();
    // Index 0 is the normal size and index 1 the smaller one; the callbacks and place.textSize use
    // the same indexes. A base of 24 gives 18, unless the floor is higher.
    const int textPixels[] = {base, std::max(kSmallestTextPixels + 2, base * 3 / 4)};
    std::vector<std::unique_ptr<QTextDocument>> texts;
    for (const int pixels : textPixels) {
        QFont font = _label->font();
        font.setPixelSize(pixels);
        auto& text = texts.emplace_back(std::make_unique<QTextDocument>());
        text->setDefaultFont(font);
        // QTextDocument has a margin of its own by default, which would be counted on top of the
        // padding added below.
        text->setDocumentMargin(0);
        text->setHtml(html);
    }
    const int padding = 2 * kBannerPadding;
    const int margin = width() / 40;
    const int lowest = std::max(32, height() / 14);
    room.textSizes = static_cast<int>(texts.size());
    // Laying the text out is the costly part, and the search asks for the same widths often.
    std::map<std::pair<int, int>, int> heights;
    std::vector<int> oneLine;
    for (const auto& text : texts) {
        // Has to be measured before heightFor sets a text width, since idealWidth() depends on the
        // wrapping. In a window 1000 wide, a text of 300.4 needs 301 + 16 + 50 = 367.
        oneLine.push_back(static_cast<int>(std::ceil(text->idealWidth())) + padding + 2 * margin);
    }
    // Both callbacks refer to locals of this method, so the room must not be used after it
    // returns.
    room.oneLineWidth = [&](int size) { return oneLine[static_cast<size_t>(size)]; };
    room.heightFor = [&](int size, int w) {
        const auto [known, added] = heights.try_emplace({size, w}, 0);
        if (added) {
            QTextDocument& text = *texts[static_cast<size_t>(size)];
            text.setTextWidth(w - padding);
            const int h = static_cast<int>(std::ceil(text.size().height())) + padding;
            // Only the normal size has a least height. In a window 700 high, a 24 pixel line with
            // its padding makes 40 and is raised to 50, while the smaller text keeps its own
            // height and can fit a tighter gap.
            known->second = size == 0 ? std::max(lowest, h) : h;
        }
        return known->second;
    };
    room.narrowest = width() / 4;
    const BannerPlace place = PlaceBanner(room);
    // The rectangles are moved out only now, because the search above still needed them.
    _placed = Placed{html, size(), std::move(room.keepClear), place.rect,
                     textPixels[place.textSize]};
    return {place.rect, textPixels[place.textSize]};
}

}  // namespace cw::screens
