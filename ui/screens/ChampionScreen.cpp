/*
 * Lays out the champion's card beside a column with the most valuable player and the final's
 * games, and keeps their texts in step with a ChampionModel. The constructor builds the widgets
 * once, with the season's texts still empty. OnContextAttached then creates the model, subscribes
 * Redraw to its OnChanged event and passes button presses on to it. Showing the screen refreshes
 * the model, and Redraw copies its values into the existing widgets, hiding several of those that
 * would be empty.
 */
#include "ui/screens/ChampionScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// A best of seven has at most seven games.
constexpr int kLaidOutGames = 7;

// The label starts without text, and its parent owns it. The name becomes the object name that
// Label() searches for, so renaming one here breaks such lookups. A null role leaves the property
// unset.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    label->setWordWrap(true);
    return label;
}

}  // namespace

ChampionScreen::ChampionScreen(QWidget* parent) : ScreenCanvas(CanvasKey::Champion, parent) {
    setObjectName(QStringLiteral("championScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    _title = AddScreenTitle(layout, this, "championTitle", QString());

    auto* columns = new QHBoxLayout();
    columns->setSpacing(16);

    auto* winner = new QFrame(this);
    winner->setProperty("role", "card");
    auto* winnerLayout = new QVBoxLayout(winner);
    winnerLayout->setSpacing(8);
    _logo = new PictureBox(winner, 6.0);
    _logo->setObjectName(QStringLiteral("championLogo"));
    winnerLayout->addWidget(_logo, 0, Qt::AlignHCenter);
    _championName = MakeLabel(winner, "championName", "display");
    _championName->setAlignment(Qt::AlignCenter);
    winnerLayout->addWidget(_championName);
    _seriesText = MakeLabel(winner, "seriesText", "heading");
    _seriesText->setAlignment(Qt::AlignCenter);
    winnerLayout->addWidget(_seriesText);
    _userText = MakeLabel(winner, "userText", "subtitle");
    _userText->setAlignment(Qt::AlignCenter);
    winnerLayout->addWidget(_userText);
    winnerLayout->addStretch(1);
    // The stretch of 5 here and of 4 for the side column share the width: of 900 spare pixels,
    // about 500 go to the winner and 400 to the side.
    columns->addWidget(winner, 5);

    auto* side = new QVBoxLayout();
    side->setSpacing(10);
    auto* mvp = new QFrame(this);
    mvp->setProperty("role", "card");
    auto* mvpLayout = new QVBoxLayout(mvp);
    _mvpHeading = MakeLabel(mvp, "mvpHeading", "heading");
    mvpLayout->addWidget(_mvpHeading);
    _mvpName = MakeLabel(mvp, "mvpName", "teamTitle");
    mvpLayout->addWidget(_mvpName);
    _mvpFigures = MakeLabel(mvp, "mvpFigures", nullptr);
    mvpLayout->addWidget(_mvpFigures);
    _mvpButton = new QPushButton(QStringLiteral("Open player"), mvp);
    _mvpButton->setObjectName(QStringLiteral("mvpButton"));
    _mvpButton->setProperty("role", "secondary");
    mvpLayout->addWidget(_mvpButton, 0, Qt::AlignLeft);
    side->addWidget(mvp);

    auto* games = new QFrame(this);
    games->setProperty("role", "card");
    _gamesCard = games;
    auto* gamesLayout = new QVBoxLayout(games);
    gamesLayout->setSpacing(2);
    gamesLayout->addWidget(MakeLabel(games, "gamesHeading", "heading"));
    // MakeLabel returns the heading without a text, so it is found again by its object name to
    // receive one that Redraw never touches.
    games->findChild<QLabel*>(QStringLiteral("gamesHeading"))->setText(QStringLiteral("The final"));
    for (int k = 0; k < kLaidOutGames; ++k) {
        // The empty name is replaced on the next line by a numbered one, gameRow0 to gameRow6.
        // Rows stay hidden until Redraw has a text for them.
        QLabel* row = MakeLabel(games, "", nullptr);
        row->setObjectName(QStringLiteral("gameRow%1").arg(k));
        row->setWordWrap(false);
        row->hide();
        gamesLayout->addWidget(row);
        _gameRows.push_back(row);
    }
    gamesLayout->addStretch(1);
    side->addWidget(games, 1);
    columns->addLayout(side, 4);
    layout->addLayout(columns, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    _continueButton = new QPushButton(QStringLiteral("Continue"), this);
    _continueButton->setObjectName(QStringLiteral("continueButton"));
    buttons->addWidget(_continueButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// Searches all descendants of the screen by object name and gives null when no label has that
// name.
QLabel* ChampionScreen::Label(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name));
}

// The model has to exist before OnShown, Redraw or a button handler runs, as they dereference it
// without a check.
void ChampionScreen::OnContextAttached() {
    _model = std::make_unique<ChampionModel>(Context());
    _changed = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_continueButton, &QPushButton::clicked, this, [this] { _model->PressContinue(); });
    connect(_mvpButton, &QPushButton::clicked, this, [this] { _model->PressMVP(); });
}

// Redraw is not called from here; the labels follow when the model raises OnChanged.
void ChampionScreen::OnShown() {
    _model->Refresh();
}

void ChampionScreen::Redraw() {
    const ChampionModel& model = *_model;
    _title->setText(QString::fromStdString(model.Title()));
    _championName->setText(QString::fromStdString(model.ChampionName()));
    _championName->setVisible(model.HasChampion());
    _logo->SetPicture(model.ChampionLogo());
    _logo->setVisible(!model.ChampionLogo().empty());
    _seriesText->setText(QString::fromStdString(model.SeriesText()));
    _userText->setText(QString::fromStdString(model.UserText()));
    _userText->setVisible(!model.UserText().empty());
    // The name decides whether an award is shown, while the button depends on the player pointer.
    // An award with a name but a null player therefore shows its text beside a disabled button.
    const bool hasMVP = !model.MVP().name.empty();
    _mvpHeading->setText(QString::fromStdString(model.MVPHeading()));
    _mvpName->setText(QString::fromStdString(
        hasMVP ? model.MVP().name + " - " + model.MVP().team : std::string("No award given")));
    _mvpFigures->setText(QString::fromStdString(model.MVPFigures()));
    _mvpFigures->setVisible(!model.MVPFigures().empty());
    _mvpButton->setEnabled(model.MVP().player != nullptr);
    const auto& games = model.GameTexts();
    // Rows are reused rather than rebuilt. With five texts, rows 0 to 4 are filled and shown and
    // rows 5 and 6 are hidden; texts past the seventh have no row.
    for (size_t k = 0; k < _gameRows.size(); ++k) {
        _gameRows[k]->setVisible(k < games.size());
        if (k < games.size()) {
            _gameRows[k]->setText(QString::fromStdString(games[k]));
        }
    }
    _gamesCard->setVisible(!games.empty());
}

void ChampionScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Champion, ChampionScreen)

}  // namespace cw::screens
