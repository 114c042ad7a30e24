#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>

namespace cw::screens {

// A square picture (portrait, logo) that follows the text size, so rows keep their proportions
// when the window and with it the style sheet's font size change.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    // `lines` is the side as a multiple of the widget's text line height.
    explicit PictureBox(QWidget* parent, double lines = 2.0);

    // An asset path ("Faces/12", "Logos/3"); empty shows nothing.
    void SetPicture(const std::string& assetPath);
    const std::string& AssetPath() const { return _assetPath; }
    void SetLines(double lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string _assetPath;
    double _lines;
    QPixmap _cache;
};

}  // namespace cw::screens
