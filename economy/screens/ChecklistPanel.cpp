/*
 * Shows the pre-season checklist as a fixed set of row widgets fed by a ChecklistModel. The
 * constructor builds the rows and the next-season button, and Attach later creates the model and
 * connects the presses to it. Redraw copies the model's items into the rows, either on the model's
 * change event or after Refresh.
 */
#include "economy/screens/ChecklistPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "economy/ChecklistModel.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {
const QString kTick = QStringLiteral("\u2714");
}  // namespace

ChecklistItemWidget::ChecklistItemWidget(QWidget* parent, int index)
    : QFrame(parent),
      _checkmark(new QLabel(this)),
      _checklistText(new RichLabel(this)),
      _button(new QPushButton(this)) {
    setObjectName(QStringLiteral("checklistItem%1").arg(index));
    setProperty("role", "row");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    _checkmark->setObjectName(QStringLiteral("checkmark"));
    _checkmark->setProperty("role", "title");
    _checkmark->setAlignment(Qt::AlignCenter);
    // Twice the tick's width, so a tick 12 pixels wide gets a column of 24. The fixed width keeps
    // the titles aligned when a row has no tick and its label is empty.
    _checkmark->setFixedWidth(_checkmark->fontMetrics().horizontalAdvance(kTick) * 2);
    _checklistText->setObjectName(QStringLiteral("checklistText"));
    _checklistText->setWordWrap(true);
    // With the horizontal hint ignored, a long text wraps in the width left over instead of
    // widening the panel.
    _checklistText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _button->setObjectName(QStringLiteral("checklistButton%1").arg(index));
    layout->addWidget(_checkmark);
    layout->addWidget(_checklistText, 1);
    layout->addWidget(_button);
}

ChecklistPanel::ChecklistPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("checklistPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* card = AddCard(layout, this, QStringLiteral("Pre-season checklist"), 1);
    // The rows are made once, and a row's position is its item's index for both drawing and
    // presses. Items beyond this count would get no row.
    for (int i = 0; i < ChecklistView::kMostItemsShown; ++i) {
        auto* item = new ChecklistItemWidget(this, i);
        card->addWidget(item);
        _items.push_back(item);
    }
    card->addStretch(1);
    _nextSeasonButton =
        AddButton(card, this, "nextSeasonButton", QStringLiteral("Start next season"));
}

// Defined here because the header only declares ChecklistModel, and the unique_ptr needs the
// complete type to delete it.
ChecklistPanel::~ChecklistPanel() = default;

void ChecklistPanel::Attach(GameContext& context) {
    // A second call must stop here, or each press would be connected twice.
    if (_model) {
        return;
    }
    _model = std::make_unique<ChecklistModel>(context);
    _subscriptions.push_back(_model->OnChanged.Subscribe([this] { Redraw(); }));
    for (size_t i = 0; i < _items.size(); ++i) {
        // The row index is captured by value; the 0 picks the item's first button, the same one
        // Redraw shows.
        connect(_items[i]->Button(), &QPushButton::clicked, this,
                [this, i] { _model->PressItemButton(static_cast<int>(i), 0); });
    }
    connect(_nextSeasonButton, &QPushButton::clicked, this, [this] { _model->PressNextSeason(); });
}

void ChecklistPanel::Refresh() {
    // Without a model there is nothing to evaluate, so a refresh before Attach does nothing.
    if (_model) {
        _model->Refresh();
        Redraw();
    }
}

void ChecklistPanel::Redraw() {
    const std::vector<ChecklistItem>& items = _model->Items();
    for (size_t i = 0; i < _items.size(); ++i) {
        ChecklistItemWidget* widget = _items[i];
        // With 3 items, rows 0 to 2 are filled and the rest are hidden.
        if (i >= items.size()) {
            widget->hide();
            continue;
        }
        const ChecklistItem& item = items[i];
        widget->Checkmark()->setText(item.IsCheckmarkShown() ? kTick : QString());
        widget->ChecklistText()->SetMarkup(item.GetText());
        // The empty test must come first, since an item may have no buttons and element 0 would
        // then not exist.
        const bool hasControl = !item.GetButtons().empty() && item.GetButtons()[0].shown;
        widget->Button()->setVisible(hasControl);
        if (hasControl) {
            widget->Button()->setText(QString::fromStdString(item.GetButtons()[0].label));
            ToggleButtonStatus(widget->Button(), item.GetButtons()[0].enabled);
        }
        widget->show();
    }
    ToggleButtonStatus(_nextSeasonButton, _model->IsNextSeasonEnabled());
}

}  // namespace cw::screens
