/*
 * Holds two widget helpers; PaintStyledBackground opens a QPainter on the widget, so it has to be
 * called from that widget's paintEvent.
 */
#include "ui/screens/ScreenActions.h"

#include <QPainter>
#include <QStyleOption>

namespace cw::screens {

void ToggleButtonStatus(QAbstractButton* button, bool status) {
    button->setEnabled(status);
}

void PaintStyledBackground(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace cw::screens
