#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <optional>
#include <string>

namespace cw::screens {

// The game's pictures are SVG files under the asset folder's Pictures/, found by the asset paths
// the logic hands out ("Logos/3", "Faces/12", "Items/7", "Sprites/Gem").
class Pictures {
public:
    // The file of an asset path, or empty when there is none.
    static QString FilePath(const std::string& assetPath);
    // The picture's file, read through the size limit of authored files and only when it is a
    // regular file; nothing, with the reason in `error`, otherwise.
    static std::optional<QByteArray> Read(const std::string& assetPath, std::string& error);
    // The picture drawn at the given size; a neutral placeholder frame when it is missing or
    // refused (logged once for each picture).
    static QPixmap Render(const std::string& assetPath, QSize size);
};

}  // namespace cw::screens
