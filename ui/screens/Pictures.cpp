/*
 * Turns an asset path into an SVG file name and rasterises it onto a transparent pixmap. A path
 * without a file and a file that is no valid SVG both end in the same outlined frame, so callers
 * need no error handling.
 */
#include "ui/screens/Pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "engine/Resources.h"

namespace cw::screens {

QString Pictures::FilePath(const std::string& assetPath) {
    const QString file =
        QString::fromStdString(engine::Resources::Root() + "/Pictures/" + assetPath + ".svg");
    return QFileInfo::exists(file) ? file : QString();
}

QPixmap Pictures::Render(const std::string& assetPath, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString file = FilePath(assetPath);
    QSvgRenderer renderer(file);
    if (file.isEmpty() || !renderer.isValid()) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
        // The inset of 1 keeps the whole 2-wide stroke inside the pixmap.
        painter.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
        return pixmap;
    }
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return pixmap;
}

}  // namespace cw::screens
