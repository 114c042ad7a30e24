#pragma once

// The team and match-day screens are tested inside a running game: a new game with the team of
// ID 5, started through the save slot and set-up screens as a person would.

#include <QTest>
#include <string>

#include "SeasonScreenFixture.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "ui/screens/TeamTabView.h"

namespace cw::testing {

class TeamScreensFixture : public SeasonScreenFixture {
protected:
    static constexpr int kUserTeamID = 5;

    void SetUp() override {
        SeasonScreenFixture::SetUp();
        StartNewGame(0, kUserTeamID);
    }

    TeamPtr UserTeam() const { return League().GetTeam(kUserTeamID); }

    template <class T>
    T* ScreenAs(CanvasKey key) const {
        return static_cast<T*>(Screen(key));
    }

    screens::TeamTabView* TeamTab() const {
        return static_cast<screens::TeamTabView*>(Menu()->Page(screens::MainMenuTab::Team));
    }

    size_t StackSize() const { return Context().Navigator().GetOpenedCanvasses().size(); }

    // Credits a player one match record, as the simulator does.
    static void Credit(const PlayerPtr& player, int matchID, int minutes, int twoMade, int assists,
                       int rebounds = 0) {
        player->GetLatestSeason()->UpdateMatch(matchID, {{Stat::Minutes, minutes},
                                                         {Stat::TwoPointersMade, twoMade},
                                                         {Stat::TwoPointersPoints, 2 * twoMade},
                                                         {Stat::Assists, assists},
                                                         {Stat::Rebounds, rebounds}});
    }
};

}  // namespace cw::testing
