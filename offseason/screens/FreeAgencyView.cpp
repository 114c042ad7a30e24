/*
 * Lists the free agents in a scrolling card and passes a pressed row to the FreeAgencyModel. The
 * view can be built before the game is known: Attach supplies the context and creates the model,
 * and until then LoadFreeAgents does nothing. After that, both LoadFreeAgents and the model's
 * change event end in ShowFreeAgents, which fits the reusable rows to the model's list.
 */
#include "offseason/screens/FreeAgencyView.h"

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
    _emptyText->hide();
    card->addWidget(_emptyText);
    _freeAgentRoot = AddScrollList(card, "freeAgentRoot");
}

FreeAgencyView::~FreeAgencyView() = default;

void FreeAgencyView::Attach(GameContext& context) {
    // Keeps the first model and its subscription; a second pass would replace the model and add
    // another subscription.
    if (_model) {
        return;
    }
    // The lambda holds the context by reference, so the context must outlive the model.
    _model = std::make_unique<FreeAgencyModel>(
        context, [&context](CanvasKey key) { return context.Navigator().HasScreen(key); });
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] { ShowFreeAgents(); }));
}

void FreeAgencyView::LoadFreeAgents() {
    if (_model) {
        _model->LoadFreeAgents();
        ShowFreeAgents();
    }
}

void FreeAgencyView::EnsureRows(size_t count) {
    while (_rows.size() < count) {
        auto* row = new InfoRow(this, {QStringLiteral("Shooting Guard"), QStringLiteral("Age 00"),
                                       QStringLiteral("$00.0M"), QStringLiteral("00")});
        // The position is fixed when the row is made, and the click reports that position. The
        // model looks up who is listed there, so reused rows need no new connection.
        const int index = static_cast<int>(_rows.size());
        row->setObjectName(QStringLiteral("freeAgentRow%1").arg(index));
        connect(row, &QAbstractButton::clicked, this,
                [this, index] { _model->PressFreeAgent(index); });
        InsertRow(_freeAgentRoot, row);
        _rows.push_back(row);
    }
}

// Reads _model unchecked, which holds because both callers run only once Attach has created it.
void FreeAgencyView::ShowFreeAgents() {
    const std::vector<FreeAgentRow>& shown = _model->Rows();
    EnsureRows(shown.size());
    for (size_t i = 0; i < _rows.size(); ++i) {
        // The pool may be longer than the list after an earlier, larger load, so the surplus rows
        // are hidden.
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
}

}  // namespace cw::screens
