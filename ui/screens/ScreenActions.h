#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <utility>

#include "model/Fwd.h"

namespace cw::screens {

// Replaces whatever a press of the control did before by this one action; `connection` keeps
// the current action so the next replacement can drop it.
template <class Action>
void ReplaceActions(QMetaObject::Connection& connection, QAbstractButton* button, Action action) {
    QObject::disconnect(connection);
    connection = QObject::connect(button, &QAbstractButton::clicked, button, std::move(action));
}

// Enables or disables a control and gives it, and every text inside it, the ordinary button
// colours of that state (ColorManager's, which the window's style sheet draws).
void ToggleButtonStatus(QAbstractButton* button, bool status);
// The same with the store's button colours.
void ToggleStoreButtonStatus(QAbstractButton* button, bool status);

// Paints the style sheet's background and border of a custom row widget.
void PaintStyledBackground(QWidget* widget);

}  // namespace cw::screens
