/*
 * The player screen: a header of facts, four tabs (skills, stats, items, career) and a footer of
 * actions. The constructor builds the widgets, OnContextAttached then creates the models and
 * connects the footer buttons that need them, and SetDetails hands a player to the model. Drawing
 * goes one way: the model's change event calls Redraw, which copies the model's texts and controls
 * into the existing widgets. Presses go the other way, to the model's Press methods, apart from
 * tab changes and the comparison, which the screen handles itself. Many value labels are found
 * again by object name, so the names used in building and in drawing must match.
 */
#include "ui/screens/PlayerScreen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "economy/GameItem.h"
#include "ui/Navigation.h"
#include "ui/StoryTable.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/SkillBar.h"
#include "ui/screens/StatObject.h"

namespace cw::screens {

namespace {

// The colours of the rating change, as authored with the screen.
constexpr const char* kPositiveChangeColor = "#6FD08C";
constexpr const char* kNegativeChanceColor = "#FF5A5A";

// The number of columns enters both the placing of the bars and the row that takes the spare
// height in MakeSkillsPage.
constexpr int kSkillColumns = 2;
// Minutes, points, assists, rebounds.
constexpr int kBoxScoreValues = 4;
// Rows are made on demand, never more than this in one go.
constexpr size_t kMostRowsMadeAtOnce = 999;

QFrame* MakeCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    return card;
}

QLabel* MakeCaption(QWidget* parent, const QString& text) {
    auto* caption = new QLabel(text, parent);
    caption->setProperty("role", "subtitle");
    return caption;
}

// The scroll area takes ownership of the content. Its content is resized with the viewport and
// there is no horizontal bar, so rows must fit the width they are given.
QWidget* Scrolling(QWidget* parent, QWidget* content) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// Draws one model control on its button. The tooltip explains a disabled button and is cleared
// again once the button is enabled, since the same button is redrawn for other players.
void ShowControl(QPushButton* button, const PlayerScreenModel::Control& control) {
    button->setText(QString::fromStdString(control.text));
    button->setVisible(control.shown);
    ToggleButtonStatus(button, control.enabled);
    button->setToolTip(control.enabled ? QString()
                                       : QStringLiteral("This screen is not in the game yet"));
}

}  // namespace

PlayerItemSlot::PlayerItemSlot(QWidget* parent)
    : QFrame(parent),
      _picture(new PictureBox(this, 3.0)),
      _nameText(new QLabel(this)),
      _detailsText(new RichLabel(this)),
      _gamesText(new RichLabel(this)),
      _addButton(new QPushButton(this)) {
    setProperty("role", "card");
    _nameText->setObjectName(QStringLiteral("slotNameText"));
    _nameText->setProperty("role", "heading");
    _detailsText->setObjectName(QStringLiteral("slotDetailsText"));
    _detailsText->setWordWrap(true);
    _gamesText->setObjectName(QStringLiteral("slotGamesText"));
    _addButton->setObjectName(QStringLiteral("slotAddButton"));
    _addButton->setProperty("role", "secondary");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(_picture);
    auto* texts = new QVBoxLayout();
    texts->addWidget(_addButton);
    texts->addWidget(_nameText);
    texts->addWidget(_detailsText);
    texts->addWidget(_gamesText);
    texts->addStretch(1);
    layout->addLayout(texts, 1);
}

// Called again for each redraw, so both cases set the visibility and the texts in full; a slot
// that was filled before must not keep its picture or details when it turns empty.
void PlayerItemSlot::SetSlot(const PlayerScreenModel::ItemSlot& slot) {
    const bool filled = slot.item != nullptr;
    _picture->setVisible(filled);
    if (filled) {
        _picture->SetPicture(slot.item->GetItemImage());
    }
    // An empty slot says so under its add control.
    _nameText->setText(filled ? QString::fromStdString(slot.name)
                              : QStringLiteral("Nothing worn"));
    _nameText->setProperty("role", filled ? "heading" : "subtitle");
    // Qt does not apply style sheet rules again when a dynamic property changes; unpolish and
    // polish make the new role visible.
    _nameText->style()->unpolish(_nameText);
    _nameText->style()->polish(_nameText);
    _detailsText->SetMarkup(slot.details);
    _detailsText->setVisible(filled);
    _gamesText->SetMarkup(slot.gamesRemaining);
    _gamesText->setVisible(filled);
    // The control is drawn for filled and empty slots alike; whether it shows and what it says
    // comes from the model.
    ShowControl(_addButton, slot.add);
}

