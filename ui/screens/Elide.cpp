/*
 * Shortens label text at paint time through a shared event filter, leaving the stored text
 * untouched.
 */
#include "ui/screens/Elide.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace cw::screens {

namespace {

// One filter serves every shortened label: it paints in the label's place when the text is
// wider than the label.
class ElideFilter final : public QObject {
public:
    static ElideFilter& Get() {
        static ElideFilter filter;
        return filter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        // Returning false lets the label handle the event itself, including the painting of
        // word-wrapped text.
        if (label == nullptr || event->type() != QEvent::Paint || label->wordWrap()) {
            return false;
        }
        // A contents width of 120 with a margin of 4 leaves 112 for the text.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                           -label->margin(), -label->margin());
        const QString text = label->text();
        const bool cut = label->fontMetrics().horizontalAdvance(text) > room.width();
        // Decided again at each paint, so a new text or width also updates or clears the tooltip.
        label->setToolTip(cut ? text : QString());
        if (!cut) {
            return false;
        }
        QPainter painter(label);
        label->style()->drawItemText(
            &painter, room, static_cast<int>(label->alignment()), label->palette(),
            label->isEnabled(),
            label->fontMetrics().elidedText(text, Qt::ElideRight, room.width()),
            label->foregroundRole());
        return true;
    }
};

}  // namespace

void ElideWhenCut(QLabel* label) {
    label->setProperty("elides", true);
    // Measuring and cutting work on the raw string, so markup would be counted as visible
    // characters.
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(&ElideFilter::Get());
}

}  // namespace cw::screens
