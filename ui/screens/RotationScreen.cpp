/*
 * Shows how a team's minutes are shared out: the total remaining on top, then a row for each
 * player in two columns. RotationModel holds the state, and its two events drive the drawing, one
 * for the whole screen and one for the remaining total alone. A moved minutes bar reports through
 * a shared event to UpdateMinutesRemaining, which asks the model and passes the position's
 * remainder on. OnContextAttached creates the model, so it has to run before SetDetails.
 */
#include "ui/screens/RotationScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Player.h"
#include "ui/screens/MinutesBar.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

constexpr int kColumns = 2;

}  // namespace

RotationScreen::RotationScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Rotation, parent),
      _minutesRemainingSlider(new QSlider(Qt::Horizontal, this)),
      _minutesRemainingText(new QLabel(this)),
      _playerMinutesRoot(new QWidget()),
      _autoAssignButton(new QPushButton(QStringLiteral("Auto assign"), this)) {
    setObjectName(QStringLiteral("rotationScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "rotationTitle", QStringLiteral("Rotation"));

    _minutesRemainingSlider->setObjectName(QStringLiteral("minutesRemainingSlider"));
    // The range is set before any value, because a slider clamps its value to the range it has at
    // that moment.
    _minutesRemainingSlider->setRange(0, kTeamMinutes);
    // It shows what is left; the players' own bars are what the user moves.
    _minutesRemainingSlider->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Ignoring the mouse is not enough to make it read-only: with focus, the arrow keys would
    // still move it.
    _minutesRemainingSlider->setFocusPolicy(Qt::NoFocus);
    _minutesRemainingSlider->setProperty("role", "meter");
    _minutesRemainingText->setObjectName(QStringLiteral("minutesRemainingText"));
    _minutesRemainingText->setProperty("role", "heading");
    _autoAssignButton->setObjectName(QStringLiteral("autoAssignButton"));
    auto* remaining = new QHBoxLayout();
    remaining->setSpacing(16);
    remaining->addWidget(_minutesRemainingText);
    remaining->addWidget(_minutesRemainingSlider, 1);
    remaining->addWidget(_autoAssignButton);
    layout->addLayout(remaining);
    _positionMinutesText = new QLabel(this);
    _positionMinutesText->setObjectName(QStringLiteral("positionMinutesText"));
    _positionMinutesText->setProperty("role", "summary");
    _positionMinutesText->setWordWrap(true);
    layout->addWidget(_positionMinutesText);

    _playerMinutesRoot->setObjectName(QStringLiteral("playerMinutesRoot"));
    auto* grid = new QGridLayout(_playerMinutesRoot);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    // Rounds up, so an odd number of rows still fits in two columns. For 15 rows this gives (15 +
    // 1) / 2 = 8: rows 0 to 7 go in the first column, 8 to 14 in the second.
    const int rowsPerColumn = (kRows + kColumns - 1) / kColumns;
    for (int k = 0; k < kRows; ++k) {
        auto* row = new PlayerMinutes(_playerMinutesRoot);
        row->setObjectName(QStringLiteral("playerMinutesRow%1").arg(k));
        row->hide();
        // Down the first column, then the second, so the positions read in order.
        grid->addWidget(row, k % rowsPerColumn, k / rowsPerColumn);
        _rows.push_back(row);
    }
    // The empty grid row below the players takes the spare height, which keeps the player rows
    // together at the top.
    grid->setRowStretch(rowsPerColumn, 1);
    auto* scroll = new QScrollArea(this);
    // The root was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(_playerMinutesRoot);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);

    connect(_autoAssignButton, &QPushButton::clicked, this, &RotationScreen::AutoAssignMinutes);
}

void RotationScreen::OnContextAttached() {
    _model = std::make_unique<RotationModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    // A change of the total redraws just the slider and its text. Going through Redraw would set
    // every player row again, including the one the user is moving.
    _remainingChanged =
        _model->OnMinutesRemainingChanged.Subscribe([this] { RedrawMinutesRemaining(); });
    _minutesChanged = MinutesBar::OnMinutesChanged.Subscribe(
        [this](const std::string& position) { UpdateMinutesRemaining(position); });
}

void RotationScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

// Does not draw by itself; the rows follow when the model raises OnChanged.
void RotationScreen::SetDetails(const TeamPtr& team) {
    _model->SetTeam(team);
}

void RotationScreen::Redraw() {
    _positionMinutesText->setText(QString::fromStdString(_model->PositionMinutesText()));
    SetPlayers(_model->Players(), _rows);
    // Comes last because filling the rows can move their bars and so change the total.
    RedrawMinutesRemaining();
}

void RotationScreen::RedrawMinutesRemaining() {
    _minutesRemainingSlider->setValue(_model->MinutesRemaining());
    _minutesRemainingText->setText(QString::fromStdString(_model->MinutesRemainingText()));
}

// Players are matched to rows by index. Rows past the end of the list are hidden, so a shorter
// team leaves none of the previous team's players on screen.
void RotationScreen::SetPlayers(const PlayerList& players,
                                const std::vector<PlayerMinutes*>& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k >= players.size()) {
            rows[k]->hide();
            continue;
        }
        // Shown first, so that its bar hears the caps its own minutes bring about.
        rows[k]->show();
        rows[k]->SetPlayerDetails(players[k]);
    }
}

void RotationScreen::UpdateMinutesRemaining(const std::string& position) {
    // The bars' event is shared by the class, so it can arrive before this screen has been given a
    // team; there is nothing to count then.
    if (!_model->HasTeam()) {
        return;
    }
    // The model takes in the change first, so the number raised to the listeners already includes
    // the minutes just moved.
    const int positionRemaining = _model->MinutesChanged(position);
    OnMinutesForPositionRemainingUpdated.Raise(positionRemaining, position);
}

// Leaves the sharing out to the model; the new minutes reach the rows through its events.
void RotationScreen::AutoAssignMinutes() {
    _model->PressAutoAssign();
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Rotation, RotationScreen)

}  // namespace cw::screens