// Builds the widgets without any model, so nothing here may read player data; the texts stay empty
// until the first Redraw.
PlayerScreen::PlayerScreen(QWidget* parent) : ScreenCanvas(CanvasKey::Player, parent) {
    setObjectName(QStringLiteral("playerScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    _playerName = AddScreenTitle(layout, this, "playerName", QString());
    layout->addWidget(MakeHeader());

    auto* tabRow = new QHBoxLayout();
    tabRow->setSpacing(0);
    // The index of a title is also the value of its Tab and the index of its page. Titles, names,
    // the enum and the order of the addWidget calls on _pages must therefore change together.
    const QString titles[] = {QStringLiteral("Skills"), QStringLiteral("Stats"),
                              QStringLiteral("Items"), QStringLiteral("Career")};
    const char* names[] = {"skillsTabTitle", "statsTabTitle", "itemsTabTitle", "careerTabTitle"};
    for (int i = 0; i < 4; ++i) {
        auto* tab = new QPushButton(titles[i], this);
        tab->setObjectName(QLatin1String(names[i]));
        tab->setProperty("role", "tab");
        tab->setCheckable(true);
        // A click toggles a checkable button before this runs, so pressing the open tab would
        // uncheck it; ShowTab sets the checks of all four again.
        connect(tab, &QPushButton::clicked, this, [this, i] { ShowTab(static_cast<Tab>(i)); });
        tabRow->addWidget(tab, 1);
        _tabs.push_back(tab);
    }
    // Kept apart because Redraw hides this title when the model shows no items for the player.
    _itemsTabTitle = _tabs[static_cast<size_t>(Tab::Items)];
    layout->addLayout(tabRow);

    _pages = new QStackedWidget(this);
    _pages->addWidget(MakeSkillsPage());
    _pages->addWidget(MakeStatsPage());
    _pages->addWidget(MakeItemsPage());
    _careerView = new PlayerCareerView(_pages);
    _pages->addWidget(_careerView);
    layout->addWidget(_pages, 1);

    auto* footer = new QHBoxLayout();
    _addToTradingBlock = new QPushButton(this);
    _addToTradingBlock->setObjectName(QStringLiteral("addToTradingBlock"));
    _addToTradingBlock->setProperty("role", "secondary");
    _addToTradeButton = new QPushButton(this);
    _addToTradeButton->setObjectName(QStringLiteral("addToTradeButton"));
    _extendContractButton = new QPushButton(this);
    _extendContractButton->setObjectName(QStringLiteral("extendContractButton"));
    // Side by side with another player of the league.
    auto* compare = new QPushButton(QStringLiteral("Compare"), this);
    compare->setObjectName(QStringLiteral("compareButton"));
    compare->setProperty("role", "secondary");
    connect(compare, &QPushButton::clicked, this, [this] {
        // This button is connected here, before OnContextAttached creates the model, so both the
        // model and its player have to be checked at the press.
        if (_model && _model->GetPlayer()) {
            // The second half of the pair is null: the comparison opens with this player on one
            // side and nobody chosen on the other.
            Context().Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Compare,
                                             PlayerPair{_model->GetPlayer(), nullptr});
        }
    });
    footer->addStretch(1);
    for (QPushButton* button : {_addToTradingBlock, _addToTradeButton, _extendContractButton}) {
        footer->addWidget(button, 2);
    }
    footer->addWidget(compare, 1);
    footer->addStretch(1);
    layout->addLayout(footer);
    // Comes last because ShowTab needs the pages and the tab buttons to exist; it also gives the
    // first tab its check.
    ShowTab(Tab::Skills);
}

// The object name is more than a label for styling: Label() finds the widget by it later. A null
// role leaves the property unset.
QLabel* PlayerScreen::MakeValue(QWidget* parent, const char* objectName, const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    if (role != nullptr) {
        label->setProperty("role", role);
    }
    return label;
}

QWidget* PlayerScreen::MakeHeader() {
    auto* card = MakeCard(this);
    auto* row = new QHBoxLayout(card);
    row->setSpacing(16);
    _playerPortrait = new PictureBox(card, 4.5);
    _playerPortrait->setObjectName(QStringLiteral("playerPortrait"));
    row->addWidget(_playerPortrait);

    // Stacks a caption over its value and adds the pair as one column of the header; each column
    // starts with an equal stretch of 1.
    const auto addFact = [&](const QString& caption, QWidget* value) {
        auto* fact = new QVBoxLayout();
        fact->addWidget(MakeCaption(card, caption));
        fact->addWidget(value);
        fact->addStretch(1);
        row->addLayout(fact, 1);
    };
    addFact(QStringLiteral("Age"), MakeValue(card, "age", "heading"));
    addFact(QStringLiteral("Height"), MakeValue(card, "height", "heading"));
    addFact(QStringLiteral("Position"), MakeValue(card, "position", "heading"));
    addFact(QStringLiteral("Status"), MakeValue(card, "status", "heading"));
    _contract = new RichLabel(card);
    _contract->setObjectName(QStringLiteral("contract"));
    addFact(QStringLiteral("Contract"), _contract);

    auto* team = new QHBoxLayout();
    _teamLogo = new PictureBox(card, 2.5);
    _teamLogo->setObjectName(QStringLiteral("teamLogo"));
    team->addWidget(_teamLogo);
    team->addWidget(MakeValue(card, "team", "heading"), 1);
    // addFact takes a single widget, so the logo and the name of the team are wrapped in one.
    auto* teamHolder = new QWidget(card);
    teamHolder->setLayout(team);
    team->setContentsMargins(0, 0, 0, 0);
    addFact(QStringLiteral("Team"), teamHolder);
    // The team name is the longest fact; it gets the room the others leave.
    row->setStretch(row->count() - 1, 3);

    auto* rating = new QVBoxLayout();
    rating->addWidget(MakeCaption(card, QStringLiteral("Rating")), 0, Qt::AlignRight);
    auto* ratingRow = new QHBoxLayout();
    ratingRow->addStretch(1);
    ratingRow->addWidget(MakeValue(card, "rating", "display"));
    _ratingDifferenceText = MakeValue(card, "ratingDifferenceText", "title");
    ratingRow->addWidget(_ratingDifferenceText);
    rating->addLayout(ratingRow);
    rating->addStretch(1);
    row->addLayout(rating);
    return card;
}

QWidget* PlayerScreen::MakeSkillsPage() {
    auto* card = MakeCard(this);
    auto* grid = new QGridLayout(card);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    for (int k = 0; k < PlayerScreenModel::kSkillBars; ++k) {
        auto* bar = new SkillBar(card);
        bar->setObjectName(QStringLiteral("skillBar%1").arg(k));
        // Fills the grid row by row: bar 5 goes to row 2, column 1.
        grid->addWidget(bar, k / kSkillColumns, k % kSkillColumns);
        _skillBars.push_back(bar);
    }
    // Gives the spare height to the first row below the bars. Adding one rounds up for two
    // columns: 7 bars would use rows 0 to 3, and 8 / 2 = 4 is the next. Another column count would
    // need a different rounding.
    grid->setRowStretch((PlayerScreenModel::kSkillBars + 1) / kSkillColumns, 1);
    return card;
}

QWidget* PlayerScreen::MakeStatsPage() {
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);

    auto* means = MakeCard(page);
    auto* grid = new QGridLayout(means);
    const QString captions[] = {QStringLiteral("MIN"), QStringLiteral("PTS"),
                                QStringLiteral("AST"), QStringLiteral("REB")};
    for (int c = 0; c < 4; ++c) {
        auto* caption = MakeCaption(means, captions[c]);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, 0, c + 1);
    }
    // These names are the keys Redraw uses to fill the eight averages; a name changed here must be
    // changed there too.
    const struct {
        const char* caption;
        const char* names[4];
    } lines[] = {
        {"Career", {"careerMinutes", "careerPoints", "careerAssists", "careerRebounds"}},
        {"This season", {"seasonMinutes", "seasonPoints", "seasonAssists", "seasonRebounds"}},
    };
    // Row 0 holds the captions and column 0 the line headings, so the values are shifted by one
    // both ways.
    for (int r = 0; r < 2; ++r) {
        auto* caption = new QLabel(QLatin1String(lines[r].caption), means);
        caption->setProperty("role", "heading");
        grid->addWidget(caption, r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            QLabel* value = MakeValue(means, lines[r].names[c], "rating");
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, r + 1, c + 1);
        }
    }
    grid->setRowStretch(3, 1);
    columns->addWidget(means, 2);
    // The pairing titles are long; the box scores take the larger share.

    auto* box = MakeCard(page);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(2);
    boxLayout->addWidget(CreateStatCaptionRow(box, QStringLiteral("This season's games"),
                                              {captions[0], captions[1], captions[2], captions[3]}));
    // Created without a parent because the scroll area adopts it at the end of this method.
    _statObjectRoot = new QWidget();
    _statObjectRoot->setObjectName(QStringLiteral("statObjectRoot"));
    _statObjectRoot->setProperty("role", "box");
    auto* rows = new QVBoxLayout(_statObjectRoot);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    _noMatchesText = MakeCaption(_statObjectRoot, QStringLiteral("No games played this season"));
    _noMatchesText->setObjectName(QStringLiteral("noMatchesText"));
    rows->addWidget(_noMatchesText);
    // This stretch must stay the last item of the layout: DrawBoxScores inserts its rows right
    // before it, which keeps them packed at the top.
    rows->addStretch(1);
    boxLayout->addWidget(Scrolling(box, _statObjectRoot), 1);
    columns->addWidget(box, 4);
    return page;
}

