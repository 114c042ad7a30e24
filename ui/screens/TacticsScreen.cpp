#include "ui/screens/TacticsScreen.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/GameContext.h"
#include "persistence/LocalSaveManager.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The line under a selector that says what the chosen option means. It keeps room for the
// longest of its options' meanings at its width, so that choosing another option never makes
// the panel grow or shrink, nor cuts a meaning that wraps onto a second line.
class ExplanationLabel final : public QLabel {
public:
    ExplanationLabel(QWidget* parent, std::vector<QString> meanings)
        : QLabel(parent), _meanings(std::move(meanings)) {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        KeepRoom();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            KeepRoom();
        }
    }

private:
    void KeepRoom() {
        const int textWidth = contentsRect().width() - 2 * margin();
        if (textWidth <= 0) {
            return;
        }
        int tallest = 0;
        for (const QString& meaning : _meanings) {
            tallest = std::max(tallest, fontMetrics()
                                            .boundingRect(QRect(0, 0, textWidth, 1 << 20),
                                                          Qt::TextWordWrap, meaning)
                                            .height());
        }
        const QMargins frame = contentsMargins();
        const int room = tallest + frame.top() + frame.bottom() + 2 * margin();
        if (room != minimumHeight()) {
            setMinimumHeight(room);
        }
    }

    std::vector<QString> _meanings;
};

}  // namespace

TacticsScreen::TacticsScreen(QWidget* parent) : ScreenCanvas(CanvasKey::Tactics, parent) {
    setObjectName(QStringLiteral("tacticsScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "tacticsTitle", QStringLiteral("Tactics"));

    auto* card = new QFrame(this);
    card->setProperty("role", "card");
    auto* form = new QFormLayout(card);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(14);
    int index = 0;
    for (const Tactic& tactic : Tactics()) {
        auto* dropdown = new QComboBox(card);
        dropdown->setObjectName(QStringLiteral("tacticDropdown%1").arg(index));
        dropdown->setToolTip(Text(tactic.explanation));
        for (const TacticOption& option : tactic.options) {
            dropdown->addItem(Text(option.name));
            dropdown->setItemData(dropdown->count() - 1, Text(option.explanation), Qt::ToolTipRole);
        }
        auto* caption = new QLabel(Text(tactic.caption), card);
        caption->setProperty("role", "heading");
        caption->setToolTip(Text(tactic.explanation));
        // On a phone there is no pointer to hover with, so the meaning of the chosen option is
        // written under its selector.
        std::vector<QString> meanings;
        for (const TacticOption& option : tactic.options) {
            meanings.push_back(Text(option.explanation));
        }
        auto* explanation = new ExplanationLabel(card, std::move(meanings));
        explanation->setObjectName(QStringLiteral("tacticExplanation%1").arg(index));
        explanation->setProperty("role", "summary");
        auto* field = new QVBoxLayout();
        field->setSpacing(2);
        field->addWidget(dropdown);
        field->addWidget(explanation);
        form->addRow(caption, field);
        const auto explain = [explanation, dropdown] {
            explanation->setText(dropdown->itemData(std::max(0, dropdown->currentIndex()),
                                                    Qt::ToolTipRole)
                                     .toString());
        };
        connect(dropdown, &QComboBox::currentIndexChanged, explanation, explain);
        explain();
        _dropdowns.push_back(dropdown);
        _explanations.push_back(explanation);
        ++index;
    }
    auto* note = new QLabel(Text(kTacticsNote), card);
    note->setObjectName(QStringLiteral("tacticsNote"));
    note->setProperty("role", "summary");
    note->setWordWrap(true);
    form->addRow(note);
    auto* centre = new QHBoxLayout();
    centre->addStretch(1);
    centre->addWidget(card, 2);
    centre->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(centre);
    layout->addStretch(2);
}

TacticsScreen::~TacticsScreen() {
    if (_registeredWith != nullptr && _registeredWith == LiveSettings()) {
        _registeredWith->SetDropdowns(nullptr);
    }
}

TacticsSettings* TacticsScreen::Settings() const {
    return &Context().LocalSaves().GetTacticsSettings();
}

TacticsSettings* TacticsScreen::LiveSettings() const {
    // The window goes down after the scene, and hides and destroys its screens on the way: it
    // takes the game away from them first, and the save manager's settings go with the scene.
    return HasContext() ? &Context().LocalSaves().GetTacticsSettings() : nullptr;
}

void TacticsScreen::OnShown() {
    ShowStoredChoices();
}

void TacticsScreen::SetDetails(const TeamPtr&) {
    // Opening the screen has already shown the choices.
    if (_registeredWith == nullptr) {
        ShowStoredChoices();
    }
}

void TacticsScreen::ShowStoredChoices() {
    // The settings know the drop-downs only while they are shown; at other times the stored
    // values are the choices, so a game loaded meanwhile is never overwritten by stale ones.
    TacticsSettings* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    settings->SetDropdowns(this);
    _registeredWith = settings;
    settings->SetDetails();
}

void TacticsScreen::hideEvent(QHideEvent* event) {
    if (_registeredWith != nullptr && _registeredWith == LiveSettings()) {
        _registeredWith->GetValues();
        _registeredWith->SetDropdowns(nullptr);
    }
    _registeredWith = nullptr;
    ScreenCanvas::hideEvent(event);
}

void TacticsScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

int TacticsScreen::GetSelectorCount() const {
    return static_cast<int>(_dropdowns.size());
}

int TacticsScreen::GetSelectedIndex(int selector) const {
    if (selector < 0 || selector >= GetSelectorCount()) {
        return 0;
    }
    return std::max(0, _dropdowns[static_cast<size_t>(selector)]->currentIndex());
}

void TacticsScreen::SetSelectedIndex(int selector, int optionIndex) {
    if (selector < 0 || selector >= GetSelectorCount()) {
        return;
    }
    QComboBox* dropdown = _dropdowns[static_cast<size_t>(selector)];
    // A saved choice the drop-down no longer offers falls back to its first option.
    dropdown->setCurrentIndex(optionIndex >= 0 && optionIndex < dropdown->count() ? optionIndex
                                                                                  : 0);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Tactics, TacticsScreen)

}  // namespace cw::screens
