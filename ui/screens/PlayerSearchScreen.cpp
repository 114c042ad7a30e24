/*
 * Shows the player search form and its result table, and keeps both in step with a
 * PlayerSearchModel that holds the filters, the sort and the results. The constructor only builds
 * widgets; the model is made in OnContextAttached, so the context has to be attached before an
 * input is used. Edits and presses go to the model, and its OnChanged event leads to Redraw, which
 * copies the state back into the widgets. The _filling flag breaks the circle that this would
 * otherwise form through the selectors.
 */
#include "ui/screens/PlayerSearchScreen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "ui/Navigation.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/StoryWidgets.h"

namespace cw::screens {

namespace {

using Filter = PlayerSearchModel::Filter;

// Entry i names the selector whose index is cast to Filter, so the order here has to follow the
// enum's values, and there must be an entry for each selector.
constexpr const char* kSelectorNames[] = {"position",   "overallMinimum", "overallMaximum",
                                          "ageMinimum", "ageMaximum",     "statSelected1",
                                          "statSelected2"};

QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "subtitle");
    return label;
}

}  // namespace

PlayerSearchScreen::PlayerSearchScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::PlayerSearch, parent) {
    setObjectName(QStringLiteral("playerSearchScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    AddScreenTitle(layout, this, "playerSearchTitle", QStringLiteral("Player search"));
    layout->addWidget(MakeFilters());

    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setSpacing(4);
    auto* tools = new QHBoxLayout();
    _compareButton = new QPushButton(QStringLiteral("Compare two"), card);
    _compareButton->setObjectName(QStringLiteral("compareTwoButton"));
    _compareButton->setProperty("role", "secondary");
    tools->addWidget(_compareButton);
    // The prompt takes the spare width of the row, which pushes the "No players found" text to the
    // right edge.
    _comparePrompt = new QLabel(card);
    _comparePrompt->setObjectName(QStringLiteral("comparePrompt"));
    _comparePrompt->setProperty("role", "heading");
    tools->addWidget(_comparePrompt, 1);
    _noPlayersFoundText = new QLabel(QStringLiteral("No players found"), card);
    _noPlayersFoundText->setObjectName(QStringLiteral("noPlayersFoundText"));
    _noPlayersFoundText->setProperty("role", "heading");
    tools->addWidget(_noPlayersFoundText);
    cardLayout->addLayout(tools);
    _resultTable = new StoryTableView(card, "resultTable");
    cardLayout->addWidget(_resultTable, 1);
    layout->addWidget(card, 1);
}

QWidget* PlayerSearchScreen::MakeFilters() {
    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* grid = new QGridLayout(card);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    for (size_t i = 0; i < _selectors.size(); ++i) {
        auto* box = new QComboBox(card);
        box->setObjectName(QLatin1String(kSelectorNames[i]));
        // Qt sends this signal for changes made by code as well as by the user, so _filling
        // filters out the screen's own writes. An index of -1 means that nothing is selected and
        // would turn into a huge size_t. The loop index is captured by value because the handler
        // outlives the loop.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (!_filling && index >= 0) {
                _model->Select(static_cast<Filter>(i), static_cast<size_t>(index));
            }
        });
        _selectors[i] = box;
    }
    _statValue1 = new QLineEdit(card);
    _statValue1->setObjectName(QStringLiteral("statValue1"));
    _statValue2 = new QLineEdit(card);
    _statValue2->setObjectName(QStringLiteral("statValue2"));
    for (QLineEdit* input : {_statValue1, _statValue2}) {
        input->setPlaceholderText(QStringLiteral("min"));
        // Room for its placeholder and a figure such as 12.5, beside the wider selectors.
        input->setMinimumWidth(input->fontMetrics().horizontalAdvance(QStringLiteral("12.5")) + 24);
    }
    // The text goes to the model as typed, on every keystroke. The numbers 1 and 2 are the same
    // ones StatInput takes.
    connect(_statValue1, &QLineEdit::textChanged, this,
            [this](const QString& text) { _model->SetStatInput(1, text.toStdString()); });
    connect(_statValue2, &QLineEdit::textChanged, this,
            [this](const QString& text) { _model->SetStatInput(2, text.toStdString()); });
    _nameInput = new QLineEdit(card);
    _nameInput->setObjectName(QStringLiteral("nameInput"));
    _nameInput->setPlaceholderText(QStringLiteral("Name"));
    connect(_nameInput, &QLineEdit::textChanged, this,
            [this](const QString& text) { _model->SetNameInput(text.toStdString()); });
    // Enter in the name field searches, as the control does.
    connect(_nameInput, &QLineEdit::returnPressed, this, [this] { _model->SearchPlayers(); });
    _searchButton = new QPushButton(QStringLiteral("Search"), card);
    _searchButton->setObjectName(QStringLiteral("searchButton"));
    connect(_searchButton, &QPushButton::clicked, this, [this] { _model->SearchPlayers(); });

    // Puts two widgets side by side in one grid cell. With firstStretch 2 the first is weighted 2
    // to 1, so a stat selector gets about two thirds of the width and its minimum field the rest.
    const auto pair = [&](QWidget* a, QWidget* b, int firstStretch = 1) {
        auto* holder = new QWidget(card);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(a, firstStretch);
        row->addWidget(b, 1);
        return holder;
    };
    const auto at = [&](Filter f) { return _selectors[static_cast<size_t>(f)]; };
    grid->addWidget(Caption(card, QStringLiteral("Name")), 0, 0);
    grid->addWidget(_nameInput, 1, 0);
    grid->addWidget(Caption(card, QStringLiteral("Position")), 0, 1);
    grid->addWidget(at(Filter::Position), 1, 1);
    grid->addWidget(Caption(card, QStringLiteral("Rating from / to")), 0, 2);
    grid->addWidget(pair(at(Filter::OverallMinimum), at(Filter::OverallMaximum)), 1, 2);
    grid->addWidget(Caption(card, QStringLiteral("Age from / to")), 0, 3);
    grid->addWidget(pair(at(Filter::AgeMinimum), at(Filter::AgeMaximum)), 1, 3);
    grid->addWidget(Caption(card, QStringLiteral("Season mean")), 0, 4);
    grid->addWidget(pair(at(Filter::Stat1), _statValue1, 2), 1, 4);
    grid->addWidget(Caption(card, QStringLiteral("Season mean")), 0, 5);
    grid->addWidget(pair(at(Filter::Stat2), _statValue2, 2), 1, 5);
    grid->addWidget(_searchButton, 1, 6);
    // The weights add up to 3 + 3 + 4 * 4 + 2 = 24, so the name column gets about an eighth of the
    // width and the button column a twelfth.
    for (int c = 0; c < 6; ++c) {
        grid->setColumnStretch(c, c <= 1 ? 3 : 4);
    }
    grid->setColumnStretch(6, 2);
    return card;
}