QWidget* PlayerScreen::MakeItemsPage() {
    _itemsScreen = new QWidget(this);
    _itemsScreen->setObjectName(QStringLiteral("itemsScreen"));
    auto* grid = new QGridLayout(_itemsScreen);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    // Four slots in two rows of two: slot 3 lands in row 1, column 1. The same k is the position
    // in the model's list of slots, for the press as well as for the drawing in Redraw.
    for (int k = 0; k < 4; ++k) {
        auto* slot = new PlayerItemSlot(_itemsScreen);
        slot->setObjectName(QStringLiteral("itemSlot%1").arg(k));
        connect(slot->AddButton(), &QPushButton::clicked, this,
                [this, k] { _model->PressItemSlot(static_cast<size_t>(k)); });
        grid->addWidget(slot, k / 2, k % 2);
        _itemSlots.push_back(slot);
    }
    return _itemsScreen;
}

// Creates both models before subscribing, since Redraw uses the two of them. The presses below
// reach into _model and are therefore connected here and not in the constructor. The method is
// meant to run once: a second run would connect the buttons again and each press would act twice.
void PlayerScreen::OnContextAttached() {
    _model = std::make_unique<PlayerScreenModel>(Context());
    _careerModel = std::make_unique<PlayerCareerModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    connect(_addToTradingBlock, &QPushButton::clicked, this, [this] { _model->PressTradingBlock(); });
    connect(_addToTradeButton, &QPushButton::clicked, this, [this] { _model->PressAddToTrade(); });
    connect(_extendContractButton, &QPushButton::clicked, this, [this] { _model->PressContract(); });
}

