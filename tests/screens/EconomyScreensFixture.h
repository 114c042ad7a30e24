#pragma once

// The economy's screens are tested inside a running game on a device whose clock the test sets:
// a new game with the team of ID 5, started through the save slot and set-up screens, with the
// account signed in and loaded from the embedded cloud store in the test's data folder.

#include <memory>

#include "SeasonScreenFixture.h"
#include "economy/BallSystem.h"
#include "economy/ItemDatabase.h"
#include "economy/screens/OfficeTabView.h"
#include "engine/Clock.h"
#include "persistence/CloudSaveManager.h"
#include "persistence/DateTime.h"

namespace cw::testing {

// 2026-03-02 12:00:00 UTC.
inline constexpr int64_t kLastSpinMorning = 1772452800;
inline constexpr int64_t kHourSeconds = 3600;

class EconomyScreensFixture : public SeasonScreenFixture {
protected:
    static constexpr int kUserTeamID = 5;

    void SetUp() override {
        SeasonScreenFixture::SetUp();
        StartOnThisDevice(0);
    }

    // The device's clock for the cloud manager, a new game in `slot` and the loaded account.
    void StartOnThisDevice(int slot) {
        Context().CloudSaves().SetClock(clock);
        StartNewGame(slot, kUserTeamID);
        for (int i = 0; i < 600 && Context().CloudSaves().GetAccountState() !=
                                       CloudSaveManager::AccountState::Loaded;
             ++i) {
            Step();
        }
        ASSERT_EQ(Context().CloudSaves().GetAccountState(), CloudSaveManager::AccountState::Loaded);
    }

    template <class T>
    T* ScreenAs(CanvasKey key) const {
        return static_cast<T*>(Screen(key));
    }
    TeamPtr UserTeam() const { return League().GetTeam(kUserTeamID); }
    screens::OfficeTabView* Office() const {
        return static_cast<screens::OfficeTabView*>(Menu()->Page(screens::MainMenuTab::Office));
    }
    void SetGems(int gems) { Game().AddToGems(gems - Game().GetGems()); }
    const GameItem& Item(int id) const { return *Context().Items().GetGameItemByID(id); }
    int FirstItemOf(ItemType type) const {
        for (const GameItem& item : Context().Items().GetGameItems()) {
            if (item.GetItemType() == type) {
                return item.GetItemID();
            }
        }
        ADD_FAILURE() << "no item of the kind";
        return 0;
    }
    // The main menu opened again, which fills the office tab, and the tab shown.
    void ShowOffice() {
        Context().Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu, UserTeam());
        Step(3);
        SelectTab(screens::MainMenuTab::Office);
        Step(5);
    }
    std::vector<CanvasKey> Stack() const {
        std::vector<CanvasKey> keys;
        for (const ui::Canvas* canvas : Context().Navigator().GetOpenedCanvasses()) {
            keys.push_back(*canvas->GetKey());
        }
        return keys;
    }
    // The screenshot at 1280x720, then again on a 1920x1080 window as "<name>_1080".
    void Screenshots(const QString& name) {
        Screenshot(name);
        window->resize(1920, 1080);
        Step(2);
        Screenshot(name + "_1080");
        window->resize(1280, 720);
        Step(2);
    }
    // Steps until the ball game has picked its ball, with a bound.
    bool StepUntilPicked() {
        for (int i = 0; i < 3000; ++i) {
            if (Context().Balls().GetState() == BallGameState::Picked) {
                return true;
            }
            Step();
        }
        return false;
    }

    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kLastSpinMorning);
};

}  // namespace cw::testing
