/*
 * Paints a centred square picture whose side follows the font's line height. The rendered pixmap
 * is cached and made again only when the path or the needed pixel size changes, so ordinary
 * repaints just copy it.
 */
#include "ui/screens/PictureBox.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "ui/screens/Pictures.h"

namespace cw::screens {

PictureBox::PictureBox(QWidget* parent, double lines) : QWidget(parent), _lines(lines) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void PictureBox::SetPicture(const std::string& assetPath) {
    if (assetPath == _assetPath) {
        return;
    }
    _assetPath = assetPath;
    // A null pixmap has size 0 by 0, so the next paint finds a mismatch and renders the new path.
    _cache = QPixmap();
    update();
}

void PictureBox::SetLines(double lines) {
    _lines = lines;
    updateGeometry();
}

QSize PictureBox::sizeHint() const {
    // Line height 15 with 2.6 lines gives 39; tiny fonts stop at 16.
    const int side = std::max(16, static_cast<int>(fontMetrics().height() * _lines));
    return {side, side};
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (_assetPath.empty()) {
        return;
    }
    const int side = std::min(width(), height());
    const qreal ratio = devicePixelRatioF();
    // Physical pixels: a side of 40 at ratio 1.5 renders 60.
    const QSize pixels(static_cast<int>(side * ratio), static_cast<int>(side * ratio));
    if (_cache.size() != pixels) {
        _cache = Pictures::Render(_assetPath, pixels);
        _cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap((width() - side) / 2, (height() - side) / 2, _cache);
}

void PictureBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace cw::screens
