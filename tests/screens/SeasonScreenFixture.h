#pragma once

// Screen tests of the season's screens play the game as a person would: they press the save
// slots, the set-up controls, the tabs and the play tab's controls, and step frames until the
// doors have opened again.

#include <QAbstractButton>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "support/ScreenFixture.h"
#include "ui/Navigation.h"
#include "ui/TeamSelection.h"
#include "ui/screens/LeagueTabView.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PlayTabView.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/TabMenu.h"

namespace cw::testing {

class SeasonScreenFixture : public ScreenFixture {
protected:
    // A new window over the same data folder, as when the game is started again.
    void Reopen() {
        window.reset();
        engine::Random::Seed(777);
        app::GameWindowOptions options;
        options.dataDirectory = _dataFolder.path().toStdString();
        options.runFrameTimer = false;
        options.transition = TransitionSettings::Instant();
        window = std::make_unique<app::GameWindow>(options);
        window->resize(1280, 720);
        window->show();
        Step(2);
    }

    bool IsTop(CanvasKey key) const {
        const ui::Canvas* top = Context().Navigator().GetTopCanvas();
        return top != nullptr && top->GetKey() == key;
    }

    screens::MainMenuScreen* Menu() const {
        return static_cast<screens::MainMenuScreen*>(Screen(CanvasKey::MainMenu));
    }
    screens::PlayTabView* PlayTab() const {
        return static_cast<screens::PlayTabView*>(Menu()->Page(screens::MainMenuTab::Play));
    }
    screens::LeagueTabView* LeagueTab() const {
        return static_cast<screens::LeagueTabView*>(Menu()->Page(screens::MainMenuTab::League));
    }

    // Presses a save slot's own control and waits for the set-up screen or the main menu.
    void PressSlot(int slot) {
        Click(("saveSlotButton" + std::to_string(slot)).c_str());
        StepUntilIdle();
    }

    // From the start-up screen: a new game in `slot` with the team of ID `teamID`, chosen the
    // way the team overview chooses, then the start control.
    void StartNewGame(int slot, int teamID, const char* rulesButton = "rulesButtonClassic") {
        PressSlot(slot);
        ASSERT_TRUE(IsTop(CanvasKey::Setup));
        Context().Selection().SelectTeam(teamID);
        Step();
        // The season's screens are tested under the designed rules, unless a test asks.
        Click(rulesButton);
        Click("startGameButton");
        StepUntilIdle();
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
    }

    void SelectTab(screens::MainMenuTab tab) {
        Click(
            ("tab" + screens::MainMenuTabTitles()[static_cast<size_t>(tab)].toStdString()).c_str());
        for (int i = 0; i < 60 && Menu()->Tabs()->IsScrolling(); ++i) {
            Step();
        }
    }

    // The play tab's advance: its simulate control when the user's team plays, its skip
    // control otherwise. A week of the user's team ends on the match result; its way back to
    // the menu is taken as a player would.
    void PressAdvance() {
        ASSERT_TRUE(IsTop(CanvasKey::MainMenu));
        if (PlayTab()->SimButtons()->isVisible()) {
            Click("simulateButton");
        } else {
            Click("skipButton");
        }
        PlayUntilIdle();
        ReturnToMenuFromResult();
    }

    // Frames until the league has played and the doors are open again. The window is drawn
    // once at the end, as a person would only look then; drawing every frame of a long season
    // would only cost time.
    void PlayUntilIdle(int maxFrames = 5000) {
        window->StepFrame(1.0f / 60.0f);
        for (int i = 0; i < maxFrames && window->Game().IsBusy(); ++i) {
            window->StepFrame(1.0f / 60.0f);
        }
        Step();
    }

    void ReturnToMenuFromResult() {
        if (!IsTop(CanvasKey::MatchResult)) {
            return;
        }
        Click("backToMenuButton");
        StepUntilIdle();
    }

    // Advances until `done` holds, at most `maxWeeks` times.
    bool AdvanceUntil(const std::function<bool()>& done, int maxWeeks) {
        for (int i = 0; i < maxWeeks && !done(); ++i) {
            PressAdvance();
            if (::testing::Test::HasFatalFailure()) {
                return false;
            }
        }
        return done();
    }

    GameManager& Game() const { return Context().Game(); }
    LeagueSystem& League() const { return Context().League(); }
};

}  // namespace cw::testing
