/*
 * Shows one page of a horizontal strip at a time and slides between pages when a tab is pressed. A
 * press reaches SelectTab, which marks the tab, computes the content position that brings its page
 * into view and starts a coroutine on the current scene; that coroutine moves the content each
 * frame and keeps the tabs disabled until it ends. ShowTab makes the same choice without the
 * slide. Resizing the strip lays the pages out again and realigns the selected one. A stored scene
 * pointer is compared with the current scene before it is used, because the scene may have been
 * replaced.
 */
#include "ui/screens/TabMenu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Routine.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

// Eases in and out: slow off the mark, fast in the middle, settling onto the page.
engine::Curve AuthoredTabMoveEasing() {
    return engine::Curve({{0.0f, 0.0f}, {0.2f, 0.08f}, {0.5f, 0.5f}, {0.8f, 0.92f}, {1.0f, 1.0f}});
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// the QPointer lets it notice between frames that the menu was destroyed. A duration of zero or
// less skips the loop, so there is no division by zero, and goes straight to the target.
engine::Routine ScrollStrip(QPointer<TabMenu> menu, int start, int target, float duration,
                            engine::Curve easing) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (menu.isNull()) {
            co_return;
        }
        menu->ToggleButtons(false);
        const float eased = std::clamp(easing.Evaluate(elapsed / duration), 0.0f, 1.0f);
        // From 0 to -800 with an eased value of 0.25 the content is placed at -200.
        menu->PlaceContent(start + static_cast<int>(static_cast<float>(target - start) * eased));
        engine::Scene* scene = engine::Scene::Current();
        // Without a scene there is no frame time, so the whole duration is added and the loop ends
        // after this pass.
        elapsed += scene != nullptr ? scene->DeltaTime() : duration;
        co_await engine::NextFrame{};
    }
    // The loop stops once the time is used up, generally without having drawn the exact end, so
    // the last step places the content precisely and gives the tabs back.
    if (!menu.isNull()) {
        menu->PlaceContent(target);
        menu->ToggleButtons(true);
    }
}

}  // namespace

TabMenuItem::TabMenuItem(QWidget* parent, const QString& title, QWidget* target)
    : QPushButton(title, parent), _tabTarget(target) {
    setProperty("role", "tab");
    setCheckable(true);
    setEnabled(target != nullptr);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The strip decides which tab is selected; a press only asks for it.
    connect(this, &QPushButton::toggled, this, [this](bool) { setChecked(_selected); });
}

void TabMenuItem::SetTabMenu(int index, const std::function<void(int)>& method) {
    _tabItemIndex = index;
    // The lambda holds its own copy of method, so the caller may pass a temporary, as AddTab does.
    ReplaceActions(_action, this, [method, index] { method(index); });
}

void TabMenuItem::ChangeColor(bool selected) {
    // The flag has to change before setChecked: the toggled handler resets the button to _selected
    // and would otherwise undo the new state at once.
    _selected = selected;
    setChecked(selected);
}

// The content is a child of the strip but in no layout, so it can be moved freely and the strip
// clips what lies outside. The event filter reports the strip's size changes.
TabMenu::TabMenu(QWidget* parent)
    : QWidget(parent),
      _tabRow(new QWidget(this)),
      _scrollRect(new QWidget(this)),
      _content(new QWidget(_scrollRect)),
      _tabMoveEasing(AuthoredTabMoveEasing()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabs = new QHBoxLayout(_tabRow);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(2);
    _tabRow->setObjectName(QStringLiteral("tabRow"));
    _scrollRect->setObjectName(QStringLiteral("tabStrip"));
    layout->addWidget(_tabRow);
    layout->addWidget(_scrollRect, 1);
    _scrollRect->installEventFilter(this);
}