// Draws nothing itself; the screen follows when the model raises its change event. A player given
// before the context is attached is dropped, as there is no model to keep him.
void PlayerScreen::SetDetails(const PlayerPtr& player) {
    if (_model != nullptr) {
        _model->SetPlayer(player);
    }
}

// Moves the page and the checks of the tab buttons together; switching pages directly would leave
// the wrong title marked.
void PlayerScreen::ShowTab(Tab tab) {
    const int index = static_cast<int>(tab);
    _pages->setCurrentIndex(index);
    for (size_t i = 0; i < _tabs.size(); ++i) {
        _tabs[i]->setChecked(static_cast<int>(i) == index);
    }
}

// The stacked widget is the one record of the open tab, so there is no second field to keep in
// step.
PlayerScreen::Tab PlayerScreen::CurrentTab() const {
    return static_cast<Tab>(_pages->currentIndex());
}

// Searches the whole widget tree below the screen and gives null for an unknown name. Redraw uses
// the result unchecked, so each name it asks for must have been created by MakeHeader or
// MakeStatsPage.
QLabel* PlayerScreen::Label(const char* objectName) const {
    return findChild<QLabel*>(QLatin1String(objectName));
}

// Copies the complete state of the model on every change, without tracking what changed. It needs
// both models, and leaves the open tab alone unless that tab is hidden.
void PlayerScreen::Redraw() {
    const PlayerScreenModel& m = *_model;
    // The career model follows the player of the main model, and has to be set before the career
    // view reads it.
    _careerModel->SetPlayer(m.GetPlayer());
    _careerView->Show(*_careerModel);
    _playerPortrait->SetPicture(m.PortraitPath());
    _playerName->setText(QString::fromStdString(m.NameText()));
    Label("age")->setText(QString::fromStdString(m.AgeText()));
    Label("rating")->setText(QString::fromStdString(m.RatingText()));
    _ratingDifferenceText->setText(QString::fromStdString(m.RatingDifferenceText()));
    _ratingDifferenceText->setVisible(m.GetRatingChange() != PlayerScreenModel::RatingChange::None);
    // The colour knows two cases, positive or not; with no change at all the label is hidden, so
    // its colour does not matter.
    _ratingDifferenceText->setStyleSheet(
        QStringLiteral("color: %1;").arg(QLatin1String(
            m.GetRatingChange() == PlayerScreenModel::RatingChange::Positive ? kPositiveChangeColor
                                                                              : kNegativeChanceColor)));
    Label("height")->setText(QString::fromStdString(m.HeightText()));
    Label("team")->setText(QString::fromStdString(m.TeamName()));
    _teamLogo->SetPicture(m.TeamLogoPath());
    _contract->SetMarkup(m.ContractText());
    Label("position")->setText(QString::fromStdString(m.PositionText()));
    QLabel* status = Label("status");
    status->setText(QString::fromStdString(m.StatusText()));
    status->setWordWrap(true);
    status->setProperty("role", m.IsInjured() ? "injury" : "heading");
    // The role switches between injury and heading, and the style has to be applied again for the
    // label to take the new look.
    status->style()->unpolish(status);
    status->style()->polish(status);
    // Holds the addresses of the model's own strings, not copies, so the list is good for this one
    // pass and must not be kept.
    const std::pair<const char*, const std::string*> means[] = {
        {"careerMinutes", &m.CareerMinutes()}, {"careerPoints", &m.CareerPoints()},
        {"careerAssists", &m.CareerAssists()}, {"careerRebounds", &m.CareerRebounds()},
        {"seasonMinutes", &m.SeasonMinutes()}, {"seasonPoints", &m.SeasonPoints()},
        {"seasonAssists", &m.SeasonAssists()}, {"seasonRebounds", &m.SeasonRebounds()}};
    for (const auto& [name, text] : means) {
        Label(name)->setText(QString::fromStdString(*text));
    }
    // Stops at the shorter of the two lists, so neither the widgets nor the model's bars are read
    // past their end; the item slots below follow the same rule.
    for (size_t k = 0; k < _skillBars.size() && k < m.SkillBars().size(); ++k) {
        _skillBars[k]->SetSkillBar(m.SkillBars()[k]);
    }
    DrawBoxScores();
    for (size_t k = 0; k < _itemSlots.size() && k < m.ItemSlots().size(); ++k) {
        _itemSlots[k]->SetSlot(m.ItemSlots()[k]);
    }
    _itemsTabTitle->setVisible(m.ItemsTabShown());
    // Hiding the title does not leave the page: without this a player with no items tab would
    // still show the items page, with no visible tab marked as open.
    if (!m.ItemsTabShown() && CurrentTab() == Tab::Items) {
        ShowTab(Tab::Skills);
    }
    DrawButtons();
}

