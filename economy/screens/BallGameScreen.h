#pragma once

#include <QPushButton>
#include <QWidget>
#include <map>
#include <memory>

#include "economy/BallGameModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

// The lane of the prize ball game: the row of balls where the ball system put them this frame,
// and the centre mark with its pulse.
class BallLane final : public QWidget {
    Q_OBJECT

public:
    // How much of the row's world the lane shows, centred on the mark.
    static constexpr float kVisibleWorldUnits = 13.0f;

    explicit BallLane(QWidget* parent);

    void SetModel(const BallGameModel* model) { _model = model; }
    // The lane's pixel column of a world position.
    double PixelX(float worldX) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& BallPicture(const std::string& image, int diameter);

    const BallGameModel* _model = nullptr;
    std::map<std::string, QPixmap> _pictures;
    int _pictureDiameter = 0;
};

// The prize ball game: start the row, stop it, and the ball that comes to rest on the centre
// mark wins.
class BallGameScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit BallGameScreen(QWidget* parent);
    ~BallGameScreen() override;

    BallGameModel* Model() const { return _model.get(); }
    BallLane* Lane() const { return _lane; }
    QPushButton* StartButton() const { return _startButton; }
    QPushButton* StopButton() const { return _stopButton; }

protected:
    void OnContextAttached() override;
    void OnEnabledChanged(bool enabled) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<BallGameModel> _model;
    engine::Subscription _modelChanged;
    BallLane* _lane;
    QPushButton* _startButton;
    QPushButton* _stopButton;
};

}  // namespace cw::screens
