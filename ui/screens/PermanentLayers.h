#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw {
class TransitionAnimation;
}

namespace cw::screens {

// The canvas of the shared back control: a button in the top-left corner that the navigator
// shows when two or more screens are open.
class BackButtonCanvas final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit BackButtonCanvas(QWidget* parent);
    QPushButton* Button() const { return _button; }
    // Only the corner that holds the button, so the layer never takes presses meant for the
    // screen below.
    QRect PreferredGeometry(const QRect& window) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* _button;
    engine::Subscription _backUpdated;
};

// Draws the two doors, the logo and the blocker from the transition logic each frame.
class TransitionView final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit TransitionView(QWidget* parent);
    // Called by the host after every frame; asks for a paint only of what has moved.
    void Sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a paint shows: the doors, the logo and its turn, at a size of the layer.
    struct Drawn {
        float left;
        float right;
        float logo;
        float angle;
        int closed;
        std::string logoPath;
        QSize size;
        bool operator==(const Drawn& other) const;
    };

    Drawn StateOf(const TransitionAnimation& transition) const;
    QRectF LeftDoor(const Drawn& drawn) const;
    QRectF RightDoor(const Drawn& drawn) const;
    // Whether the doors hide the whole window.
    bool Covers(const Drawn& drawn) const;
    QRect LogoArea(const Drawn& drawn) const;
    const QPixmap& Logo(const std::string& path, int logoSize);

    std::optional<Drawn> _painted;
    std::string _logoPath;
    QPixmap _logo;
};

// Over the closed doors of a run of weeks: its title, the week on a bar, and the stop control.
// Only its card takes presses.
class SimulateAheadLayer final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit SimulateAheadLayer(QWidget* parent);
    QRect PreferredGeometry(const QRect& window) const override;

    QLabel* Title() const { return _title; }
    QLabel* ProgressText() const { return _progressText; }
    QProgressBar* Bar() const { return _bar; }
    QPushButton* StopButton() const { return _stopButton; }

protected:
    void OnContextAttached() override;

private:
    void Redraw();

    QLabel* _title;
    QLabel* _progressText;
    QProgressBar* _bar;
    QPushButton* _stopButton;
    engine::Subscription _changed;
};

// The notification banner, faded by the notification logic. It lies over the screens, which
// keep the whole window, at the highest place where it covers none of the controls and headings
// seen beneath it (BannerPlacement), and lets every press through.
class NotificationBanner final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit NotificationBanner(QWidget* parent);
    void Sync();
    QLabel* Label() const { return _label; }

private:
    // Where the label goes over what the window shows now, and the size of its text there.
    std::pair<QRect, int> Place(const QString& html);

    struct Placed {
        QString html;
        QSize window;
        std::vector<QRect> keepClear;
        QRect rect;
        int textPixels = 0;
    };
    QLabel* _label;
    std::optional<Placed> _placed;
};

}  // namespace cw::screens
