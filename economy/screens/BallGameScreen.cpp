/*
 * Draws the row of prize balls and forwards the start and stop presses to a BallGameModel, which
 * holds the game's state. The model is created when the context is attached; from then on its
 * OnChanged leads to Redraw, which sets the buttons and schedules a repaint of the lane. The lane
 * reads the model's balls afresh at each paint and keeps only rendered pictures. Enabling or
 * disabling the screen shows or hides the model.
 */
#include "economy/screens/BallGameScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/screens/Pictures.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// A ball fills this share of the spacing, so neighbours never touch.
constexpr float kBallShareOfSpacing = 0.8f;
const QColor kLaneColor(0x15, 0x24, 0x3F);
const QColor kMarkColor(0xFF, 0x99, 0x00);

}  // namespace

BallLane::BallLane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ballLane"));
    setMinimumHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// World 0 lies in the middle and the full width spans kVisibleWorldUnits. In a lane 800 pixels
// wide, 0 maps to 400 and half of kVisibleWorldUnits maps to 800.
double BallLane::PixelX(float worldX) const {
    return width() / 2.0 + static_cast<double>(worldX) * width() / kVisibleWorldUnits;
}

const QPixmap& BallLane::BallPicture(const std::string& image, int diameter) {
    // The pictures are cached for one diameter at a time. A new size empties the map, so resizing
    // does not pile up old sizes, and a reference returned earlier is no longer valid.
    if (diameter != _pictureDiameter) {
        _pictures.clear();
        _pictureDiameter = diameter;
    }
    auto found = _pictures.find(image);
    if (found == _pictures.end()) {
        found = _pictures.emplace(image, Pictures::Render(image, QSize(diameter, diameter))).first;
    }
    return found->second;
}

void BallLane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lane leaves 15% of the height free above and below: a widget 120 pixels high gets a lane
    // from 18 to 102. The centre ticks reach into this space.
    const QRectF lane = rect().adjusted(0, height() * 0.15, 0, -height() * 0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLaneColor);
    painter.drawRoundedRect(lane, 12, 12);
    // Until a model is set, the empty lane is all there is to draw.
    if (_model == nullptr) {
        return;
    }
    const double unit = width() / kVisibleWorldUnits;
    // The smaller of two limits wins. At a spacing of 2 units and 40 pixels per unit the row
    // allows 64 pixels; a lane 84 high allows 67.2, so the ball gets 64. The floor of 8 keeps a
    // tiny widget from asking for a picture without size.
    const int diameter = std::max(
        8, static_cast<int>(std::min(
               static_cast<double>(_model->GetDistanceBetweenBalls()) * kBallShareOfSpacing * unit,
               lane.height() * 0.8)));
    const double centreY = lane.center().y();
    for (const BallDrawing& ball : _model->GetBalls()) {
        const double x = PixelX(ball.x);
        // The margin of a full diameter exceeds the reach of a winner's halo, 0.62 of a diameter
        // from the centre, so nothing partly visible is dropped.
        if (x < -diameter || x > width() + diameter) {
            continue;
        }
        const QRectF box(x - diameter / 2.0, centreY - diameter / 2.0, diameter, diameter);
        // Painted before the picture so that it shows as a rim behind the ball: at a diameter of
        // 50 it stands out 6 pixels on each side.
        if (ball.winner) {
            painter.setBrush(QColor(0xFF, 0x99, 0x00, 90));
            painter.drawEllipse(
                box.adjusted(-diameter * 0.12, -diameter * 0.12, diameter * 0.12, diameter * 0.12));
        }
        painter.drawPixmap(box.topLeft(), BallPicture(ball.image, diameter));
    }
    // Drawn after the balls so that the mark lies on top of them.
    if (_model->IsCentreMarkShown()) {
        // A faint line marks the centre at rest; while the row slows down it pulses.
        const double pulse = _model->GetCentreMarkAlpha();
        QColor glow = kMarkColor;
        glow.setAlphaF(static_cast<float>(pulse));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(width() / 2.0, centreY), diameter * 0.65, diameter * 0.65);
        // Without this the ring below would be filled with the glow colour and cover the ball.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kMarkColor, 3));
        painter.drawLine(QPointF(width() / 2.0, lane.top() - 8),
                         QPointF(width() / 2.0, lane.top() + diameter * 0.2));
        painter.drawLine(QPointF(width() / 2.0, lane.bottom() + 8),
                         QPointF(width() / 2.0, lane.bottom() - diameter * 0.2));
        // At a diameter of 50 the ball's radius is 25, this ring's 29 and the glow's 32.5, so the
        // ring frames a centred ball without touching it.
        painter.drawEllipse(QPointF(width() / 2.0, centreY), diameter * 0.58, diameter * 0.58);
    }
}

BallGameScreen::BallGameScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::BallGame, parent),
      _lane(new BallLane(this)),
      _startButton(new QPushButton(QStringLiteral("Spin"), this)),
      _stopButton(new QPushButton(QStringLiteral("Stop"), this)) {
    setObjectName(QStringLiteral("ballGameScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "ballGameTitle", QStringLiteral("Prize balls"));
    auto* hint = new QLabel(
        QStringLiteral("Stop the row: the ball that comes to rest on the mark is your prize. "
                       "Ruby balls hold the rarest items, then gold, then silver."),
        this);
    hint->setObjectName(QStringLiteral("ballGameHint"));
    hint->setProperty("role", "subtitle");
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    layout->addWidget(_lane, 1);
    auto* controls = new QHBoxLayout();
    _startButton->setObjectName(QStringLiteral("ballGameStartButton"));
    _stopButton->setObjectName(QStringLiteral("ballGameStopButton"));
    _stopButton->setProperty("role", "store");
    controls->addStretch(1);
    controls->addWidget(_startButton, 1);
    controls->addWidget(_stopButton, 1);
    controls->addStretch(1);
    layout->addLayout(controls);
    // Only the start button shows until the model's first change lets Redraw decide.
    _stopButton->hide();
}

BallGameScreen::~BallGameScreen() = default;

// The lane and both button handlers keep plain pointers to the model, which the screen owns. The
// connections add up rather than replace each other, so this is meant to run once per screen.
void BallGameScreen::OnContextAttached() {
    _model = std::make_unique<BallGameModel>(Context());
    _lane->SetModel(_model.get());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    BallGameModel* model = _model.get();
    connect(_startButton, &QPushButton::clicked, this, [model] { model->PressStart(); });
    connect(_stopButton, &QPushButton::clicked, this, [model] { model->PressStop(); });
}

void BallGameScreen::OnEnabledChanged(bool enabled) {
    ScreenCanvas::OnEnabledChanged(enabled);
    // The screen can be enabled or disabled before a context is attached, when there is no model
    // yet.
    if (!_model) {
        return;
    }
    if (enabled) {
        _model->Show();
    } else {
        _model->Hide();
    }
}

void BallGameScreen::Redraw() {
    _startButton->setVisible(_model->IsStartShown());
    _stopButton->setVisible(_model->IsStopShown());
    // This only schedules a paint, so several changes in quick succession can share one.
    _lane->update();
}

void BallGameScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::BallGame, BallGameScreen)

}  // namespace cw::screens
