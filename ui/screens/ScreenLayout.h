#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace cw::screens {

// A card of a main-menu page: a framed column added to the page's row with its stretch; the
// caller fills the returned layout.
inline QVBoxLayout* AddCardColumn(QHBoxLayout* columns, QWidget* parent, int stretch) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(4);
    columns->addWidget(card, stretch);
    return layout;
}

// A control of a main-menu page: as wide as its card and three lines tall, easy to hit.
inline QPushButton* AddPageButton(QBoxLayout* layout, QWidget* parent, const char* name,
                                  const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(button->fontMetrics().height() * 3);
    layout->addWidget(button);
    return button;
}

inline constexpr const char* kBackControlSpaceName = "backControlSpace";

// The top row of a screen opened over others: its title, centred between two spaces as wide as
// the back control in the top-left corner, and at least as tall as it, so that neither the title
// nor the first tile under it ever lies beneath the back control.
inline QLabel* AddScreenTitle(QBoxLayout* layout, QWidget* screen, const char* objectName,
                              const QString& text) {
    auto* row = new QHBoxLayout();
    auto* title = new QLabel(text, screen);
    title->setObjectName(QString::fromLatin1(objectName));
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    // Sized by ApplyScreenMargins as the window changes.
    auto* corner = new QWidget(screen);
    corner->setObjectName(QString::fromLatin1(kBackControlSpaceName));
    row->addWidget(corner);
    row->addStretch(1);
    row->addWidget(title, 4);
    row->addStretch(1);
    // The same space on the right keeps the title in the middle.
    auto* mirror = new QWidget(screen);
    mirror->setObjectName(QString::fromLatin1(kBackControlSpaceName));
    row->addWidget(mirror);
    layout->addLayout(row);
    return title;
}

// The width of the back control's corner, as the back control's canvas sizes itself.
inline int BackControlWidth(const QWidget* screen) {
    const int h = std::max(28, screen->height() / 14);
    return h * 3 + h / 2;
}

// The height of the back control's corner: the control and the gap above it, and a little air.
inline int BackControlHeight(const QWidget* screen) {
    const int h = std::max(28, screen->height() / 14);
    return h * 5 / 4 + screen->height() / 100;
}

// Margins that leave the back control its corner and scale with the window.
inline void ApplyScreenMargins(QWidget* screen) {
    if (screen->layout() != nullptr) {
        const int side = screen->width() / 40;
        const int top = screen->height() / 40;
        screen->layout()->setContentsMargins(side, top, side, screen->height() / 40);
        for (QWidget* corner : screen->findChildren<QWidget*>(
                 QString::fromLatin1(kBackControlSpaceName), Qt::FindDirectChildrenOnly)) {
            // The corner ends where the back control ends, below the top margin.
            corner->setFixedSize(std::max(0, BackControlWidth(screen) - side),
                                 std::max(0, BackControlHeight(screen) - top));
        }
    }
}

}  // namespace cw::screens
