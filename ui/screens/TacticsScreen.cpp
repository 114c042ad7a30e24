#include "ui/screens/TacticsScreen.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/GameContext.h"
#include "persistence/LocalSaveManager.h"
#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

const std::vector<TacticsScreen::Tactic>& TacticsScreen::Tactics() {
    static const std::vector<Tactic> tactics = {
        {"Offensive focus", {"Balanced", "Inside game", "Perimeter shooting", "Fast break"}},
        {"Defense", {"Man-to-man", "2-3 zone", "3-2 zone", "Full-court press"}},
        {"Pace", {"Normal", "Slow", "Fast"}},
        {"Rebounding", {"Balanced", "Crash the boards", "Get back on defense"}},
        {"Shot selection", {"Balanced", "Work for the open shot", "Shoot early"}},
    };
    return tactics;
}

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
        dropdown->setObjectName(QStringLiteral("tacticDropdown%1").arg(index++));
        for (const char* option : tactic.options) {
            dropdown->addItem(QString::fromUtf8(option));
        }
        auto* caption = new QLabel(QString::fromUtf8(tactic.caption), card);
        caption->setProperty("role", "heading");
        form->addRow(caption, dropdown);
        _dropdowns.push_back(dropdown);
    }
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

TacticsSettings* TacticsScreen::LiveSettings() {
    // The window goes down after the scene, and hides and destroys its screens on the way: the
    // save manager may be gone by then, and its settings with it.
    return LocalSaveManager::Instance != nullptr ? &LocalSaveManager::Instance->GetTacticsSettings()
                                                 : nullptr;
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
