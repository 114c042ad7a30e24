#pragma once

#include <QWidget>

#include "ui/SkillBarState.h"

namespace cw::screens {

class RichLabel;

// One skill row: the title over a bar with a main fill and, behind it, a second fill for a
// boost or a range. The player screen and the draft prospect screen share it:
//   auto* bar = new SkillBar(parent);
//   bar->SetSkillBar(SkillBarState::WithRange("Speed", 60, 75));
class SkillBar final : public QWidget {
    Q_OBJECT

public:
    explicit SkillBar(QWidget* parent);

    void SetSkillBar(const SkillBarState& state);

    RichLabel* TitleText() const { return _skillTitleText; }
    float Fill() const { return _fill; }
    bool SecondaryFillShown() const { return _secondaryShown; }
    float SecondaryFill() const { return _secondaryFill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect BarRect() const;

    RichLabel* _skillTitleText;
    float _fill = 0.0f;
    bool _secondaryShown = false;
    float _secondaryFill = 0.0f;
};

}  // namespace cw::screens
