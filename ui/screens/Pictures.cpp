#include "ui/screens/Pictures.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace cw::screens {

namespace {

// A refused picture is drawn on every repaint; saying why once is enough.
void ReportOnce(const std::string& assetPath, const std::string& reason) {
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard lock(guard);
    if (reported.insert(assetPath).second) {
        engine::Log::Warning("The picture " + assetPath + " is drawn as a placeholder: " + reason);
    }
}

void DrawPlaceholder(QPainter& painter, QSize size) {
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    painter.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
}

}  // namespace

QString Pictures::FilePath(const std::string& assetPath) {
    const std::string file = engine::Resources::Root() + "/Pictures/" + assetPath + ".svg";
    // The text labels hand this path to Qt, which opens it itself: only a regular file within
    // the authored-file limit is handed out.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        return {};
    }
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > engine::kMostAuthoredFileBytes) {
        ReportOnce(assetPath, "the file is larger than an authored file may be");
        return {};
    }
    return QString::fromStdString(file);
}

std::optional<QByteArray> Pictures::Read(const std::string& assetPath, std::string& error) {
    const std::string file = engine::Resources::Root() + "/Pictures/" + assetPath + ".svg";
    // Through the door every authored file takes: a FIFO would hold the screen, and a huge file
    // would slow every screen that draws it.
    const std::optional<std::string> text = engine::ReadBoundedFile(
        file, engine::kMostAuthoredFileBytes, error, engine::Links::Follow);
    if (!text) {
        return std::nullopt;
    }
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

QPixmap Pictures::Render(const std::string& assetPath, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (assetPath.empty()) {
        DrawPlaceholder(painter, size);
        return pixmap;
    }
    std::string error;
    const std::optional<QByteArray> svg = Read(assetPath, error);
    if (!svg) {
        ReportOnce(assetPath, error);
        DrawPlaceholder(painter, size);
        return pixmap;
    }
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid()) {
        ReportOnce(assetPath, "the file is no picture the game can draw");
        DrawPlaceholder(painter, size);
        return pixmap;
    }
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    return pixmap;
}

}  // namespace cw::screens
