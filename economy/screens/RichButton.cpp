/*
 * A push button whose face is a child label: the markup is kept in that label alone, and the
 * button takes its size from it.
 */
#include "economy/screens/RichButton.h"

#include <QHBoxLayout>

#include "ui/screens/RichLabel.h"

namespace cw::screens {

RichButton::RichButton(QWidget* parent, std::string markup)
    : QPushButton(parent), _label(new RichLabel(this, std::move(markup))) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    _label->setAlignment(Qt::AlignCenter);
    // Presses go to the button underneath.
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_label);
}

void RichButton::SetMarkup(std::string markup) {
    _label->SetMarkup(std::move(markup));
    // The size hint depends on the label, so the layout must ask for it again.
    updateGeometry();
}

const std::string& RichButton::Markup() const {
    return _label->Markup();
}

QSize RichButton::sizeHint() const {
    const QSize label = _label->sizeHint();
    // The layout margins use 12 by 4 of these extra pixels; the rest is room around the label.
    return {label.width() + 24, label.height() + 12};
}

}  // namespace cw::screens
