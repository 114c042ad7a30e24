/*
 * Draws a titled bar whose contents are pushed in as one state object. SetSkillBar stores the
 * fractions and requests a repaint; paintEvent later reads them and draws track, second fill and
 * main fill in that order, each over the one before.
 */
#include "ui/screens/SkillBar.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/screens/RichLabel.h"

namespace cw::screens {

namespace {

const QColor kTrackColor(0x2C, 0x44, 0x70);
const QColor kFillColor(0xFF, 0x99, 0x00);
const QColor kSecondaryFillColor(0x6F, 0xD0, 0x8C);

}  // namespace

SkillBar::SkillBar(QWidget* parent) : QWidget(parent), _skillTitleText(new RichLabel(this)) {
    _skillTitleText->setObjectName(QStringLiteral("skillTitleText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(_skillTitleText);
    // Room for the bar under the title.
    layout->addSpacing(std::max(6, fontMetrics().height() / 2));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SkillBar::SetSkillBar(const SkillBarState& state) {
    _skillTitleText->SetMarkup(state.title);
    _fill = state.fill;
    _secondaryShown = state.secondaryShown;
    _secondaryFill = state.secondaryFill;
    setVisible(state.shown);
    update();
}

// Measured up from the bottom edge with one pixel left free. At a font height of 18 the bar is 6
// high, which fits in the 9 pixels the constructor reserves at that height.
QRect SkillBar::BarRect() const {
    const int barHeight = std::max(5, fontMetrics().height() / 3);
    return {0, height() - barHeight - 1, width(), barHeight};
}

void SkillBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect bar = BarRect();
    const qreal radius = bar.height() / 2.0;
    painter.setBrush(kTrackColor);
    painter.drawRoundedRect(bar, radius, radius);
    // Clamping keeps a fill inside the track whatever the state holds: on a bar 200 wide, 0.75
    // gives 150 and 1.3 gives 200.
    const auto part = [&](float fraction) {
        QRect r = bar;
        r.setWidth(static_cast<int>(bar.width() * std::clamp(fraction, 0.0f, 1.0f)));
        return r;
    };
    if (_secondaryShown) {
        painter.setBrush(kSecondaryFillColor);
        painter.drawRoundedRect(part(_secondaryFill), radius, radius);
    }
    painter.setBrush(kFillColor);
    painter.drawRoundedRect(part(_fill), radius, radius);
}

}  // namespace cw::screens
