/*
 * Folds a button's press, release, disabling and hiding into one held state, announced through
 * HoldStatusChanged.
 */
#include "ui/screens/HoldPushButton.h"

#include <QEvent>

namespace cw::screens {

HoldPushButton::HoldPushButton(const QString& text, bool isHigherButton, QWidget* parent)
    : QPushButton(text, parent), _hold(isHigherButton) {
    connect(this, &QAbstractButton::pressed, this, [this] { SetPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { SetPressed(false); });
}

void HoldPushButton::SetPressed(bool pressed) {
    // An unchanged state emits nothing, so a release that follows a disabling is not announced
    // twice.
    if (pressed == _hold.IsPressed()) {
        return;
    }
    _hold.SetPressed(pressed);
    Q_EMIT HoldStatusChanged(pressed);
}

void HoldPushButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        SetPressed(false);
    }
}

void HoldPushButton::hideEvent(QHideEvent* event) {
    // Ends the hold while hiding, without waiting for a release.
    SetPressed(false);
    QPushButton::hideEvent(event);
}

}  // namespace cw::screens
