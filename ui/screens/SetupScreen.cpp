/*
 * Builds the widgets for starting a new game and keeps them in step with two models. The
 * constructor lays everything out without a game; OnContextAttached then makes SetupModel and
 * LeagueFileModel and wires the buttons, so nothing that reads them may run earlier. A press goes
 * to a model, and the model's OnChanged event brings control back to Redraw or to the league file
 * line. A team chosen elsewhere comes in through TeamSelection::OnSelectedTeam and SetDetails, and
 * OnShown resets both models.
 */
#include "ui/screens/SetupScreen.h"

#include <QFileDialog>
#include <QStyle>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>
#include "ui/TeamSelection.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

constexpr double kTeamLogoLines = 6.0;

// Blocks until the user picks a file or cancels. A cancelled dialog returns a null string, which
// the isEmpty check in PressLeagueFile catches.
QString ChooseWithDialog(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Start from a league file"),
                                        QString(),
                                        QStringLiteral("League files (*.json);;All files (*)"));
}

// Made at the first call and returned by reference, so that SetLeagueFileChooser can assign to it.
// One chooser serves every SetupScreen.
SetupScreen::LeagueFileChooser& Chooser() {
    static SetupScreen::LeagueFileChooser chooser = ChooseWithDialog;
    return chooser;
}

RichLabel* AddSummaryText(QVBoxLayout* layout, QWidget* parent, const char* name) {
    auto* label = new RichLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("role", "summary");
    layout->addWidget(label);
    return label;
}

}  // namespace

