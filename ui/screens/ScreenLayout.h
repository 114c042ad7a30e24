#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace cw::screens {

// The top row of a screen opened over others: its title, centred between two spaces as wide as
// the back control in the top-left corner, so the two never overlap.
inline QLabel* AddScreenTitle(QBoxLayout* layout, QWidget* screen, const char* objectName,
                              const QString& text) {
    auto* row = new QHBoxLayout();
    auto* title = new QLabel(text, screen);
    title->setObjectName(QString::fromLatin1(objectName));
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(title, 4);
    row->addStretch(1);
    layout->addLayout(row);
    return title;
}

// The width of the back control's corner, as the back control's canvas sizes itself.
inline int BackControlWidth(const QWidget* screen) {
    const int h = std::max(28, screen->height() / 14);
    return h * 3 + h / 2;
}

// Margins that leave the back control its corner and scale with the window.
inline void ApplyScreenMargins(QWidget* screen) {
    if (screen->layout() != nullptr) {
        const int side = screen->width() / 40;
        screen->layout()->setContentsMargins(side, screen->height() / 40, side,
                                             screen->height() / 40);
    }
}

}  // namespace cw::screens
