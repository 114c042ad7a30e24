#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace cw {
class ChecklistModel;
class GameContext;
}  // namespace cw

namespace cw::screens {

class PictureBox;
class RichLabel;

// One line of the checklist: the tick, the title with its subtitle, and the line's control.
class ChecklistItemWidget final : public QFrame {
    Q_OBJECT

public:
    ChecklistItemWidget(QWidget* parent, int index);

    QLabel* Checkmark() const { return _checkmark; }
    RichLabel* ChecklistText() const { return _checklistText; }
    QPushButton* Button() const { return _button; }

private:
    QLabel* _checkmark;
    RichLabel* _checklistText;
    QPushButton* _button;
};

// The pre-season checklist of the off-season panel, with the next-season control.
class ChecklistPanel final : public QWidget {
    Q_OBJECT

public:
    explicit ChecklistPanel(QWidget* parent);
    ~ChecklistPanel() override;

    void Attach(GameContext& context);
    // Re-evaluates the ticks and redraws.
    void Refresh();

    bool IsAttached() const { return _model != nullptr; }
    ChecklistModel& Model() const { return *_model; }
    const std::vector<ChecklistItemWidget*>& Items() const { return _items; }
    QPushButton* NextSeasonButton() const { return _nextSeasonButton; }

private:
    void Redraw();

    std::unique_ptr<ChecklistModel> _model;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<ChecklistItemWidget*> _items;
    QPushButton* _nextSeasonButton;
};

}  // namespace cw::screens