void TabMenu::AddTab(const QString& title, QWidget* page) {
    auto* item = new TabMenuItem(_tabRow, title, page);
    item->setObjectName(QStringLiteral("tab") + title);
    _tabRow->layout()->addWidget(item);
    _tabMenuItems.push_back(item);
    // Tab indexes count tabs without a page, but _pages does not. With the second of three tabs
    // lacking a page, the third has index 2 while its page is in slot 1, which is why positions
    // are read from the page itself.
    item->SetTabMenu(static_cast<int>(_tabMenuItems.size()) - 1, [this](int i) { SelectTab(i); });
    if (page != nullptr) {
        page->setParent(_content);
        _pages.push_back(page);
        LayOutPages();
    }
}

// A rejected index leaves the current selection as it was. A stored _selectedTab therefore refers
// to a tab with a page, which LayOutPages relies on.
bool TabMenu::MarkSelected(int index) {
    if (index < 0 || index >= static_cast<int>(_tabMenuItems.size()) ||
        _tabMenuItems[static_cast<size_t>(index)]->GetTarget() == nullptr) {
        return false;
    }
    _selectedTab = index;
    for (TabMenuItem* item : _tabMenuItems) {
        item->ChangeColor(item->GetIndex() == index);
    }
    return true;
}

void TabMenu::ShowTab(int index) {
    if (!MarkSelected(index)) {
        return;
    }
    if (IsScrolling()) {
        _scrollScene->StopRoutine(_scrollRoutine);
        // A stopped routine never reaches its own last step, so the tabs it disabled are enabled
        // here.
        ToggleButtons(true);
    }
    PlaceContent(GetSnapToPosition(_tabMenuItems[static_cast<size_t>(index)]->GetTarget()));
}

void TabMenu::SelectTab(int index) {
    if (!MarkSelected(index)) {
        return;
    }
    const int target = GetSnapToPosition(_tabMenuItems[static_cast<size_t>(index)]->GetTarget());
    engine::Scene* scene = engine::Scene::Current();
    // Two slides would fight over the position. The new one starts from wherever the old one left
    // the content, so a change of choice midway does not jump.
    if (_scrollScene != nullptr && _scrollScene == scene) {
        scene->StopRoutine(_scrollRoutine);
    }
    if (scene == nullptr) {
        PlaceContent(target);
        return;
    }
    _scrollScene = scene;
    _scrollRoutine = scene->StartRoutine(ScrollStrip(QPointer<TabMenu>(this), GetContentPosition(),
                                                     target, kScrollSeconds, _tabMoveEasing));
}

bool TabMenu::IsScrolling() const {
    return _scrollScene != nullptr && _scrollScene == engine::Scene::Current() &&
           _scrollScene->IsRunning(_scrollRoutine);
}

void TabMenu::ToggleButtons(bool status) {
    for (TabMenuItem* item : _tabMenuItems) {
        item->setEnabled(status && item->GetTarget() != nullptr);
    }
}

int TabMenu::GetContentPosition() const {
    return _content->x();
}

int TabMenu::GetSnapToPosition(const QWidget* page) const {
    // The pages sit in the strip's content from its left edge, so the viewport adds nothing.
    return -page->x();
}

void TabMenu::PlaceContent(int position) {
    _content->move(position, 0);
}

bool TabMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scrollRect && event->type() == QEvent::Resize) {
        LayOutPages();
    }
    return QWidget::eventFilter(watched, event);
}

void TabMenu::LayOutPages() {
    // With a width of 800 three pages sit at 0, 800 and 1600 in content 2400 wide. The minimum of
    // 1 keeps sizes positive before the strip has been laid out.
    const int width = std::max(1, _scrollRect->width());
    const int height = std::max(1, _scrollRect->height());
    for (size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->setGeometry(static_cast<int>(i) * width, 0, width, height);
    }
    _content->resize(width * static_cast<int>(std::max<size_t>(1, _pages.size())), height);
    // A new size moves the pages; the selected one stays in view.
    if (_selectedTab >= 0 && !IsScrolling()) {
        PlaceContent(
            GetSnapToPosition(_tabMenuItems[static_cast<size_t>(_selectedTab)]->GetTarget()));
    }
}

}  // namespace cw::screens
