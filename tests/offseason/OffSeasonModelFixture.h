#pragma once

// Screen models of the off-season are tested against the real start-up scene, played headless
// through a short first season into its off-season.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/StoreFallback.h"

namespace cw::testing {

class OffSeasonModelFixture : public ::testing::Test {
protected:
    static constexpr int kUserTeamID = 11;
    static constexpr int kTeams = 30;

    OffSeasonModelFixture() : play(PlayConfig(2, 1, std::make_shared<ScriptedSimulator>())) {
        play.ReadLeague(kTeams);
        play.StartGame(kUserTeamID);
    }

    void PlayToOffSeason() {
        for (int advance = 0;
             advance < 200 && play.Game().GetSeasonStage() != SeasonStage::OffSeason; ++advance) {
            play.Advance();
        }
        ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::OffSeason);
    }

    GameContext& Context() { return play.Scene().Context(); }
    TeamPtr UserTeam() { return Context().UserTeam(); }
    std::optional<CanvasKey> TopScreen() {
        const ui::Canvas* top = Context().Navigator().GetTopCanvas();
        return top != nullptr ? top->GetKey() : std::nullopt;
    }
    void SetGems(int gems) { play.Game().AddToGems(gems - play.Game().GetGems()); }

    // A build without a store screen, and one with every screen.
    static ScreenAvailability WithoutStore() {
        return [](CanvasKey key) { return key != CanvasKey::Store; };
    }
    static ScreenAvailability EveryScreen() {
        return [](CanvasKey) { return true; };
    }

    PlayScene play;
};

}  // namespace cw::testing
