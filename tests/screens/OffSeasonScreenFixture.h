#pragma once

// The off-season's screens are tested in a game that has played its first season: the fixture
// plays it quickly through the game state (the end-to-end test presses every control instead)
// and leaves the main menu open on the play tab.

#include <QAbstractButton>
#include <algorithm>
#include <string>

#include "SeasonScreenFixture.h"
#include "model/StartingLineup.h"
#include "offseason/DraftSystem.h"
#include "ui/Notification.h"

namespace cw::testing {

class OffSeasonScreenFixture : public SeasonScreenFixture {
protected:
    static constexpr int kUserTeamID = 8;
    static constexpr int kMostAdvances = 200;

    void StartInTheOffSeason(const char* rulesButton = "rulesButtonClassic") {
        StartNewGame(0, kUserTeamID, rulesButton);
        for (int i = 0; i < kMostAdvances && Game().GetSeasonStage() != SeasonStage::OffSeason;
             ++i) {
            StartingLineup::AutoAssignMinutes(UserTeam()->GetPlayersFromTeam());
            Game().Advance();
            PlayUntilIdle();
            ReturnToMenuFromResult();
            if (!IsTop(CanvasKey::MainMenu)) {
                Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                                 UserTeam());
                Step();
            }
        }
        ASSERT_EQ(Game().GetSeasonStage(), SeasonStage::OffSeason);
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
        SelectTab(screens::MainMenuTab::Play);
    }

    TeamPtr UserTeam() const { return League().GetTeam(Game().GetTeamID()); }
    void SetGems(int gems) { Game().AddToGems(gems - Game().GetGems()); }
    DraftSystem& Draft() const { return Context().Draft(); }
    std::string NotificationText() const { return Context().Notifications().GetText(); }

    template <class T>
    T* ScreenAs(CanvasKey key) const {
        return static_cast<T*>(Screen(key));
    }
    // Clicks a button that the test holds, with the same checks as Click by name.
    void Press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled())
            << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        StepUntilIdle();
    }
    // The banner's reminders fade in game time; a screenshot waits for them.
    void WaitForNotificationToFade() {
        for (int i = 0; i < 600 && Context().Notifications().IsShown(); ++i) {
            window->StepFrame(0.05f);
        }
        Step();
    }
    void Shot(const QString& name) {
        WaitForNotificationToFade();
        Screenshot(name);
    }
    // Saves the screenshot at the usual size and at full HD, where a layout fault shows first.
    void ScreenshotBothSizes(const QString& name) {
        WaitForNotificationToFade();
        Screenshot(name);
        window->resize(1920, 1080);
        Step(2);
        Screenshot(name + "_1080");
        window->resize(1280, 720);
        Step(2);
    }
};

}  // namespace cw::testing
