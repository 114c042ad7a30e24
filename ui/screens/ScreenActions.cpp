#include "ui/screens/ScreenActions.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

namespace cw::screens {

namespace {

constexpr const char* kStoreRole = "store";

// A control moved between the ordinary and the store colours is styled again, with the texts
// inside it, which the sheet colours by their button.
void SetStoreRole(QAbstractButton* button, bool store) {
    const bool isStore = button->property("role").toString() == QLatin1String(kStoreRole);
    if (isStore == store) {
        return;
    }
    button->setProperty("role", store ? QVariant(QString::fromLatin1(kStoreRole)) : QVariant());
    for (QWidget* widget : button->findChildren<QWidget*>()) {
        widget->style()->unpolish(widget);
    }
    button->style()->unpolish(button);
    button->style()->polish(button);
    for (QWidget* widget : button->findChildren<QWidget*>()) {
        widget->style()->polish(widget);
    }
}

}  // namespace

void ToggleButtonStatus(QAbstractButton* button, bool status) {
    // A control with a role of its own (a secondary control, a tab) keeps it; only a store
    // control becomes an ordinary one.
    SetStoreRole(button, false);
    button->setEnabled(status);
}

void ToggleStoreButtonStatus(QAbstractButton* button, bool status) {
    SetStoreRole(button, true);
    button->setEnabled(status);
}

void PaintStyledBackground(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace cw::screens
