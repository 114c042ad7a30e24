/*
 * Shows the free agents as a sortable list and passes presses on to its model. The constructor
 * builds the fixed widgets while there is still no model, so it can run before the game is known.
 * Attach then creates the model and subscribes to its changes, each of which redraws through
 * ShowFreeAgents. That method grows the pool of row widgets when needed, fills one row per entry
 * and hides the rest. Rows and sort buttons hand back just their index, which the model
 * interprets.
 */
#include "offseason/screens/FreeAgencyView.h"

#include <QHBoxLayout>

#include "core/GameContext.h"
#include "offseason/FreeAgencyModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/Navigation.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

FreeAgencyView::FreeAgencyView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("freeAgencyView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* card = AddCard(layout, this, QStringLiteral("Free agents"), 1);
    auto* captions =
        new QLabel(QStringLiteral("Players entering the last year of their contract"), this);
    captions->setProperty("role", "subtitle");
    card->addWidget(captions);
    _emptyText = new QLabel(QStringLiteral("No free agents this off-season"), this);
    _emptyText->setObjectName(QStringLiteral("noFreeAgentsText"));
    _emptyText->setProperty("role", "subtitle");
    // Stays hidden until ShowFreeAgents has seen an empty list, so an unloaded view does not claim
    // that there are no free agents.
    _emptyText->hide();
    card->addWidget(_emptyText);
    auto* sortRow = new QHBoxLayout();
    sortRow->setSpacing(6);
    auto* sortCaption = new QLabel(QStringLiteral("Sort by"), this);
    sortCaption->setProperty("role", "subtitle");
    sortRow->addWidget(sortCaption);
    // The order has to match FreeAgencyModel::SortColumn and the captions in DrawSortButtons,
    // because button i is cast straight to column i. Both tables hold five entries, so
    // kSortColumnCount must not exceed 5.
    static const char* const kSortNames[] = {"sortByName", "sortByPosition", "sortByAge",
                                             "sortBySalary", "sortByRating"};
    for (int i = 0; i < FreeAgencyModel::kSortColumnCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(kSortNames[i]));
        button->setProperty("role", "secondary");
        // The button exists before Attach, so a press without a model is ignored.
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (_model) {
                _model->PressSort(static_cast<FreeAgencyModel::SortColumn>(i));
            }
        });
        sortRow->addWidget(button);
        _sortButtons.push_back(button);
    }
    sortRow->addStretch(1);
    card->addLayout(sortRow);
    _freeAgentRoot = AddScrollList(card, "freeAgentRoot");
    // With no model yet, this writes the plain captions without an arrow.
    DrawSortButtons();
}

void FreeAgencyView::DrawSortButtons() {
    static const char* const kCaptions[] = {"Name", "Position", "Age", "Salary", "Rating"};
    for (size_t i = 0; i < _sortButtons.size(); ++i) {
        QString caption = QLatin1String(kCaptions[i]);
        // Just the active column gets an arrow: if the model reports column 3 and descending
        // order, button 3 reads "Salary" with a down arrow and the other four stay bare.
        if (_model && static_cast<size_t>(_model->GetSortColumn()) == i) {
            caption += _model->IsDescending() ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2");
        }
        _sortButtons[i]->setText(caption);
    }
}

// Defined here, where FreeAgencyModel is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
FreeAgencyView::~FreeAgencyView() = default;

// The early return keeps the first model and prevents a second subscription. The lambda holds the
// context by reference, so the context must outlive the model.
void FreeAgencyView::Attach(GameContext& context) {
    if (_model) {
        return;
    }
    _model = std::make_unique<FreeAgencyModel>(
        context, [&context](CanvasKey key) { return context.Navigator().HasScreen(key); });
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] { ShowFreeAgents(); }));
}

void FreeAgencyView::LoadFreeAgents() {
    if (_model) {
        _model->LoadFreeAgents();
        // Draws directly, so the rows are current even if loading raises no change event.
        ShowFreeAgents();
    }
}

// Rows are added but not removed: with 3 rows and a count of 5, rows 3 and 4 are made. The
// captured index is a list position, not a player, so a row stays valid when sorting puts someone
// else in it.
void FreeAgencyView::EnsureRows(size_t count) {
    while (_rows.size() < count) {
        auto* row = new InfoRow(this, {QStringLiteral("Shooting Guard"), QStringLiteral("Age 00"),
                                       QStringLiteral("$00.0M"), QStringLiteral("00")});
        const int index = static_cast<int>(_rows.size());
        row->setObjectName(QStringLiteral("freeAgentRow%1").arg(index));
        // Needs no model check, since rows are made only from ShowFreeAgents, which runs after
        // Attach.
        connect(row, &QAbstractButton::clicked, this,
                [this, index] { _model->PressFreeAgent(index); });
        InsertRow(_freeAgentRoot, row);
        _rows.push_back(row);
    }
}

void FreeAgencyView::ShowFreeAgents() {
    const std::vector<FreeAgentRow>& shown = _model->Rows();
    EnsureRows(shown.size());
    for (size_t i = 0; i < _rows.size(); ++i) {
        // Surplus rows are kept for reuse: with 5 rows and 3 agents, rows 3 and 4 are hidden.
        if (i >= shown.size()) {
            _rows[i]->hide();
            continue;
        }
        const FreeAgentRow& agent = shown[i];
        _rows[i]->SetRow(
            agent.portrait, agent.name,
            {agent.position, "Age " + agent.ageText, agent.salaryText, agent.ratingText});
        _rows[i]->show();
    }
    _emptyText->setVisible(shown.empty());
    DrawSortButtons();
}

}  // namespace cw::screens
