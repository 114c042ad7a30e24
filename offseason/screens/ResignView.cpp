/*
 * Lists the players whose contracts are expiring, with buttons to re-sign them or let them go.
 * Attach creates the model and subscribes Redraw to its change event; Refresh asks the model to
 * update, and the redraw comes back through that event. Each entry is drawn on a line widget
 * holding an information row and two buttons. Lines are pooled by position, and their presses go
 * to the model as that position.
 */
#include "offseason/screens/ResignView.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "core/GameContext.h"
#include "offseason/ResignModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/Navigation.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

ResignView::ResignView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("resignView"));
    // The play tab splits its height between this list and the free agency's; the rows scroll.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* card = AddCard(
        layout, this,
        QString::fromUtf8(ResignModel::kTitle.data(), static_cast<int>(ResignModel::kTitle.size())),
        1);
    _caption = new QLabel(this);
    _caption->setObjectName(QStringLiteral("resignCaption"));
    _caption->setProperty("role", "subtitle");
    _caption->setWordWrap(true);
    card->addWidget(_caption);
    _emptyText = new QLabel(QString::fromUtf8(ResignModel::kNoneText.data(),
                                              static_cast<int>(ResignModel::kNoneText.size())),
                            this);
    _emptyText->setObjectName(QStringLiteral("noExpiringText"));
    _emptyText->setProperty("role", "subtitle");
    // Redraw decides when this shows, so nothing is claimed before the model has reported.
    _emptyText->hide();
    card->addWidget(_emptyText);
    // AddScrollList hands back the inner layout, not the scroll area around it. The loop below
    // therefore looks the area up among the children, and has to run after this call.
    _root = AddScrollList(card, "resignRoot");
    // The list scrolls rather than asking for the height of all its rows.
    for (QScrollArea* scroll : findChildren<QScrollArea*>()) {
        scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
}

// Placed here because deleting the model through unique_ptr needs the complete ResignModel, which
// the header only forward-declares.
ResignView::~ResignView() = default;

// A repeated call returns early, so there is one model and one subscription. The context is
// captured by reference and must outlive the model.
void ResignView::Attach(GameContext& context) {
    if (_model) {
        return;
    }
    _model = std::make_unique<ResignModel>(
        context, [&context](CanvasKey key) { return context.Navigator().HasScreen(key); });
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] { Redraw(); }));
}

// Does not redraw by itself: the new rows appear when the model raises OnChanged. Before Attach it
// does nothing.
void ResignView::Refresh() {
    if (_model) {
        _model->Refresh();
    }
}

// The four vectors grow together, so one index reaches the line, its row and both buttons. Adding
// to one without the others would break the indexing in Redraw.
void ResignView::EnsureRows(size_t count) {
    while (_rows.size() < count) {
        const int index = static_cast<int>(_rows.size());
        // The wrapper lets Redraw hide the row and both buttons in one call.
        auto* line = new QWidget(this);
        auto* columns = new QHBoxLayout(line);
        columns->setContentsMargins(0, 0, 0, 0);
        // Three samples for three columns, in the order in which Redraw passes age, decision and
        // rating.
        auto* row = new InfoRow(
            line, {QStringLiteral("Age 00"), QStringLiteral("Asks $00.0M"), QStringLiteral("00")});
        row->setObjectName(QStringLiteral("resignRow%1").arg(index));
        // The index is captured by value and names a position in the model's rows. The model is
        // there by now, because lines are made only during Redraw, which its event triggers.
        connect(row, &QAbstractButton::clicked, this,
                [this, index] { _model->PressPlayer(static_cast<size_t>(index)); });
        // The stretch gives the spare width to the row, while the buttons keep their own size.
        columns->addWidget(row, 1);
        auto* resign = new QPushButton(QStringLiteral("Re-sign"), line);
        resign->setObjectName(QStringLiteral("resignButton%1").arg(index));
        connect(resign, &QPushButton::clicked, this,
                [this, index] { _model->PressResign(static_cast<size_t>(index)); });
        auto* letGo = new QPushButton(QStringLiteral("Let go"), line);
        letGo->setProperty("role", "secondary");
        letGo->setObjectName(QStringLiteral("letGoButton%1").arg(index));
        connect(letGo, &QPushButton::clicked, this,
                [this, index] { _model->PressLetGo(static_cast<size_t>(index)); });
        columns->addWidget(resign);
        columns->addWidget(letGo);
        InsertRow(_root, line);
        _lines.push_back(line);
        _rows.push_back(row);
        _resignButtons.push_back(resign);
        _letGoButtons.push_back(letGo);
    }
}

void ResignView::Redraw() {
    const std::vector<ResignRow>& shown = _model->Rows();
    const std::string_view caption = _model->Caption();
    // A string_view need not end in a null character, so its length is passed along.
    _caption->setText(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
    EnsureRows(shown.size());
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (i >= shown.size()) {
            _lines[i]->hide();
            continue;
        }
        const ResignRow& entry = shown[i];
        _rows[i]->SetRow(entry.portrait, entry.name,
                         {entry.ageText, entry.decisionText, entry.ratingText});
        // Both flags are applied on every redraw, because the line may have shown another player
        // before. When both are false, just the row with its decision text remains.
        _resignButtons[i]->setVisible(entry.canResign);
        _letGoButtons[i]->setVisible(entry.canLetGo);
        _lines[i]->show();
    }
    // Follows the row count, so the message and the rows do not show together.
    _emptyText->setVisible(shown.empty());
}

}  // namespace cw::screens
