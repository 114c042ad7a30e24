#include "ui/screens/RichLabel.h"

#include <QEvent>
#include <utility>

#include "ui/screens/RichText.h"

namespace cw::screens {

RichLabel::RichLabel(QWidget* parent, std::string markup)
    : QLabel(parent), _markup(std::move(markup)) {
    setTextFormat(Qt::RichText);
    Render();
}

void RichLabel::SetMarkup(std::string markup) {
    if (markup == _markup && !text().isEmpty()) {
        return;
    }
    _markup = std::move(markup);
    Render();
}

void RichLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Render();
    }
}

void RichLabel::Render() {
    // The game's texts space their parts with runs of blanks, which HTML would fold into one.
    setText(QStringLiteral("<span style=\"white-space:pre-wrap\">") +
            RichTextToHtml(_markup, fontInfo().pixelSize()) + QStringLiteral("</span>"));
}

}  // namespace cw::screens