// The widgets start as children of the screen, and those of the summary move under _teamDataObject
// in the body. Their contents come later, from Redraw.
SetupScreen::SetupScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Setup, parent),
      _teamLogo(new PictureBox(this, kTeamLogoLines)),
      _teamDataObject(new QFrame(this)),
      _noTeamSelectedObject(new QFrame(this)),
      _bestPlayersRoot(new QWidget(this)),
      _teamNameText(new QLabel(this)),
      _selectTeamButton(new QPushButton(QStringLiteral("Select team"), this)),
      _randomTeamButton(new QPushButton(QStringLiteral("Random team"), this)),
      _startGameButton(new QPushButton(QStringLiteral("Start game"), this)) {
    setObjectName(QStringLiteral("setupScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Choose your team"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    // The title row also says which league the game starts from, so the body keeps its height.
    auto* titleRow = new QGridLayout();
    // Three columns of equal stretch hold the title in the middle, though the line on its left and
    // the button on its right differ in width.
    titleRow->setColumnStretch(0, 1);
    titleRow->setColumnStretch(1, 1);
    titleRow->setColumnStretch(2, 1);
    titleRow->addWidget(title, 0, 1);
    // Has to come before the next two lines: _leagueFileLine and _leagueFileButton are null until
    // it has run.
    BuildLeagueFileChoice();
    titleRow->addWidget(_leagueFileLine, 0, 0);
    titleRow->addWidget(_leagueFileButton, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(titleRow);
    auto* body = new QHBoxLayout();
    layout->addLayout(body, 1);

    // The team summary.
    _teamDataObject->setObjectName(QStringLiteral("teamDataObject"));
    _teamDataObject->setProperty("role", "card");
    auto* summary = new QVBoxLayout(_teamDataObject);
    auto* top = new QHBoxLayout();
    // Under the panel, the logo is shown and hidden together with it.
    _teamLogo->setParent(_teamDataObject);
    _teamLogo->setObjectName(QStringLiteral("setupTeamLogo"));
    top->addWidget(_teamLogo);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    _teamNameText->setParent(_teamDataObject);
    _teamNameText->setObjectName(QStringLiteral("setupTeamName"));
    _teamNameText->setProperty("role", "title");
    texts->addWidget(_teamNameText);
    _ratingText = AddSummaryText(texts, _teamDataObject, "ratingText");
    _salaryText = AddSummaryText(texts, _teamDataObject, "salaryText");
    _mediaExpectationText = AddSummaryText(texts, _teamDataObject, "mediaExpectationText");
    _draftPickOneText = AddSummaryText(texts, _teamDataObject, "draftPickOneText");
    _draftPickTwoText = AddSummaryText(texts, _teamDataObject, "draftPickTwoText");
    texts->addStretch(1);
    top->addLayout(texts, 1);
    summary->addLayout(top);
    auto* bestHeading = new QLabel(QStringLiteral("Best players"), _teamDataObject);
    bestHeading->setProperty("role", "heading");
    summary->addWidget(bestHeading);
    _bestPlayersRoot->setParent(_teamDataObject);
    _bestPlayersRoot->setObjectName(QStringLiteral("bestPlayersRoot"));
    auto* rows = new QVBoxLayout(_bestPlayersRoot);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // The rows are made once and in order, so index k of _bestPlayerRows is the k-th row from the
    // top. SetBestPlayers fills or hides them and never adds one.
    for (int k = 0; k < kBestPlayerRows; ++k) {
        auto* row = new PlayerItem(_bestPlayersRoot);
        row->setObjectName(QStringLiteral("bestPlayerRow%1").arg(k));
        rows->addWidget(row);
        _bestPlayerRows.push_back(row);
    }
    summary->addWidget(_bestPlayersRoot);
    summary->addStretch(1);
    body->addWidget(_teamDataObject, 3);

    // Before a choice.
    _noTeamSelectedObject->setObjectName(QStringLiteral("noTeamSelectedObject"));
    _noTeamSelectedObject->setProperty("role", "card");
    auto* noTeam = new QVBoxLayout(_noTeamSelectedObject);
    noTeam->addStretch(1);
    auto* noTeamTitle = new QLabel(QStringLiteral("No team selected yet"), _noTeamSelectedObject);
    noTeamTitle->setProperty("role", "title");
    noTeamTitle->setAlignment(Qt::AlignCenter);
    auto* noTeamText =
        new QLabel(QStringLiteral("Pick a team from the list of the league, or let chance decide."),
                   _noTeamSelectedObject);
    noTeamText->setAlignment(Qt::AlignCenter);
    noTeamText->setWordWrap(true);
    noTeam->addWidget(noTeamTitle);
    noTeam->addWidget(noTeamText);
    noTeam->addStretch(1);
    // Both panels have a stretch of 3, but only one is visible at a time and a hidden widget takes
    // no room. Against the controls' stretch of 1, the visible one gets about three quarters of
    // the width.
    body->addWidget(_noTeamSelectedObject, 3);

    auto* controls = new QVBoxLayout();
    _selectTeamButton->setObjectName(QStringLiteral("selectTeamButton"));
    _randomTeamButton->setObjectName(QStringLiteral("randomTeamButton"));
    _randomTeamButton->setProperty("role", "secondary");
    _startGameButton->setObjectName(QStringLiteral("startGameButton"));
    controls->addWidget(_selectTeamButton);
    controls->addWidget(_randomTeamButton);
    controls->addStretch(1);
    _rulesChoice = BuildRulesChoice();
    controls->addWidget(_rulesChoice);
    controls->addWidget(_startGameButton);
    body->addLayout(controls, 1);

    // SetDetails goes straight to _model, so no team may be announced before the context is
    // attached.
    _selectedTeam =
        TeamSelection::OnSelectedTeam.Subscribe([this](const TeamPtr& team) { SetDetails(team); });
    // The state without a team, set by hand because no model exists yet to drive Redraw.
    _teamDataObject->hide();
    ToggleButtonStatus(_startGameButton, false);
}

QWidget* SetupScreen::BuildRulesChoice() {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("rulesChoice"));
    box->setProperty("role", "card");
    auto* column = new QVBoxLayout(box);
    auto* heading = new QLabel(QStringLiteral("Rules"), box);
    heading->setProperty("role", "heading");
    column->addWidget(heading);
    // The texts come from the model once the context is attached; two choices always.
    for (int k = 0; k < 2; ++k) {
        auto* button = new QPushButton(box);
        button->setCheckable(true);
        // Exclusive among the buttons of the same parent: checking one unchecks the other, and
        // pressing the checked one leaves it checked.
        button->setAutoExclusive(true);
        auto* line = new QLabel(box);
        line->setObjectName(QStringLiteral("rulesLine%1").arg(k));
        line->setWordWrap(true);
        line->setProperty("role", "summary");
        column->addWidget(button);
        column->addWidget(line);
        // The two vectors run in parallel: button k, line k and the model's option k belong
        // together.
        _rulesButtons.push_back(button);
        _rulesLines.push_back(line);
    }
    return box;
}

// Only makes the two widgets; the constructor places them in the title row. The idle message is a
// static member of LeagueFileModel, so it can be shown before that model exists.
void SetupScreen::BuildLeagueFileChoice() {
    _leagueFileLine = new QLabel(QString::fromUtf8(LeagueFileModel::kIdleMessage), this);
    _leagueFileLine->setObjectName(QStringLiteral("leagueFileLine"));
    _leagueFileLine->setWordWrap(true);
    _leagueFileLine->setProperty("role", "summary");
    _leagueFileButton = new QPushButton(QStringLiteral("Start from a league file"), this);
    _leagueFileButton->setObjectName(QStringLiteral("leagueFileButton"));
    _leagueFileButton->setProperty("role", "secondary");
}

// An empty chooser brings the file dialog back, so Chooser() never holds an empty function, which
// would throw when called.
void SetupScreen::SetLeagueFileChooser(LeagueFileChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : LeagueFileChooser(ChooseWithDialog);
}

void SetupScreen::PressLeagueFile() {
    const QString path = Chooser()(this);
    if (path.isEmpty()) {
        return;
    }
    // Read before the league is replaced and the model reset, to be put back afterwards.
    const RuleSetKind rules = _model->ChosenRules();
    // When this returns false, the team and rules on the screen stay as they were.
    if (_leagueFile->PressStartFromFile(path.toStdString())) {
        // The teams shown so far belong to the league just replaced.
        _model->Reset();
        // Comes after Reset, so that the user's choice of rules outlives the change of league.
        _model->ChooseRules(rules);
    }
}

// Copies the model's options into the buttons and lines. It runs at every Redraw, so the checked
// button follows the model and not just the last press.
void SetupScreen::SetRulesChoice() {
    const std::vector<SetupModel::RulesOption> options = _model->RulesOptions();
    for (size_t k = 0; k < _rulesButtons.size() && k < options.size(); ++k) {
        _rulesButtons[k]->setText(QString::fromStdString(options[k].label));
        // "rulesButtonRealistic", "rulesButtonClassic": found by what they choose.
        _rulesButtons[k]->setObjectName(
            QStringLiteral("rulesButton") + QString::fromStdString(options[k].label));
        const bool chosen = options[k].kind == _model->ChosenRules();
        // setChecked doesn't emit clicked, so this can't call ChooseRules again. Qt ignores
        // unchecking the checked button of an exclusive set: if button 0 is checked and option 1
        // is chosen, the pass for k = 0 changes nothing, and checking button 1 then unchecks
        // button 0.
        _rulesButtons[k]->setChecked(chosen);
        // The chosen rules in the accent colour, the other in the quiet one.
        _rulesButtons[k]->setProperty("role", chosen ? "" : "secondary");
        // A style sheet rule that selects by property isn't applied again when the property
        // changes; unpolish and polish force it.
        _rulesButtons[k]->style()->unpolish(_rulesButtons[k]);
        _rulesButtons[k]->style()->polish(_rulesButtons[k]);
        _rulesLines[k]->setText(QString::fromStdString(options[k].description));
    }
}

// Must run once per screen: a second run would connect every button again, and one press would
// then act twice.
void SetupScreen::OnContextAttached() {
    _model = std::make_unique<SetupModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_selectTeamButton, &QPushButton::clicked, this, [this] { _model->PressSelectTeam(); });
    connect(_randomTeamButton, &QPushButton::clicked, this, [this] { _model->PressRandomTeam(); });
    connect(_startGameButton, &QPushButton::clicked, this, [this] { _model->PressStartGame(); });
    _leagueFile = std::make_unique<LeagueFileModel>(Context());
    _leagueFileChanged = _leagueFile->OnChanged.Subscribe([this] {
        _leagueFileLine->setText(QString::fromStdString(_leagueFile->Message()));
        // Set at every change, so the warning look goes as soon as the model no longer reports a
        // refusal.
        _leagueFileLine->setProperty("role", _leagueFile->Refused() ? "warning" : "summary");
        _leagueFileLine->style()->unpolish(_leagueFileLine);
        _leagueFileLine->style()->polish(_leagueFileLine);
    });
    connect(_leagueFileButton, &QPushButton::clicked, this, [this] { PressLeagueFile(); });
    for (size_t k = 0; k < _rulesButtons.size(); ++k) {
        // Captures the index, not the rule set: the options are read again at the press, and an
        // index past their end does nothing.
        connect(_rulesButtons[k], &QPushButton::clicked, this, [this, k] {
            const std::vector<SetupModel::RulesOption> options = _model->RulesOptions();
            if (k < options.size()) {
                _model->ChooseRules(options[k].kind);
            }
        });
    }
}

// Called by OnEnabledChanged once the screen is visible and has its geometry. Both models must
// exist by then.
void SetupScreen::OnShown() {
    // Every visit starts a new game's choice: the league behind the screen has just been read
    // afresh, so nothing shown before belongs to it.
    _model->Reset();
    _leagueFile->Reset();
}

// Touches no widget itself; the panel changes when the model's OnChanged leads to Redraw.
void SetupScreen::SetDetails(const TeamPtr& team) {
    _model->ShowTeam(team);
}

void SetupScreen::Redraw() {
    const SetupModel& model = *_model;
    ToggleButtonStatus(_selectTeamButton, model.CanSelectTeam());
    ToggleButtonStatus(_startGameButton, model.CanStartGame());
    // The two conditions are opposites, so exactly one panel is visible.
    _noTeamSelectedObject->setVisible(!model.HasTeam());
    _teamDataObject->setVisible(model.HasTeam());
    // Stands before the early return because the rules can be chosen without a team.
    SetRulesChoice();
    // The summary keeps its old texts here, out of sight in the hidden panel.
    if (!model.HasTeam()) {
        return;
    }
    _teamLogo->SetPicture(model.TeamLogo());
    _teamNameText->setText(QString::fromStdString(model.TeamName()));
    _ratingText->SetMarkup(model.RatingMarkup());
    _salaryText->SetMarkup(model.SalaryMarkup());
    _mediaExpectationText->SetMarkup(model.MediaExpectationMarkup());
    SetDraftPicks();
    SetBestPlayers();
}

void SetupScreen::SetDraftPicks() {
    const std::vector<std::string>& picks = _model->DraftPickMarkups();
    RichLabel* texts[] = {_draftPickOneText, _draftPickTwoText};
    // Runs over the labels, not the picks, so picks past the second are ignored. With one pick,
    // label 0 shows it, while label 1 gets an empty text and is hidden.
    for (size_t i = 0; i < std::size(texts); ++i) {
        const std::string markup = i < picks.size() ? picks[i] : std::string();
        texts[i]->SetMarkup(markup);
        texts[i]->setVisible(!markup.empty());
    }
}

void SetupScreen::SetBestPlayers() {
    const PlayerList& best = _model->BestPlayers();
    // A roster shorter than the rows leaves the rest empty.
    for (size_t k = 0; k < _bestPlayerRows.size(); ++k) {
        // With two players, rows 0 and 1 are filled and every row from index 2 on is hidden.
        if (k >= best.size()) {
            _bestPlayerRows[k]->hide();
            continue;
        }
        _bestPlayerRows[k]->SetPlayerDetails(best[k], PlayerItem::Link::None,
                                             PlayerItem::Position::Hidden);
        // The row may have been hidden for an earlier team with fewer players.
        _bestPlayerRows[k]->show();
    }
}

void SetupScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // Margins are a thirtieth of each dimension in whole pixels: a 1200 by 900 screen gets 40 at
    // the sides and 30 above and below.
    layout()->setContentsMargins(width() / 30, height() / 30, width() / 30, height() / 30);
}

// Runs during static initialisation and stops the program if the key is taken. The screen is built
// at start-up, which it needs in order to hear OnSelectedTeam while it is closed.
COURTWISE_REGISTER_SCREEN(CanvasKey::Setup, SetupScreen)

}  // namespace cw::screens