// Keeps a pool of rows that grows and is never shrunk: rows are made when records outnumber them,
// refilled on each draw and hidden when left over.
void PlayerScreen::DrawBoxScores() {
    const auto& records = _model->BoxScores();
    auto* layout = static_cast<QVBoxLayout*>(_statObjectRoot->layout());
    // Caps how many rows one call adds. From an empty pool 82 records give 82 rows, while 1200
    // give 999 now and the rest on the next draw. With fewer records than rows nothing is made.
    const size_t wanted = std::min(records.size(), _boxRows.size() + kMostRowsMadeAtOnce);
    while (_boxRows.size() < wanted) {
        auto* row = new StatObject(_statObjectRoot, kBoxScoreValues);
        row->setObjectName(QStringLiteral("boxScoreRow%1").arg(_boxRows.size()));
        // The layout starts with the no-games text and the stretch, so the first row goes in at
        // index 1 and the next at 2: before the stretch, in record order.
        layout->insertWidget(layout->count() - 1, row);
        _boxRows.push_back(row);
    }
    for (size_t k = 0; k < _boxRows.size(); ++k) {
        // Going from 82 games to 10 hides rows 10 to 81; they stay in the pool for a player with
        // more games.
        if (k >= records.size()) {
            _boxRows[k]->hide();
            continue;
        }
        _boxRows[k]->SetDetails(StatObjectWrapper(records[k].title, records[k].stats));
        _boxRows[k]->show();
    }
    _noMatchesText->setVisible(records.empty());
}

// Shares ShowControl with the item slots, so text, visibility and enabled state of the three
// model-driven footer buttons follow one rule. Compare is not among them and stays as built.
void PlayerScreen::DrawButtons() {
    ShowControl(_addToTradingBlock, _model->TradingBlockControl());
    ShowControl(_addToTradeButton, _model->AddToTradeControl());
    ShowControl(_extendContractButton, _model->ContractControl());
}

// The base class handles the new size first, then the margins are set anew, so they follow each
// resize.
void PlayerScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

// Ties this class to CanvasKey::Player, the key PlayerItem navigates to when a linked row is
// pressed.
COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::Player, PlayerScreen)

}  // namespace cw::screens
