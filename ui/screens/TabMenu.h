#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/Curve.h"
#include "engine/Scene.h"

namespace cw::screens {

// One tab of the strip: its title, its index and the page it scrolls to. A tab without a page
// never takes presses.
class TabMenuItem final : public QPushButton {
    Q_OBJECT

public:
    TabMenuItem(QWidget* parent, const QString& title, QWidget* target);

    // Gives the tab its index and replaces its press actions by one that calls method(index).
    void SetTabMenu(int index, const std::function<void(int)>& method);
    // Selected tabs draw in the selected colour of the style sheet, the others in the plain one.
    void ChangeColor(bool selected);
    QWidget* GetTarget() const { return _tabTarget; }
    int GetIndex() const { return _tabItemIndex; }

private:
    int _tabItemIndex = 0;
    QWidget* _tabTarget;
    bool _selected = false;
    QMetaObject::Connection _action;
};

// The main menu's tab strip: a row of tabs above a horizontal strip of pages, one page in view
// at a time. Choosing a tab slides the strip to its page on the frame loop.
class TabMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr float kScrollSeconds = 0.2f;

    explicit TabMenu(QWidget* parent);

    // Adds a tab (and its page, when there is one) at the end of the strip.
    void AddTab(const QString& title, QWidget* page);

    void SelectTab(int index);
    // Selects a tab with its page already in view, without the slide: the first page a menu
    // opens on.
    void ShowTab(int index);
    // Lets the tabs take presses or not; tabs without a page stay disabled either way.
    void ToggleButtons(bool status);

    int GetSelectedTab() const { return _selectedTab; }
    bool IsScrolling() const;
    const std::vector<TabMenuItem*>& GetTabMenuItems() const { return _tabMenuItems; }
    // The strip content's horizontal position: 0 shows the first page, -width the second.
    int GetContentPosition() const;
    // The content position that brings a page to the strip's left edge.
    int GetSnapToPosition(const QWidget* page) const;
    void PlaceContent(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Colours the tabs for a choice; false when the tab has no page to show.
    bool MarkSelected(int index);
    void LayOutPages();

    std::vector<TabMenuItem*> _tabMenuItems;
    QWidget* _tabRow;
    QWidget* _scrollRect;
    QWidget* _content;
    std::vector<QWidget*> _pages;
    engine::Curve _tabMoveEasing;
    int _selectedTab = -1;
    engine::RoutineId _scrollRoutine = 0;
    engine::Scene* _scrollScene = nullptr;
};

}  // namespace cw::screens
