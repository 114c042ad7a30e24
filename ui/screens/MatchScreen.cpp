/*
 * Shows the playback of a recorded match: score and clock on top, the play-by-play between two
 * side cards, and the speed controls below. The constructor builds the widgets; OnContextAttached
 * creates the model, subscribes Redraw to its changes and wires the buttons. SetDetails hands a
 * recording to that model, so it works only once the context is attached. The buttons and
 * SetDetails change the model and not the widgets, and Redraw copies the model's state to the
 * screen, calling DrawSide for each team. Box score rows are added when needed and reused
 * afterwards.
 */
#include "ui/screens/MatchScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/StatObject.h"

namespace cw::screens {

namespace {

// Minutes, points, assists, rebounds, free throws, turnovers, fouls.
constexpr int kBoxScoreValues = 7;

QLabel* MakeLabel(QWidget* parent, const QString& name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("role", role);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// No button is connected here, because the handlers need the model and the model needs the
// context. Until OnContextAttached has run, a click reaches nobody.
MatchScreen::MatchScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Match, parent),
      _periodText(MakeLabel(this, QStringLiteral("periodText"), "heading")),
      _clockText(MakeLabel(this, QStringLiteral("clockText"), "title")),
      _feed(new QListWidget(this)),
      _normalSpeedButton(MakeButton(this, "normalSpeedButton", QStringLiteral("1x"))),
      _fastSpeedButton(MakeButton(this, "fastSpeedButton", QStringLiteral("4x"))),
      _toTheEndButton(MakeButton(this, "toTheEndButton", QStringLiteral("To the end"))),
      _skipButton(MakeButton(this, "skipToResultButton",
                             QString::fromLatin1(MatchScreenModel::kSkipText))) {
    setObjectName(QStringLiteral("matchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    _home.name = MakeLabel(this, QStringLiteral("homeTeamName"), "title");
    _home.score = MakeLabel(this, QStringLiteral("homeTeamScore"), "display");
    _away.name = MakeLabel(this, QStringLiteral("awayTeamName"), "title");
    _away.score = MakeLabel(this, QStringLiteral("awayTeamScore"), "display");
    // The home name is pushed right, towards its score. The away name keeps QLabel's default left
    // alignment, so both names face the clock.
    _home.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* clock = new QVBoxLayout();
    _periodText->setAlignment(Qt::AlignCenter);
    _clockText->setAlignment(Qt::AlignCenter);
    clock->addWidget(_periodText);
    clock->addWidget(_clockText);
    auto* board = new QHBoxLayout();
    // The back control's corner stays free.
    _boardLeftSpace = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The spacer starts with no width and gets its size in resizeEvent. The layout owns it from
    // here on; the member is kept just to resize it.
    board->addSpacerItem(_boardLeftSpace);
    board->addWidget(_home.name, 3);
    board->addWidget(_home.score);
    board->addLayout(clock, 1);
    board->addWidget(_away.score);
    board->addWidget(_away.name, 3);
    layout->addLayout(board);

    auto* columns = new QHBoxLayout();
    columns->setSpacing(10);
    // MakeSideCard also fills the on-court labels and the box root through its reference
    // parameters, and DrawSide depends on both. The stretches 4, 5 and 4 give the feed the largest
    // share: of 1300 spare pixels it gets 500 and each card 400, as far as minimum sizes allow.
    columns->addWidget(MakeSideCard("home", _homeOnCourt, _home.boxRoot), 4);
    auto* feedCard = new QFrame(this);
    feedCard->setProperty("role", "card");
    auto* feedLayout = new QVBoxLayout(feedCard);
    auto* feedTitle = new QLabel(QStringLiteral("Play-by-play"), feedCard);
    feedTitle->setProperty("role", "heading");
    feedLayout->addWidget(feedTitle);
    _feed->setObjectName(QStringLiteral("playByPlay"));
    _feed->setProperty("role", "feed");
    _feed->setWordWrap(true);
    // The list is for reading: without focus or selection it does not take the keyboard, and its
    // lines cannot be picked.
    _feed->setFocusPolicy(Qt::NoFocus);
    _feed->setSelectionMode(QAbstractItemView::NoSelection);
    feedLayout->addWidget(_feed, 1);
    columns->addWidget(feedCard, 5);
    columns->addWidget(MakeSideCard("away", _awayOnCourt, _away.boxRoot), 4);
    layout->addLayout(columns, 1);

    auto* controls = new QHBoxLayout();
    for (QPushButton* speed : {_normalSpeedButton, _fastSpeedButton, _toTheEndButton}) {
        speed->setProperty("role", "tab");
        // Checkable so that Redraw can mark the current speed. The buttons are in no exclusive
        // group, since the model's state decides which one is checked.
        speed->setCheckable(true);
        controls->addWidget(speed, 1);
    }
    controls->addStretch(2);
    controls->addWidget(_skipButton, 2);
    layout->addLayout(controls);
}

// Returns the card and hands back its changing parts through onCourt and boxRoot. It appends to
// onCourt, so it is meant to run once for each side.
QWidget* MatchScreen::MakeSideCard(const char* prefix, std::vector<QLabel*>& onCourt,
                                   QWidget*& boxRoot) {
    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("On court"), card);
    heading->setProperty("role", "heading");
    layout->addWidget(heading);
    for (int i = 0; i < PossessionRecord::kOnCourt; ++i) {
        QLabel* name = MakeLabel(card, QStringLiteral("%1OnCourt%2").arg(QLatin1String(prefix)).arg(i),
                                 "summary");
        layout->addWidget(name);
        onCourt.push_back(name);
    }
    layout->addSpacing(6);
    // The seven captions must stay in the order of the model's stats and equal kBoxScoreValues in
    // number, or numbers end up under the wrong heading.
    layout->addWidget(CreateStatCaptionRow(card, QStringLiteral("Box score"),
                                           {QStringLiteral("MIN"), QStringLiteral("PTS"),
                                            QStringLiteral("AST"), QStringLiteral("REB"),
                                            QStringLiteral("FT"), QStringLiteral("TOV"),
                                            QStringLiteral("PF")}));
    // Created without a parent, since the scroll area takes ownership in setWidget below.
    boxRoot = new QWidget();
    boxRoot->setObjectName(QStringLiteral("%1BoxRoot").arg(QLatin1String(prefix)));
    boxRoot->setProperty("role", "box");
    auto* rows = new QVBoxLayout(boxRoot);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // The stretch holds the rows at the top and has to remain the last item, because DrawSide
    // inserts new rows right before it.
    rows->addStretch(1);
    auto* scroll = new QScrollArea(card);
    scroll->setWidget(boxRoot);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    return card;
}

void MatchScreen::OnContextAttached() {
    // The model comes first: Redraw and the button handlers below use _model without checking it
    // for null.
    _model = std::make_unique<MatchScreenModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_normalSpeedButton, &QPushButton::clicked, this,
            [this] { _model->SetSpeed(MatchScreenModel::Speed::Normal); });
    connect(_fastSpeedButton, &QPushButton::clicked, this,
            [this] { _model->SetSpeed(MatchScreenModel::Speed::Fast); });
    connect(_toTheEndButton, &QPushButton::clicked, this, [this] { _model->PlayToEnd(); });
    connect(_skipButton, &QPushButton::clicked, this, [this] { _model->PressSkip(); });
}

void MatchScreen::SetDetails(const MatchRecordingPtr& recording) {
    // Before the context is attached there is no model, and a recording given then is ignored, not
    // kept for later.
    if (_model != nullptr) {
        _model->SetRecording(recording);
    }
}

QLabel* MatchScreen::Label(const char* objectName) const {
    // The search goes through all nested children, so labels inside the cards are found too. An
    // unknown name gives null.
    return findChild<QLabel*>(QLatin1String(objectName));
}

void MatchScreen::Redraw() {
    const MatchScreenModel& m = *_model;
    _home.name->setText(QString::fromStdString(m.HomeTeamName()));
    _away.name->setText(QString::fromStdString(m.AwayTeamName()));
    _home.score->setText(QString::fromStdString(m.HomeScoreText()));
    _away.score->setText(QString::fromStdString(m.AwayScoreText()));
    _periodText->setText(QString::fromStdString(m.PeriodText()));
    _clockText->setText(QString::fromStdString(m.ClockText()));
    const std::vector<std::string> lines = m.Feed();
    // The feed is rebuilt from the model on each redraw, so nothing is left from an earlier
    // recording or shown twice.
    _feed->clear();
    for (const std::string& line : lines) {
        _feed->addItem(QString::fromStdString(line));
    }
    const MatchRecordingPtr& recording = m.GetRecording();
    // The team IDs come from the recording, so without one the side cards are left as they are.
    if (recording != nullptr) {
        DrawSide(recording->GetHomeTeamID(), _homeOnCourt, _home.boxRoot, _homeRows);
        DrawSide(recording->GetAwayTeamID(), _awayOnCourt, _away.boxRoot, _awayRows);
    }
    // Once the match is finished neither speed is checked, "To the end" is, and all three are
    // disabled. The skip button is not part of this and takes its wording from the model.
    const bool finished = m.IsFinished();
    _normalSpeedButton->setChecked(!finished && m.GetSpeed() == MatchScreenModel::Speed::Normal);
    _fastSpeedButton->setChecked(!finished && m.GetSpeed() == MatchScreenModel::Speed::Fast);
    _toTheEndButton->setChecked(finished);
    for (QPushButton* speed : {_normalSpeedButton, _fastSpeedButton, _toTheEndButton}) {
        ToggleButtonStatus(speed, !finished);
    }
    _skipButton->setText(QString::fromStdString(m.SkipText()));
}

void MatchScreen::DrawSide(int teamID, std::vector<QLabel*>& onCourt, QWidget* boxRoot,
                           std::vector<StatObject*>& rows) {
    const std::vector<std::string> names = _model->OnCourt(teamID);
    // The number of labels is fixed, so the spare ones are blanked: with three names, the labels
    // from index 3 on become empty. Otherwise they would keep names from an earlier draw.
    for (size_t i = 0; i < onCourt.size(); ++i) {
        onCourt[i]->setText(i < names.size() ? QString::fromStdString(names[i]) : QString());
    }
    const std::vector<MatchScreenModel::Row> box = _model->BoxScore(teamID);
    auto* layout = static_cast<QVBoxLayout*>(boxRoot->layout());
    // Rows are added and not removed: with 8 rows and a box of 10, two are made. The cards are
    // redrawn at each model change, and reuse avoids building widgets every time.
    while (rows.size() < box.size()) {
        auto* row = new StatObject(boxRoot, kBoxScoreValues);
        row->setObjectName(QStringLiteral("%1Row%2").arg(boxRoot->objectName()).arg(rows.size()));
        layout->insertWidget(layout->count() - 1, row);
        rows.push_back(row);
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        // Rows beyond the current box are hidden, not deleted, and shown again when a longer box
        // needs them.
        if (k >= box.size()) {
            rows[k]->hide();
            continue;
        }
        rows[k]->SetDetails(StatObjectWrapper(box[k].title, box[k].stats, box[k].player));
        // Written after SetDetails so that it replaces the plain made count. The made shots come
        // from the stats and the attempts from their own field, so 3 made of 4 reads "3-4".
        rows[k]->NumberTexts()[MatchScreenModel::kFreeThrowsStat]->setText(
            QStringLiteral("%1-%2")
                .arg(static_cast<int>(box[k].stats[MatchScreenModel::kFreeThrowsStat]))
                .arg(box[k].freeThrowsAttempted));
        rows[k]->show();
    }
}

void MatchScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
    // The width reserved on the left follows the window: with a back control 90 wide and a screen
    // of 1200, it is 90 - 30 = 60.
    _boardLeftSpace->changeSize(BackControlWidth(this) - width() / 40, 0, QSizePolicy::Fixed,
                                QSizePolicy::Minimum);
    // A layout does not notice changeSize on a spacer it already holds. Without this call the old
    // width could stay in use.
    layout()->invalidate();
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Match, MatchScreen)

}  // namespace cw::screens
