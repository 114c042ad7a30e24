/*
 * Builds the match preparation screen and keeps it in step with a PrematchModel. The constructor
 * lays out a header with two team cards, a minutes warning, five lineup slots, a scrolling bench
 * grid and three buttons. Control runs in a circle: a button press goes to the model, the model
 * raises OnChanged, and Redraw copies the model's state into the widgets. The widgets exist from
 * construction but the model only from OnContextAttached, so that must come before showing the
 * screen or calling SetDetails.
 */
#include "ui/screens/PrematchScreen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "ui/screens/BenchItem.h"
#include "ui/screens/Elide.h"
#include "ui/screens/PlayTabView.h"
#include "ui/screens/LineupItem.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// The slots in the order of Team::GetLineup().
constexpr std::array<std::string_view, 5> kSlotPositions = {kPowerForward, kSmallForward,
                                                            kShootingGuard, kPointGuard, kCenter};

// A null role leaves the property unset, as for the team record, which takes the plain label look.
QLabel* MakeLabel(QWidget* parent, const std::string& name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromStdString(name));
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    return label;
}

}  // namespace

PrematchScreen::PrematchScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Prematch, parent),
      _lineupItemsRoot(new QWidget(this)),
      _benchItemsRoot(new QFrame(this)),
      _selectAutomaticallyButton(new QPushButton(QStringLiteral("Select automatically"), this)),
      _clearButton(new QPushButton(QStringLiteral("Clear"), this)),
      _goToGameButton(new QPushButton(QStringLiteral("Go to game"), this)),
      _gameTypeText(MakeLabel(this, "gameTypeText", "heading")) {
    setObjectName(QStringLiteral("prematchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    // The header leaves the top-left corner to the back control.
    auto* header = new QHBoxLayout();
    // Both spacers start at zero width because the screen has no real size yet; resizeEvent gives
    // them their widths and needs these pointers kept for it.
    _headerLeftSpace = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _headerRightSpace = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    header->addSpacerItem(_headerLeftSpace);
    header->addWidget(MakeSideCard("home", _home), 5);
    auto* middle = new QVBoxLayout();
    _gameTypeText->setAlignment(Qt::AlignCenter);
    auto* versus = new QLabel(QStringLiteral("VS"), this);
    versus->setProperty("role", "title");
    versus->setAlignment(Qt::AlignCenter);
    middle->addWidget(_gameTypeText);
    middle->addWidget(versus);
    header->addLayout(middle, 2);
    header->addWidget(MakeSideCard("away", _away), 5);
    header->addSpacerItem(_headerRightSpace);
    layout->addLayout(header, 3);
    // Under the header, clear of the back control's corner.
    layout->addWidget(MakeMinutesWarning(this, _minutesWarningText, _autoAssignButton));
    // The warning's container is reached through its text label, so this has to follow
    // MakeMinutesWarning, which fills in that label. Redraw shows and hides the container as a
    // whole.
    _minutesWarning = _minutesWarningText->parentWidget();

    _lineupItemsRoot->setObjectName(QStringLiteral("lineupItemsRoot"));
    auto* slots = new QHBoxLayout(_lineupItemsRoot);
    slots->setContentsMargins(0, 0, 0, 0);
    slots->setSpacing(10);
    // Slot k later receives player k of the lineup, so the order of kSlotPositions decides which
    // position box a player appears in. Changing one order without the other would put players
    // under the wrong position.
    for (size_t k = 0; k < kSlotPositions.size(); ++k) {
        auto* slot = new LineupItem(_lineupItemsRoot, std::string(kSlotPositions[k]));
        slot->setObjectName(QStringLiteral("lineupSlot%1").arg(k));
        slots->addWidget(slot, 1);
        _lineupItems.push_back(slot);
    }
    layout->addWidget(_lineupItemsRoot, 5);

    auto* lower = new QHBoxLayout();
    lower->setSpacing(12);
    _benchItemsRoot->setObjectName(QStringLiteral("benchItemsRoot"));
    _benchItemsRoot->setProperty("role", "card");
    auto* bench = new QGridLayout(_benchItemsRoot);
    bench->setSpacing(6);
    bench->setAlignment(Qt::AlignTop);
    // The grid layout must already be set on _benchItemsRoot, because EnsureBenchRows fetches it
    // from there to place the rows.
    EnsureBenchRows(kBenchRows);
    // A whole roster does not fit the rows a short window has room for: the bench scrolls.
    _benchScroll = new QScrollArea(this);
    _benchScroll->setObjectName(QStringLiteral("benchScroll"));
    // The bench takes the width of the scroll area's viewport. Without this it would keep its own
    // size, and with the horizontal bar switched off a part that is too wide could not be reached.
    _benchScroll->setWidgetResizable(true);
    _benchScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _benchScroll->setWidget(_benchItemsRoot);
    lower->addWidget(_benchScroll, 4);

    auto* buttons = new QVBoxLayout();
    _selectAutomaticallyButton->setObjectName(QStringLiteral("selectAutomaticallyButton"));
    _clearButton->setObjectName(QStringLiteral("clearButton"));
    _goToGameButton->setObjectName(QStringLiteral("goToGameButton"));
    _selectAutomaticallyButton->setProperty("role", "secondary");
    _clearButton->setProperty("role", "secondary");
    for (QPushButton* button : {_selectAutomaticallyButton, _clearButton, _goToGameButton}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        buttons->addWidget(button, 1);
    }
    lower->addLayout(buttons, 1);
    layout->addLayout(lower, 5);
}

void PrematchScreen::OnContextAttached() {
    // The model comes first, since the subscription and the button handlers below all use it. No
    // handler redraws directly: what the user sees changes when the model raises OnChanged.
    _model = std::make_unique<PrematchModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_selectAutomaticallyButton, &QPushButton::clicked, this,
            [this] { _model->PressSelectAutomatically(); });
    connect(_clearButton, &QPushButton::clicked, this, [this] { _model->PressClear(); });
    connect(_goToGameButton, &QPushButton::clicked, this, [this] { _model->PressGoToGame(); });
    connect(_autoAssignButton, &QPushButton::clicked, this,
            [this] { _model->PressAutoAssignMinutes(); });
    // The event belongs to the Team class, not to one team, so the handler compares IDs to pick
    // out the user's team. Changes skipped while the screen is hidden are caught up by the refresh
    // in OnShown.
    _lineupChanged = Team::OnLineupChanged.Subscribe([this](Team& team) {
        // The simulator redraws lineups all through a match; only a shown screen redraws.
        if (isVisible() && team.GetTeamID() == Context().Game().GetTeamID()) {
            _model->Refresh();
        }
    });
}

// Builds one card and stores its labels in the given Side, which ShowSide fills later. The prefix
// keeps object names apart: "home" gives homeTeamCard and homeTeamLogo, "away" gives awayTeamCard
// and awayTeamLogo.
QWidget* PrematchScreen::MakeSideCard(const char* prefix, Side& side) {
    const std::string p(prefix);
    auto* card = new QFrame(this);
    card->setObjectName(QString::fromStdString(p + "TeamCard"));
    card->setProperty("role", "card");
    side.logo = new PictureBox(card, 3.2);
    side.logo->setObjectName(QString::fromStdString(p + "TeamLogo"));
    side.name = MakeLabel(card, p + "TeamName", "teamTitle");
    side.position = MakeLabel(card, p + "TeamPosition", "heading");
    side.record = MakeLabel(card, p + "TeamRecord", nullptr);
    side.bestPlayer = MakeLabel(card, p + "TeamBestPlayer", "subtitle");
    // With an Ignored width policy a long team or player name does not widen its card and push the
    // header out of balance; the text is cut to the room it gets instead.
    for (QLabel* text : {side.name, side.bestPlayer}) {
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ElideWhenCut(text);
    }
    auto* standing = new QHBoxLayout();
    standing->setSpacing(14);
    standing->addWidget(side.position);
    standing->addWidget(side.record, 1);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(side.name);
    texts->addLayout(standing);
    texts->addWidget(side.bestPlayer);
    auto* layout = new QHBoxLayout(card);
    layout->addWidget(side.logo);
    layout->addLayout(texts, 1);
    return card;
}

// Recomputes the header spacers for the new width. With a back control 150 pixels wide and a
// screen of 1200, the left space is 150 - 1200 / 40 = 120 and the right one 120 / 3 = 40.
void PrematchScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    // The header starts right of the back control.
    const int space = BackControlWidth(this) - width() / 40;
    _headerLeftSpace->changeSize(space, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    _headerRightSpace->changeSize(space / 3, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer already in a layout does not announce a new size by itself; without invalidating,
    // the layout could go on using the old widths.
    layout()->invalidate();
}

void PrematchScreen::OnShown() {
    _model->Refresh();
}

// Drags are cancelled before the screen goes away. SetBench passes over a row that is being
// dragged, so a drag left open would keep that row from being updated at the next showing.
void PrematchScreen::hideEvent(QHideEvent* event) {
    for (BenchItem* row : _benchItems) {
        row->CancelDrag();
    }
    ScreenCanvas::hideEvent(event);
}

void PrematchScreen::GoToPrematchView() {
    PrematchModel::GoToPrematchView(Context());
}

void PrematchScreen::SetDetails(const TeamPtr& team) {
    if (_model->IsUserTeam(team)) {
        _model->Refresh();
    }
}

// Runs as the answer to the model's OnChanged and reads everything afresh, so the parts of the
// screen show the same state of the model.
void PrematchScreen::Redraw() {
    SetLineup(_model->Lineup());
    SetBench(_model->Bench());
    ToggleButtonStatus(_goToGameButton, _model->CanGoToGame());
    _minutesWarning->setVisible(_model->MinutesWarningShown());
    _minutesWarningText->setText(QString::fromStdString(_model->MinutesWarningText()));
    _gameTypeText->setText(QString::fromStdString(_model->GameTypeText()));
    ShowSide(_home, _model->Home());
    ShowSide(_away, _model->Away());
}

// Every slot is written each time. With three players in the lineup, slots 3 and 4 get null, which
// replaces whoever stood there before.
void PrematchScreen::SetLineup(const PlayerList& lineup) {
    for (size_t k = 0; k < _lineupItems.size(); ++k) {
        _lineupItems[k]->SetPlayerDetails(k < lineup.size() ? lineup[k] : nullptr);
    }
}

// Adds rows until there are at least the given number and never removes any, so pointers to
// existing rows stay valid when the bench grows. A smaller number does nothing.
void PrematchScreen::EnsureBenchRows(size_t rows) {
    auto* grid = static_cast<QGridLayout*>(_benchItemsRoot->layout());
    while (_benchItems.size() < rows) {
        const int k = static_cast<int>(_benchItems.size());
        auto* row = new BenchItem(_benchItemsRoot, this);
        row->setObjectName(QStringLiteral("benchRow%1").arg(k));
        // Fills the grid from left to right, then down. With three columns, row item 13 lands in
        // grid row 13 / 3 = 4, column 13 % 3 = 1.
        grid->addWidget(row, k / kBenchColumns, k % kBenchColumns);
        _benchItems.push_back(row);
    }
}

// Grows the grid first, so every bench player has a row, then hides the rows left over. A bench of
// 9 with 12 rows fills items 0 to 8 and hides 9 to 11.
void PrematchScreen::SetBench(const PlayerList& bench) {
    EnsureBenchRows(bench.size());
    for (size_t k = 0; k < _benchItems.size(); ++k) {
        BenchItem* row = _benchItems[k];
        // A row in the middle of a drag keeps its player and stays visible, so a redraw does not
        // swap the player under the user's cursor.
        if (row->IsDragging()) {
            continue;
        }
        if (k < bench.size()) {
            row->SetPlayerDetails(bench[k]);
            row->show();
        } else {
            row->hide();
        }
    }
}

void PrematchScreen::ShowSide(const Side& side, const PrematchModel::Side& shown) {
    side.logo->SetPicture(shown.logo);
    side.name->setText(QString::fromStdString(shown.name));
    side.position->setText(QString::fromStdString(shown.position));
    side.record->setText(QString::fromStdString(shown.record));
    side.bestPlayer->setText(QString::fromStdString(shown.bestPlayer));
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Prematch, PrematchScreen)

}  // namespace cw::screens