void PlayerSearchScreen::OnContextAttached() {
    _model = std::make_unique<PlayerSearchModel>(Context());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    // Adding the first item to an empty combo box makes it current and sends index 0, which would
    // overwrite the model's own selection without this flag.
    _filling = true;
    for (size_t i = 0; i < _selectors.size(); ++i) {
        for (const std::string& option : _model->GetSelector(static_cast<Filter>(i)).options) {
            _selectors[i]->addItem(QString::fromStdString(option));
        }
    }
    _filling = false;
    connect(_compareButton, &QPushButton::clicked, this, [this] { _model->PressCompare(); });
    _resultTable->OnSort([this](int column) { _model->PressSort(column); });
    // A table row carries its player and not an index, so the place in the results is looked up by
    // player. A row that matches none does nothing. The return ends the loop at once, because the
    // press may change the list being walked.
    _resultTable->OnRow([this](const StoryRow& row) {
        const auto& results = _model->Results();
        for (size_t i = 0; i < results.size(); ++i) {
            if (results[i].player == row.player) {
                _model->PressResult(i);
                return;
            }
        }
    });
}

// The team is ignored, so null is a valid argument. Before the context is attached there is no
// model, and the call does nothing.
void PlayerSearchScreen::SetDetails(const TeamPtr&) {
    if (_model != nullptr) {
        _model->Open();
    }
}

void PlayerSearchScreen::OnShown() {
    SetDetails(nullptr);
}

QComboBox* PlayerSearchScreen::Selector(Filter filter) const {
    return _selectors[static_cast<size_t>(filter)];
}

// The options were added in the model's order, so its selected position is also the combo box
// index. Without _filling, each changed index would call Select in the middle of a redraw.
void PlayerSearchScreen::FillSelectors() {
    _filling = true;
    for (size_t i = 0; i < _selectors.size(); ++i) {
        _selectors[i]->setCurrentIndex(
            static_cast<int>(_model->GetSelector(static_cast<Filter>(i)).selected));
    }
    _filling = false;
}

// Runs on every model change. The table and the "No players found" text are shown in turn, never
// together. The text fields are not written, so the user's cursor and typing stay undisturbed.
void PlayerSearchScreen::Redraw() {
    FillSelectors();
    _resultTable->SetTable(_model->Table());
    _resultTable->setVisible(!_model->NoPlayersFoundShown());
    _noPlayersFoundText->setVisible(_model->NoPlayersFoundShown());
    _comparePrompt->setText(QString::fromStdString(_model->ComparePrompt()));
    _compareButton->setText(_model->IsPickingToCompare() ? QStringLiteral("Cancel compare")
                                                         : QStringLiteral("Compare two"));
    // Comparing needs the Compare canvas to open, so the button is disabled while the navigator
    // has none.
    _compareButton->setEnabled(Context().Navigator().HasCanvas(CanvasKey::Compare));
}

void PlayerSearchScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN_BUILT_WHEN_OPENED(CanvasKey::PlayerSearch, PlayerSearchScreen)

}  // namespace cw::screens
