/*
 * Shows the league's teams, the chosen team's roster and the chosen player in three cards, and
 * sends edits to a LeagueEditorModel. The constructor builds the fields, and OnContextAttached
 * creates the model and connects the controls to it. Choices in the lists and presses of the
 * buttons become model calls; the model's OnChanged event leads to Redraw, which fills the widgets
 * again from the model. Because filling them also emits their signals, Redraw raises the
 * _redrawing flag, which the list and switch handlers check before they act.
 */
#include "ui/screens/LeagueEditorScreen.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/PositionConfig.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/Team.h"
#include "ui/screens/ScreenLayout.h"
#include "persistence/CustomLeague.h"

namespace cw::screens {

namespace {

// The order matters: the constructor fills the potential box from this array, ApplyPlayer uses the
// box's index to read it back, and Redraw selects an entry by PotentialValue. Position and
// PotentialValue must agree for each entry, or applying an untouched player would change his
// potential.
constexpr Potential kPotentials[] = {Potential::Elite, Potential::WorldClass, Potential::Starter,
                                     Potential::Bench, Potential::Filler};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// "Point Guard" -> "PG", "Center" -> "C".
std::string PositionInitials(const std::string& position) {
    // A letter is taken when it is the first character or follows a space. Repeated spaces add
    // nothing, because a space is never taken itself, and an empty position gives empty initials.
    std::string initials;
    bool start = true;
    for (const char c : position) {
        if (start && c != ' ') {
            initials += c;
        }
        start = c == ' ';
    }
    return initials;
}

QFrame* Card(QWidget* parent, const char* name) {
    auto* card = new QFrame(parent);
    card->setObjectName(QLatin1String(name));
    card->setProperty("role", "card");
    return card;
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "heading");
    return label;
}

}  // namespace

