#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftSystem.h"
#include "offseason/OffSeasonModelFixture.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"

namespace cw {
namespace {

// A whole first season of the real start-up scene, played to the off-season.
class DraftPlayTest : public testing::OffSeasonModelFixture {
protected:
    int AnalyticsCount(const std::string& name) const {
        int count = 0;
        for (const std::string& event : play.EventNames()) {
            count += event == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DraftPlayTest, ClassScoutedDuringTheSeasonIsDraftedInTheOffSeasonAndReplacedAfterIt) {
    DraftSystem* draft = &Context().Draft();
    const DraftClassPtr seasonClass = draft->GetUpcomingDraftClass();
    ASSERT_NE(seasonClass, nullptr);
    const PlayerPtr scouted = seasonClass->GetPlayers().at(20);
    scouted->ScoutPlayer();
    scouted->ScoutPlayer();
    EXPECT_TRUE(draft->GetTeamPicks().empty());

    PlayToOffSeason();
    // The order is taken at the off-season start; the class and its scouting stay.
    ASSERT_EQ(draft->GetTeamPicks().size(), 60u);
    EXPECT_EQ(draft->GetUpcomingDraftClass(), seasonClass);
    EXPECT_FLOAT_EQ(scouted->GetPercentageScouted(), 0.4f);

    draft->SimUntilUserPick();
    ASSERT_TRUE(DraftPlayerActions::IsDraftButtonEnabled(Context()));
    DraftPlayerActions::PressDraftButton(Context(), scouted);
    EXPECT_EQ(scouted->GetTeamID(), kUserTeamID);
    EXPECT_EQ(AnalyticsCount("player_drafted"), 1);
    EXPECT_EQ(play.Scene().Navigator().GetTopCanvas(),
              play.Scene().Navigator().GetCanvas(CanvasKey::Draft));

    int ended = 0;
    const engine::Subscription counting = DraftSystem::OnDraftEnded.Subscribe([&] { ++ended; });
    draft->SimEntireDraft();
    EXPECT_GE(ended, 1);
    EXPECT_EQ(draft->GetUpcomingDraftClass(), nullptr);
    for (const TeamPtr& team : play.League().GetTeams()) {
        EXPECT_TRUE(team->GetDraftPicks().empty()) << team->GetTeamName();
    }

    play.Game().StartNewSeason();
    play.WaitUntilIdle();
    // The new season brings a new class and the next draft's picks, and no order yet.
    ASSERT_NE(draft->GetUpcomingDraftClass(), nullptr);
    EXPECT_NE(draft->GetUpcomingDraftClass(), seasonClass);
    EXPECT_EQ(draft->GetCurrentPick(), 0);
    EXPECT_FALSE(draft->UserNowPicking());
    for (const TeamPtr& team : play.League().GetTeams()) {
        EXPECT_EQ(team->GetDraftPicks().size(), 2u) << team->GetTeamName();
    }
    // The drafted prospect is a league player now and took part in the season start.
    EXPECT_GE(scouted->GetAge(), 21);
    EXPECT_EQ(scouted->GetContract().GetYearsOnContract(), 1);
}

}  // namespace
}  // namespace cw
