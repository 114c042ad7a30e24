#pragma once

#include <QPushButton>

#include "ui/HoldButton.h"

namespace cw::screens {

// A stepper's lower or higher button that tells when it is held: `HoldStatusChanged(true)` at
// the press, `HoldStatusChanged(false)` at the release, and also when it is disabled or hidden
// under the finger, so that a hold never outlives its button. The game's HoldButton raises
// OnHoldStatusChanged for both. Its press is the step: a view steps on HoldStatusChanged, not
// on `clicked`.
class HoldPushButton final : public QPushButton {
    Q_OBJECT

public:
    HoldPushButton(const QString& text, bool isHigherButton, QWidget* parent);

    const ui::HoldButton& Hold() const { return _hold; }

Q_SIGNALS:
    void HoldStatusChanged(bool pressed);

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetPressed(bool pressed);

    ui::HoldButton _hold;
};

}  // namespace cw::screens
