#include "app/game/GameWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QResizeEvent>

#include "core/GameManager.h"
#include "persistence/LocalSaveManager.h"
#include "engine/Log.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/ConfirmDialog.h"
#include "ui/screens/AdvertOverlay.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PermanentLayers.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/Style.h"

namespace cw::app {

namespace {

constexpr float kScreenshotNoticeSeconds = 2.5f;

}  // namespace

GameWindow::GameWindow(GameWindowOptions options, QWidget* parent)
    : QWidget(parent), _frameLimit(options.frameLimit) {
    setWindowTitle(QStringLiteral("Courtwise"));
    setObjectName(QStringLiteral("gameWindow"));
    setMinimumSize(screens::kMinimumWindowWidth, screens::kMinimumWindowHeight);
    resize(1280, 720);
    // Styled before the screens are made, so that each widget is polished once as it is made.
    ApplyStyle();

    GameSceneOptions sceneOptions;
    sceneOptions.dataDirectory = options.dataDirectory;
    sceneOptions.transition = options.transition;
    // Screens that may wait are built when first opened: most of the time to the first frame
    // went into making every widget of every screen, most of which a player opens later or
    // never.
    std::vector<CanvasKey> builtWhenOpened;
    for (const auto& [key, factory] : screens::ScreenRegistry::All()) {
        if (screens::ScreenRegistry::IsBuiltWhenFirstOpened(key)) {
            builtWhenOpened.push_back(key);
            continue;
        }
        sceneOptions.canvasses.push_back(BuildScreen(key, factory));
    }
    _backButton = new screens::BackButtonCanvas(this);
    _transition = new screens::TransitionView(this);
    _simulateAhead = new screens::SimulateAheadLayer(this);
    _banner = new screens::NotificationBanner(this);
    _advert = new screens::AdvertOverlay(this);
    sceneOptions.canvasses.push_back(_transition);
    sceneOptions.canvasses.push_back(_banner);
    sceneOptions.backButtonCanvas = _backButton;
    sceneOptions.attachContext = [this](GameContext& context) {
        for (auto& [key, screen] : _screens) {
            screen->AttachContext(context);
        }
        for (screens::ScreenCanvas* layer : {static_cast<screens::ScreenCanvas*>(_backButton),
                                             static_cast<screens::ScreenCanvas*>(_transition),
                                             static_cast<screens::ScreenCanvas*>(_simulateAhead),
                                             static_cast<screens::ScreenCanvas*>(_banner),
                                             static_cast<screens::ScreenCanvas*>(_advert)}) {
            layer->AttachContext(context);
        }
    };

    _game = BuildGameScene(std::move(sceneOptions));
    _waitingScreens.assign(builtWhenOpened.rbegin(), builtWhenOpened.rend());
    _game->Navigator().SetCanvasMaker(std::move(builtWhenOpened), [this](CanvasKey key) {
        const auto& factories = screens::ScreenRegistry::All();
        const auto found = factories.find(key);
        if (found == factories.end()) {
            return static_cast<ui::Canvas*>(nullptr);
        }
        screens::ScreenCanvas* screen = BuildScreen(key, found->second);
        screen->AttachContext(_game->Context());
        return static_cast<ui::Canvas*>(screen);
    });
    _transition->SetEnabled(true);
    _banner->SetEnabled(true);
    if (options.runFrameTimer) {
        connect(&_frameTimer, &QTimer::timeout, this, &GameWindow::OnFrameTimer);
        _frameTimer.start(1000 / kFramesPerSecond);
        _clock.start();
    }
}

GameWindow::~GameWindow() {
    _frameTimer.stop();
    // Nothing is built for a scene that is going away.
    if (_game != nullptr) {
        _game->Navigator().SetCanvasMaker({}, nullptr);
    }
    // The scene goes before the widgets it knows as canvases, and they no longer reach it.
    for (auto& [key, screen] : _screens) {
        screen->DetachContext();
    }
    for (screens::ScreenCanvas* layer : {static_cast<screens::ScreenCanvas*>(_backButton),
                                         static_cast<screens::ScreenCanvas*>(_transition),
                                         static_cast<screens::ScreenCanvas*>(_simulateAhead),
                                         static_cast<screens::ScreenCanvas*>(_banner),
                                         static_cast<screens::ScreenCanvas*>(_advert)}) {
        layer->DetachContext();
    }
    _game.reset();
}

screens::ScreenCanvas* GameWindow::Screen(CanvasKey key) const {
    if (auto found = _screens.find(key); found != _screens.end()) {
        return found->second;
    }
    // A screen built when first opened is built when first asked for, through the navigator,
    // so that the two always know the same screen.
    if (_game == nullptr || !screens::ScreenRegistry::IsBuiltWhenFirstOpened(key) ||
        !_game->Navigator().HasCanvas(key)) {
        return nullptr;
    }
    return dynamic_cast<screens::ScreenCanvas*>(_game->Navigator().GetCanvas(key));
}

bool GameWindow::BuildWaitingScreen() {
    while (_game != nullptr && !_waitingScreens.empty()) {
        const CanvasKey key = _waitingScreens.back();
        _waitingScreens.pop_back();
        // One opened since is built already.
        if (!_screens.contains(key) && _game->Navigator().HasCanvas(key) &&
            _game->Navigator().GetCanvas(key) != nullptr) {
            return true;
        }
    }
    return false;
}

screens::ScreenCanvas* GameWindow::BuildScreen(CanvasKey key,
                                               const screens::ScreenRegistry::Factory& factory) {
    screens::ScreenCanvas* screen = factory(this);
    screen->setProperty("screen", true);
    _screens[key] = screen;
    return screen;
}

void GameWindow::OnFrameTimer() {
    const float elapsed = static_cast<float>(_clock.restart()) / 1000.0f;
    // A stalled frame (a debugger, a sleeping device) must not make the doors jump.
    StepFrame(std::min(elapsed, 0.1f));
    // The first frame is shown before any screen that waits is built; after it, a frame in
    // which the league is not playing and no doors move builds one.
    if (_firstFrameShown && !_game->IsBusy() && !_game->Transition().IsTransitionRunning()) {
        BuildWaitingScreen();
    }
    _firstFrameShown = true;
    if (_frameLimit > 0 && ++_framesRun >= _frameLimit) {
        _frameTimer.stop();
        Q_EMIT FramesDone();
    }
}

void GameWindow::StepFrame(float deltaSeconds) {
    if (!_game) {
        return;
    }
    _game->Scene().Tick(deltaSeconds);
    _transition->Sync();
    _banner->Sync();
    _advert->Sync();
}

void GameWindow::ApplyStyle() {
    const int basePixels = screens::BasePixelsForHeight(height());
    if (basePixels == _styledBasePixels) {
        return;
    }
    _styledBasePixels = basePixels;
    // One sheet for the whole window: every screen and layer takes it from here, so a change
    // of size restyles the window once instead of once for each screen.
    setStyleSheet(QStringLiteral("#gameWindow { background: #0B1424; }") +
                  screens::GameStyleSheet(basePixels) +
                  QStringLiteral("#advertOverlay { background: #2A1450; }"));
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window is resized while it is made, before the scene exists.
    if (_game != nullptr) {
        _game->Transition().SetScreenWidth(width());
    }
    PlaceCanvases();
    ApplyStyle();
    screens::ScreenCanvas::Restack(this);
}

void GameWindow::PlaceCanvases() {
    // Every canvas has the whole window: the banner lies over the screens where it covers
    // none of their controls, so a notification never moves a screen.
    for (QObject* child : children()) {
        if (auto* canvas = qobject_cast<screens::ScreenCanvas*>(child)) {
            canvas->setGeometry(canvas->PreferredGeometry(rect()));
        }
    }
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && _advert->isVisible()) {
        // The advert covers every screen; the back key closes it, not a screen beneath it.
        _advert->Model()->PressClose();
        _advert->Sync();
        return;
    }
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        // The desktop's stand-in for the phone's back control, only while it is shown; on the
        // main menu, where there is nothing to go back to, it offers to leave the game.
        if (_game == nullptr || screens::ConfirmDialog::Shown(this) != nullptr) {
            return;
        }
        if (_game->Navigator().IsBackButtonShown()) {
            _game->Navigator().PressBackButton();
        } else if (const ui::Canvas* top = _game->Navigator().GetTopCanvas();
                   top != nullptr && top->GetKey() == CanvasKey::MainMenu) {
            if (auto* menu = qobject_cast<screens::MainMenuScreen*>(Screen(CanvasKey::MainMenu))) {
                menu->AskToLeave();
            }
        }
        return;
    }
    if (event->key() == Qt::Key_S && !event->isAutoRepeat() && _game != nullptr) {
        const QString file = QString::fromStdString(_game->Game().NextScreenshotPath());
        // The key gives no other sign, so the banner says where the picture went.
        if (SaveScreenshot(file)) {
            _game->Context().Notifications().ShowNotification(
                "Screenshot saved to " + file.toStdString(), NotificationType::Success,
                kScreenshotNoticeSeconds);
        } else {
            engine::Log::Warning("Could not save the screenshot " + file.toStdString());
            _game->Context().Notifications().ShowNotification(
                "The screenshot could not be saved to " + file.toStdString(),
                NotificationType::Warning, kScreenshotNoticeSeconds);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    const bool unsaved = _game != nullptr && _game->Game().GetTeamPickedStatus() &&
                         _game->Context().LocalSaves().HasUnsavedProgress();
    // The flag lets the second `close()`, made by `quit` below, pass; without it the same question
    // would come up again.
    if (_closeConfirmed || !unsaved) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // Another close request while the question is open leaves that dialog as it is and adds no
    // second one.
    if (screens::ConfirmDialog::Shown(this) != nullptr) {
        return;
    }
    const auto quit = [this] {
        _closeConfirmed = true;
        close();
    };
    screens::ConfirmDialog::Ask(
        this, QStringLiteral("Quit without saving?"),
        QStringLiteral("What you have played since the last save is lost when the game closes."),
        {{QStringLiteral("Save and quit"), QStringLiteral("confirmSaveAndQuit"),
          [this, quit] {
              // A failed save says why in the banner, and the game stays open.
              if (_game->Context().LocalSaves().SaveGame().Ok()) {
                  quit();
              }
          },
          true},
         {QStringLiteral("Quit"), QStringLiteral("confirmQuit"), quit},
         {QStringLiteral("Cancel"), QStringLiteral("confirmCancel"), nullptr}});
}

bool GameWindow::SaveScreenshot(const QString& file) {
    // A folder that cannot be made is not reported here; the save below then fails and returns
    // false.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The format is fixed as PNG, whatever extension the file name has.
    return grab().save(file, "PNG");
}

}  // namespace cw::app
