#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "ui/CanvasKey.h"

namespace cw::screens {
class ScreenCanvas;
class BackButtonCanvas;
class TransitionView;
class NotificationBanner;
class SimulateAheadLayer;
class AdvertOverlay;
}  // namespace cw::screens

namespace cw::app {

struct GameWindowOptions {
    // The device's data folder (saves, account, flags); the host passes Qt's standard location.
    std::string dataDirectory;
    // Tests step frames themselves and use instant doors; the game runs its own frame timer.
    bool runFrameTimer = true;
    TransitionSettings transition = TransitionSettings::Authored();
    // When above zero, the frame timer stops after this many frames and `FramesDone` fires
    // (a run that shows the game for a moment, takes a screenshot and quits).
    int frameLimit = 0;
};

// The one window of the game: builds the registered screens (those that may wait when they are
// first opened), hands them to the start-up scene, and drives the scene's frame loop from a
// timer.
class GameWindow final : public QWidget {
    Q_OBJECT

public:
    // 60 frames per second: phone displays refresh at 60 Hz, so the 120 and 240 that the
    // navigator and the game state ask for would only burn battery; a week's matches fill a
    // frame up to the scene's work budget, so a week is a frame or two.
    static constexpr int kFramesPerSecond = 60;

    explicit GameWindow(GameWindowOptions options, QWidget* parent = nullptr);
    ~GameWindow() override;

    GameScene& Game() const { return *_game; }
    screens::ScreenCanvas* Screen(CanvasKey key) const;
    screens::BackButtonCanvas* BackButton() const { return _backButton; }
    screens::NotificationBanner* Banner() const { return _banner; }
    screens::SimulateAheadLayer* SimulateAheadProgress() const { return _simulateAhead; }
    screens::AdvertOverlay* Advert() const { return _advert; }
    // One frame of the game loop: the scene, then the permanent layers.
    void StepFrame(float deltaSeconds);
    // Builds one of the screens built when first opened that is not built yet; false when none
    // is left. The frame timer calls it in quiet frames after the first, so that the player
    // does not wait for a screen the first time it opens.
    bool BuildWaitingScreen();
    // Saves the window's picture; false when the file cannot be written.
    bool SaveScreenshot(const QString& file);

Q_SIGNALS:
    void FramesDone();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With progress not saved the window asks first: save and quit, quit, or stay.
    void closeEvent(QCloseEvent* event) override;

private:
    screens::ScreenCanvas* BuildScreen(CanvasKey key,
                                       const std::function<screens::ScreenCanvas*(QWidget*)>& factory);
    void OnFrameTimer();
    void ApplyStyle();
    void PlaceCanvases();

    std::map<CanvasKey, screens::ScreenCanvas*> _screens;
    // The screens built when first opened, the next to build in a quiet frame last.
    std::vector<CanvasKey> _waitingScreens;
    bool _firstFrameShown = false;
    screens::BackButtonCanvas* _backButton = nullptr;
    screens::TransitionView* _transition = nullptr;
    screens::NotificationBanner* _banner = nullptr;
    screens::SimulateAheadLayer* _simulateAhead = nullptr;
    screens::AdvertOverlay* _advert = nullptr;
    std::unique_ptr<GameScene> _game;
    QTimer _frameTimer;
    QElapsedTimer _clock;
    int _styledBasePixels = 0;
    int _frameLimit = 0;
    int _framesRun = 0;
    bool _closeConfirmed = false;
    // The height the shown banner takes at the top of the window, 0 without one.
};

}  // namespace cw::app