// The two lists are created as children of the screen and moved into their cards later. The build
// methods fill the remaining field pointers, so both must have run before OnContextAttached
// connects them or Redraw writes to them.
LeagueEditorScreen::LeagueEditorScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::LeagueEditor, parent),
      _mode(new QCheckBox(QStringLiteral("Editor mode"), this)),
      _modeLine(new QLabel(this)),
      _problem(new QLabel(this)),
      _teams(new QListWidget(this)),
      _roster(new QListWidget(this)) {
    setObjectName(QStringLiteral("leagueEditorScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "leagueEditorTitle", QStringLiteral("League editor"));
    auto* modeRow = new QHBoxLayout();
    _mode->setObjectName(QStringLiteral("editorModeSwitch"));
    _modeLine->setObjectName(QStringLiteral("editorModeLine"));
    _modeLine->setWordWrap(true);
    _modeLine->setProperty("role", "warning");
    modeRow->addWidget(_mode);
    modeRow->addWidget(_modeLine, 1);
    layout->addLayout(modeRow);
    _problem->setObjectName(QStringLiteral("editorProblem"));
    _problem->setProperty("role", "warning");
    _problem->setWordWrap(true);
    layout->addWidget(_problem);

    auto* body = new QHBoxLayout();
    layout->addLayout(body, 1);
    auto* teamsCard = Card(this, "editorTeams");
    auto* teamsColumn = new QVBoxLayout(teamsCard);
    teamsColumn->addWidget(Heading(QStringLiteral("Teams"), teamsCard));
    _teams->setParent(teamsCard);
    _teams->setObjectName(QStringLiteral("editorTeamList"));
    teamsColumn->addWidget(_teams, 1);
    body->addWidget(teamsCard, 3);
    body->addWidget(BuildTeamCard(), 4);
    body->addWidget(BuildPlayerCard(), 6);
    // Long names are cut with an ellipsis at the right instead of making the lists scroll
    // sideways.
    for (QListWidget* list : {_teams, _roster}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
    }
}

QWidget* LeagueEditorScreen::BuildTeamCard() {
    auto* card = Card(this, "editorTeam");
    auto* column = new QVBoxLayout(card);
    column->addWidget(Heading(QStringLiteral("Team"), card));
    auto* form = new QFormLayout();
    _teamName = new QLineEdit(card);
    _teamName->setObjectName(QStringLiteral("editorTeamName"));
    _abbreviation = new QLineEdit(card);
    _abbreviation->setObjectName(QStringLiteral("editorAbbreviation"));
    // The limit holds for text set by code as well as for typing, so Redraw cannot show more than
    // four characters here either.
    _abbreviation->setMaxLength(4);
    _primary = new QLineEdit(card);
    _primary->setObjectName(QStringLiteral("editorPrimaryColour"));
    _secondary = new QLineEdit(card);
    _secondary->setObjectName(QStringLiteral("editorSecondaryColour"));
    form->addRow(QStringLiteral("Name"), _teamName);
    form->addRow(QStringLiteral("Abbreviation"), _abbreviation);
    form->addRow(QStringLiteral("Colours"), _primary);
    form->addRow(QString(), _secondary);
    column->addLayout(form);
    _swatch = new QLabel(card);
    _swatch->setObjectName(QStringLiteral("editorSwatch"));
    _swatch->setAlignment(Qt::AlignCenter);
    // Two text lines of height keep the colour sample visible while it has no text, before a team
    // has been drawn.
    _swatch->setMinimumHeight(_swatch->fontMetrics().height() * 2);
    column->addWidget(_swatch);
    _applyTeam = new QPushButton(QStringLiteral("Change team"), card);
    _applyTeam->setObjectName(QStringLiteral("editorApplyTeam"));
    column->addWidget(_applyTeam);
    column->addWidget(Heading(QStringLiteral("Roster"), card));
    _roster->setParent(card);
    _roster->setObjectName(QStringLiteral("editorRoster"));
    column->addWidget(_roster, 1);
    return card;
}

QWidget* LeagueEditorScreen::BuildPlayerCard() {
    auto* card = Card(this, "editorPlayer");
    auto* column = new QVBoxLayout(card);
    column->addWidget(Heading(QStringLiteral("Player"), card));
    auto* form = new QGridLayout();
    _firstName = new QLineEdit(card);
    _firstName->setObjectName(QStringLiteral("editorFirstName"));
    _lastName = new QLineEdit(card);
    _lastName->setObjectName(QStringLiteral("editorLastName"));
    _age = new QSpinBox(card);
    _age->setObjectName(QStringLiteral("editorAge"));
    // A spin box clamps what it is given, so both typed ages and those set by Redraw stay within
    // the limits for league files.
    _age->setRange(league_file::kYoungestAge, league_file::kOldestAge);
    _position = new QComboBox(card);
    _position->setObjectName(QStringLiteral("editorPosition"));
    _potential = new QComboBox(card);
    _potential->setObjectName(QStringLiteral("editorPotential"));
    for (const Potential potential : kPotentials) {
        // The name is passed with its length, so it does not need a terminating zero.
        _potential->addItem(QString::fromUtf8(PotentialName(potential).data(),
                                              static_cast<int>(PotentialName(potential).size())));
    }
    form->addWidget(new QLabel(QStringLiteral("Name"), card), 0, 0);
    form->addWidget(_firstName, 0, 1);
    form->addWidget(_lastName, 0, 2);
    form->addWidget(new QLabel(QStringLiteral("Age"), card), 1, 0);
    form->addWidget(_age, 1, 1);
    form->addWidget(_position, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Potential"), card), 2, 0);
    form->addWidget(_potential, 2, 1);
    _rating = new QLabel(card);
    _rating->setObjectName(QStringLiteral("editorRating"));
    form->addWidget(_rating, 2, 2);
    column->addLayout(form);
    auto* skills = new QGridLayout();
    skills->setVerticalSpacing(2);
    // Box k belongs to the skill whose enum value is k, and ApplyPlayer and Redraw index both
    // vectors by that value. Skills must be numbered from 0 without gaps for this to hold.
    for (int k = 0; k < kBasketballSkillCount; ++k) {
        const std::string_view name = SkillName(static_cast<Skill>(k));
        QString label = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
        label.replace(QLatin1Char('_'), QLatin1Char(' '));
        auto* text = new QLabel(label, card);
        auto* box = new QSpinBox(card);
        box->setObjectName(QStringLiteral("editorSkill%1").arg(k));
        box->setRange(kLowestRating, kHighestRating);
        // Two skills share a grid row, each taking a name column and a value column. Skill 5 lands
        // in row 5 / 2 = 2, with its name in column 2 and its box in column 3.
        skills->addWidget(text, k / 2, (k % 2) * 2);
        skills->addWidget(box, k / 2, (k % 2) * 2 + 1);
        _skillNames.push_back(text);
        _skills.push_back(box);
    }
    column->addLayout(skills);
    _applyPlayer = new QPushButton(QStringLiteral("Change player"), card);
    _applyPlayer->setObjectName(QStringLiteral("editorApplyPlayer"));
    column->addWidget(_applyPlayer);
    auto* moveRow = new QHBoxLayout();
    _moveTo = new QComboBox(card);
    _moveTo->setObjectName(QStringLiteral("editorMoveTo"));
    _move = new QPushButton(QStringLiteral("Move to team"), card);
    _move->setObjectName(QStringLiteral("editorMove"));
    _move->setProperty("role", "secondary");
    moveRow->addWidget(_moveTo, 1);
    moveRow->addWidget(_move);
    column->addLayout(moveRow);
    column->addStretch(1);
    return card;
}

// The model is created first, since the handlers below use it without a null check. They are
// connected once, here, and not at each showing.
void LeagueEditorScreen::OnContextAttached() {
    _model = std::make_unique<LeagueEditorModel>(Context());
    _changed = _model->OnChanged.Subscribe([this] { Redraw(); });
    // Redraw sets the switch too, which emits toggled when the state differs. The flag keeps that
    // from returning to the model as a user's choice.
    connect(_mode, &QCheckBox::toggled, this, [this](bool on) {
        if (!_redrawing) {
            _model->SetEditorMode(on);
        }
    });
    connect(_teams, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, for instance after it is cleared. A
        // valid row is an index into Teams(), which works because Redraw adds the items in that
        // same order.
        if (!_redrawing && row >= 0 && row < static_cast<int>(_model->Teams().size())) {
            _model->ChooseTeam(_model->Teams()[static_cast<size_t>(row)]->GetTeamID());
        }
    });
    connect(_roster, &QListWidget::currentRowChanged, this, [this](int row) {
        // The roster is asked for again at each change, so the row matches the right player only
        // while Roster() keeps the order in which Redraw listed it.
        const PlayerList roster = _model->Roster();
        if (!_redrawing && row >= 0 && row < static_cast<int>(roster.size())) {
            _model->ChoosePlayer(roster[static_cast<size_t>(row)]->GetPlayerID());
        }
    });
    connect(_applyTeam, &QPushButton::clicked, this, [this] { ApplyTeam(); });
    connect(_applyPlayer, &QPushButton::clicked, this, [this] { ApplyPlayer(); });
    connect(_move, &QPushButton::clicked, this, [this] {
        // The index is -1 while no destination is listed, and then nothing moves. Otherwise the
        // item's data holds the team's ID, stored there by Redraw.
        const int index = _moveTo->currentIndex();
        if (index >= 0) {
            _model->MovePlayer(_moveTo->itemData(index).toInt());
        }
    });
}

// Refreshes the model at each showing; the widgets are filled when OnChanged brings Redraw.
void LeagueEditorScreen::OnShown() {
    _model->Refresh();
}

// All four texts go to the model as typed, changed or not. Nothing is checked here; a complaint
// from the model appears through Problem() at the next Redraw.
void LeagueEditorScreen::ApplyTeam() {
    _model->ChangeTeam(_teamName->text().toStdString(), _abbreviation->text().toStdString(),
                       _primary->text().toStdString(), _secondary->text().toStdString());
}

void LeagueEditorScreen::ApplyPlayer() {
    const PlayerPtr player = _model->ChosenPlayer();
    if (!player) {
        return;
    }
    // The skills first, so that the rating shown after the change is the new one.
    const std::vector<PlayerSkill> skills = player->GetSkills();
    // Only a skill whose box differs from the player's rating is sent: with a rating of 70, a box
    // at 70 is skipped and one at 75 calls ChangeSkill with 75. The index test comes first because
    // it guards the access to the box. A refused change ends the method, so the name, age,
    // position and potential are then not sent.
    for (size_t k = 0; k < skills.size(); ++k) {
        const auto index = static_cast<size_t>(skills[k].GetSkill());
        if (index < _skills.size() && _skills[index]->value() != skills[k].GetRatingForSkill() &&
            !_model->ChangeSkill(skills[k].GetSkill(), _skills[index]->value())) {
            return;
        }
    }
    // A box without a selection reports -1, which becomes 0, the first potential. The remainder
    // below keeps the index inside the array and leaves 0 to 4 as they are.
    const int potential = std::max(0, _potential->currentIndex());
    _model->ChangePlayer(_firstName->text().toStdString(), _lastName->text().toStdString(),
                         _age->value(), _position->currentText().toStdString(),
                         kPotentials[static_cast<size_t>(potential) % std::size(kPotentials)]);
}

// Rebuilds both lists and refills the fields from the model, so text typed but not applied is
// replaced whenever a team and a player are chosen.
void LeagueEditorScreen::Redraw() {
    // Stays set until the last line. A return added in between would leave the flag up, and the
    // lists and the switch would then ignore the user.
    _redrawing = true;
    const LeagueEditorModel& model = *_model;
    const bool on = model.EditorMode();
    _mode->setChecked(on);
    _modeLine->setText(Text(model.ModeText()));
    _problem->setText(Text(model.Problem()));
    _problem->setVisible(!model.Problem().empty());

    _teams->clear();
    const TeamPtr chosen = model.ChosenTeam();
    for (size_t i = 0; i < model.Teams().size(); ++i) {
        const Team& team = *model.Teams()[i];
        _teams->addItem(Text(team.GetTeamAbbreviation() + "  " + team.GetTeamName()));
        // The rows are new after the clear, so the selection has to be set again. It is found by
        // comparing pointers, not names, and two teams with the same name are not confused.
        if (model.Teams()[i] == chosen) {
            _teams->setCurrentRow(static_cast<int>(i));
        }
    }
    // The lists and the mode switch are absent here on purpose of use: with the mode off, teams
    // and players can still be browsed but not edited.
    for (QWidget* field : std::initializer_list<QWidget*>{
             _teamName, _abbreviation, _primary, _secondary, _applyTeam, _firstName, _lastName,
             _age, _position, _potential, _applyPlayer, _moveTo, _move}) {
        field->setEnabled(on);
    }
    for (QSpinBox* box : _skills) {
        box->setEnabled(on);
    }
    // Without a chosen team this block is skipped, and the fields keep what they last showed.
    if (chosen) {
        _teamName->setText(Text(chosen->GetTeamName()));
        _abbreviation->setText(Text(chosen->GetTeamAbbreviation()));
        // An empty colour is replaced for display, and the team itself is not touched here. The
        // replacement does stand in the field, though, so pressing the change button sends it to
        // the model.
        const std::string primary =
            chosen->GetPrimaryColour().empty() ? "#2F4F6F" : chosen->GetPrimaryColour();
        const std::string secondary =
            chosen->GetSecondaryColour().empty() ? "#F0F0F0" : chosen->GetSecondaryColour();
        _primary->setText(Text(primary));
        _secondary->setText(Text(secondary));
        _swatch->setText(Text(chosen->GetTeamAbbreviation()));
        // The primary colour fills the background and the secondary one draws the abbreviation.
        // With both replacements the sheet reads "background: #2F4F6F; color: #F0F0F0;
        // font-weight: bold;".
        _swatch->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold;")
                                   .arg(Text(primary), Text(secondary)));
    }
    _roster->clear();
    const PlayerList roster = model.Roster();
    const PlayerPtr player = model.ChosenPlayer();
    for (size_t i = 0; i < roster.size(); ++i) {
        // A Point Guard rated 82 is listed as "82  PG  " followed by his full name.
        _roster->addItem(Text(std::to_string(roster[i]->GetRating()) + "  " +
                              PositionInitials(roster[i]->GetPosition()) + "  " +
                              roster[i]->GetFullName()));
        if (roster[i] == player) {
            _roster->setCurrentRow(static_cast<int>(i));
        }
    }
    if (player) {
        _firstName->setText(Text(player->GetFirstName()));
        _lastName->setText(Text(player->GetLastName()));
        _age->setValue(player->GetAge());
        // The positions come from the current configuration and are listed anew each time. They
        // must be in the box before the player's own is selected, since only a listed text can be
        // chosen.
        _position->clear();
        for (const Position& position :
             Context().Configuration().GetCurrentConfig().PositionConfig.GetPositions()) {
            _position->addItem(Text(position.GetPositionName()));
        }
        _position->setCurrentText(Text(player->GetPosition()));
        _potential->setCurrentIndex(PotentialValue(player->GetPotential()));
        _rating->setText(QStringLiteral("Rating %1 OVR").arg(player->GetRating()));
        // All boxes and names are hidden first, and the loop over the player's skills brings back
        // just the ones he has. Boxes left hidden keep an earlier value, which ApplyPlayer does
        // not read because it too goes through the player's own skills.
        for (QSpinBox* box : _skills) {
            box->setVisible(false);
        }
        for (QLabel* name : _skillNames) {
            name->setVisible(false);
        }
        for (const PlayerSkill& skill : player->GetSkills()) {
            const auto index = static_cast<size_t>(skill.GetSkill());
            if (index < _skills.size()) {
                _skills[index]->setValue(skill.GetRatingForSkill());
                _skills[index]->setVisible(true);
                _skillNames[index]->setVisible(true);
            }
        }
        // The chosen team is left out, so a player cannot be sent to the team he is listed under.
        // Each item carries its team ID for the move button's handler.
        _moveTo->clear();
        for (const TeamPtr& team : model.Teams()) {
            if (team != chosen) {
                _moveTo->addItem(Text(team->GetTeamName()), team->GetTeamID());
            }
        }
    }
    // Every field shows its text from the start, not from where a typed cursor would be.
    for (QLineEdit* field : {_teamName, _abbreviation, _primary, _secondary, _firstName, _lastName}) {
        field->setCursorPosition(0);
    }
    _redrawing = false;
}

// Margins are applied again after each change of size, once the base class has handled the event.
void LeagueEditorScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::LeagueEditor, LeagueEditorScreen)

}  // namespace cw::screens
