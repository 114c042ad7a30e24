/*
 * Keeps a text in its markup form and turns it into Qt rich text again when the text, the font or,
 * for a label that may shorten, the width changes. These paths meet in Render, which converts the
 * markup through Html, measures it with WidthOf and, where Elides allows it, searches for the
 * longest cut from Shortened that still fits. _renderedWidth holds the width the last rendering
 * was made for, so a resize that changes only the height does no measuring.
 */
#include "ui/screens/RichLabel.h"

#include <QEvent>
#include <QTextDocument>
#include <cmath>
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

void RichLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (Elides() && contentsRect().width() != _renderedWidth) {
        Render();
    }
}

void RichLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (Elides()) {
        Render();
    }
}

QString RichLabel::Html(const std::string& markup) const {
    // The game's texts space their parts with runs of blanks, which HTML would fold into one.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") +
           RichTextToHtml(markup, fontInfo().pixelSize()) + QStringLiteral("</span>");
}

int RichLabel::WidthOf(const QString& html) const {
    QTextDocument document;
    document.setDefaultFont(font());
    // The default margin would be counted in idealWidth and make a text that just fits look too
    // wide.
    document.setDocumentMargin(0);
    document.setHtml(html);
    return static_cast<int>(std::ceil(document.idealWidth()));
}

bool RichLabel::Elides() const {
    return !wordWrap() && sizePolicy().horizontalPolicy() == QSizePolicy::Ignored &&
           _markup.find('\n') == std::string::npos;
}

std::string RichLabel::Shortened(const std::string& markup, int visible) {
    std::string out;
    int shown = 0;
    // Tags are copied without being counted, so "<b>Guard</b>" cut at 2 gives "<b>Gu…". The
    // closing tag lost by the cut is supplied by RichTextToHtml, which closes whatever is still
    // open.
    for (size_t i = 0; i < markup.size() && shown < visible;) {
        if (markup[i] == '<') {
            const size_t end = markup.find('>', i);
            if (end != std::string::npos) {
                out.append(markup, i, end - i + 1);
                i = end + 1;
                continue;
            }
        }
        // One shown character: a whole UTF-8 sequence.
        size_t length = 1;
        // Continuation bytes have the form 10xxxxxx: "é" is C3 A9, and A9 & C0 is 80, so both
        // bytes stay together and the cut never splits a sequence.
        while (i + length < markup.size() &&
               (static_cast<unsigned char>(markup[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        out.append(markup, i, length);
        i += length;
        ++shown;
    }
    // Trailing blanks before the ellipsis read as a gap.
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out + "\u2026";
}

void RichLabel::Render() {
    const QString whole = Html(_markup);
    _renderedWidth = contentsRect().width();
    // A label that lets the mouse through gets no hover of its own, so the tooltip goes to its
    // parent.
    QWidget* tipHolder = testAttribute(Qt::WA_TransparentForMouseEvents) && parentWidget() != nullptr
                             ? parentWidget()
                             : this;
    // A label not laid out yet has no width of its own to fit: it is fitted once shown.
    if (!isVisible()) {
        _renderedWidth = -1;
    }
    if (!Elides() || _renderedWidth <= 0 || WidthOf(whole) <= _renderedWidth) {
        setText(whole);
        // Only a label that may shorten clears the tip, which a former cut may have left; the
        // others leave their parent's tooltip alone.
        if (Elides()) {
            tipHolder->setToolTip(QString());
        }
        return;
    }
    // The longest start of the text that fits with the ellipsis after it.
    QTextDocument plain;
    plain.setHtml(whole);
    // Zero is never measured: if not even one character fits, the label shows the ellipsis alone.
    int low = 0;
    int high = static_cast<int>(plain.toPlainText().size());
    while (low < high) {
        // Rounded up so that the search ends: with low 3 and high 4, rounding down would try 3
        // again and again, while this tries 4.
        const int middle = (low + high + 1) / 2;
        if (WidthOf(Html(Shortened(_markup, middle))) <= _renderedWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    setText(Html(Shortened(_markup, low)));
    tipHolder->setToolTip(plain.toPlainText());
}

}  // namespace cw::screens
