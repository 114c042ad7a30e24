#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/game/GameWindow.h"
#include "engine/Random.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::testing {

// A game window on the offscreen platform with instant doors and its own data folder. Tests
// step frames themselves and save a screenshot of what they looked at under the build folder.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(4242);
        app::GameWindowOptions options;
        options.dataDirectory = _dataFolder.path().toStdString();
        options.runFrameTimer = false;
        options.transition = TransitionSettings::Instant();
        window = std::make_unique<app::GameWindow>(options);
        window->resize(1280, 720);
        window->show();
        Step(2);
    }
    void TearDown() override { window.reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            window->StepFrame(1.0f / 60.0f);
            QCoreApplication::processEvents();
        }
    }
    // Steps until the doors are open again and the league has stopped playing.
    void StepUntilIdle(int maxFrames = 5000) {
        Step();
        for (int i = 0; i < maxFrames && window->Game().IsBusy(); ++i) {
            Step();
        }
    }
    template <class T>
    T* Find(const char* objectName) const {
        return window->findChild<T*>(QString::fromLatin1(objectName));
    }
    void Click(const char* buttonName) {
        auto* button = Find<QAbstractButton>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << buttonName;
        QTest::mouseClick(button, Qt::LeftButton);
        Step();
    }
    screens::ScreenCanvas* Screen(CanvasKey key) const { return window->Screen(key); }
    // Every system of the window's game, as the screens reach them.
    GameContext& Context() const { return window->Game().Context(); }
    // Saves the window under <build>/test-output/screens/<name>.png.
    void Screenshot(const QString& name) {
        const QString folder = QStringLiteral(COURTWISE_TEST_OUTPUT_DIR) + "/screens";
        QDir().mkpath(folder);
        EXPECT_TRUE(window->SaveScreenshot(folder + "/" + name + ".png")) << name.toStdString();
    }

    QTemporaryDir _dataFolder;
    std::unique_ptr<app::GameWindow> window;
};

}  // namespace cw::testing
