#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/ChecklistView.h"
#include "economy/OwnedGameItem.h"
#include "engine/Log.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "offseason/DraftPick.h"
#include "offseason/StaffMember.h"
#include "offseason/TradeOffer.h"
#include "persistence/SaveTestSupport.h"
#include "season/PlayoffRound.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ListenerCounts;
using testing::ReadFile;
using testing::SaveRun;
using testing::TemporaryDataDirectory;

constexpr int kOtherTeamID = 4;

enum class SavePoint { RegularSeasonMidWeek, PlayoffsMidSeries, OffSeasonAfterDraft };

std::string SavePointName(const ::testing::TestParamInfo<SavePoint>& info) {
    switch (info.param) {
        case SavePoint::RegularSeasonMidWeek:
            return "RegularSeasonMidWeek";
        case SavePoint::PlayoffsMidSeries:
            return "PlayoffsMidSeries";
        case SavePoint::OffSeasonAfterDraft:
            return "OffSeasonAfterDraft";
    }
    return "Unknown";
}

bool AnySeriesUnderway(PlayoffSystem& playoffs) {
    for (const PlayoffMatchupPtr& series : playoffs.GetRound(playoffs.GetPlayoffRound())->GetMatchups()) {
        const auto [home, away] = series->GetSeriesScore();
        if (home + away > 0 && !series->GetMatchupStatus()) {
            return true;
        }
    }
    return false;
}

void PlayTo(SaveRun& run, SavePoint point) {
    switch (point) {
        case SavePoint::RegularSeasonMidWeek:
            run.play.Advance();
            run.play.Advance();
            ASSERT_EQ(run.Game().GetSeasonStage(), SeasonStage::RegularSeason);
            break;
        case SavePoint::PlayoffsMidSeries:
            run.AdvanceToStage(SeasonStage::Playoffs);
            run.play.Advance();
            ASSERT_EQ(run.Game().GetSeasonStage(), SeasonStage::Playoffs);
            ASSERT_TRUE(AnySeriesUnderway(run.Playoffs()));
            break;
        case SavePoint::OffSeasonAfterDraft:
            run.AdvanceToStage(SeasonStage::OffSeason);
            run.RunDraft();
            ASSERT_TRUE(ChecklistView::Instance->GetChecklist()[ChecklistView::kDraftItem]);
            break;
    }
}

// What a user may have changed besides playing: minutes, the trading block, an equipped item, a
// lineup slot, an offer that asks for two of his players (and his pick, when he holds one), a
// hired negotiator, a checklist tick and his tactics.
struct Changes {
    std::string playerID;
    std::string teammateID;
    std::vector<std::string> lineup;
    AllStaff staff;
    std::vector<bool> ticks;
};

Changes MakeChanges(SaveRun& run) {
    Changes changes;
    const TeamPtr team = run.UserTeam();
    const PlayerPtr player = team->GetPlayersFromTeam().at(0);
    const PlayerPtr teammate = team->GetPlayersFromTeam().at(1);
    player->SetMinutes(33);
    player->ToggleTradingBlockStatus();
    player->AssignItem(OwnedGameItem(2, 4, 1));
    team->SetPositionInLineup(player, kCenter);

    const TeamPtr other = run.League().GetTeam(kOtherTeamID);
    auto offer = std::make_shared<TradeOffer>(other->GetTeamID());
    offer->AddTeammate(*player);
    offer->AddTeammate(*teammate);
    offer->AddAsset(*other->GetPlayersFromTeam().at(0));
    player->AddTradeOffer(offer);
    teammate->AddTradeOffer(offer);
    if (!team->GetDraftPicks().empty()) {
        offer->AddTeammate(*team->GetDraftPicks().front());
        team->GetDraftPicks().front()->AddTradeOffer(offer);
    }

    StaffMember negotiator(1.4f, {BoostType::LowerSalary});
    StaffSystem::Instance->OnStaffMemberHire(negotiator, StaffSystem::kNegotiator);
    // Tick the draft item, and bring the other two up to date as every refresh does.
    ChecklistView::Instance->SetChecklist({true});
    ChecklistView::Instance->CheckChecklist();
    run.Saves().GetTacticsSettings().SetDropdownValuesAfterLoading({2, 0, 1, 3});

    changes.playerID = player->GetPlayerID();
    changes.teammateID = teammate->GetPlayerID();
    changes.lineup = team->GetLineup();
    changes.staff = StaffSystem::Instance->GetAllStaff();
    changes.ticks = ChecklistView::Instance->GetChecklist();
    return changes;
}

// What the saving run's player held, kept as values: the record itself stays with its run.
struct PlayerFacts {
    int salary = 0;
    int years = 0;
    std::vector<int> skills;
    size_t seasons = 0;
    int matches = 0;
    float points = 0.0f;

    explicit PlayerFacts(const Player& player)
        : salary(player.GetContract().GetYearlySalary()),
          years(player.GetContract().GetYearsOnContract()),
          seasons(player.GetSeasonStats().size()),
          matches(player.GetLatestSeason()->GetMatchCount()),
          points(player.GetAllTimePoints()) {
        for (const PlayerSkill& skill : player.GetSkills()) {
            skills.push_back(skill.GetRatingForSkill());
        }
    }
    bool operator==(const PlayerFacts&) const = default;
};

PlayerPtr FindPlayer(const Team& team, const std::string& playerID) {
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (player->GetPlayerID() == playerID) {
            return player;
        }
    }
    return nullptr;
}

class SaveGameRoundTrip : public ::testing::TestWithParam<SavePoint> {
protected:
    TemporaryDataDirectory data;
};

// A league saved at each point of the season and loaded by a later run is the same league: its
// second save is the first byte for byte, and the things a user looks at read the same.
TEST_P(SaveGameRoundTrip, ALoadedLeagueSavesAsTheSameFile) {
    const std::string slot = data.File("courtwise_0");
    std::string saved;
    Changes changes;
    std::optional<PlayerFacts> before;
    SeasonStage stage{};
    int week = 0;
    int season = 0;
    {
        SaveRun first;
        first.StartNewGame();
        PlayTo(first, GetParam());
        changes = MakeChanges(first);
        saved = first.SaveTo(slot);
        before.emplace(*FindPlayer(*first.UserTeam(), changes.playerID));
        EXPECT_GT(before->matches, 0) << "the player has played";
        stage = first.Game().GetSeasonStage();
        week = first.Game().GetCurrentWeek();
        season = first.Game().GetCurrentSeason();
    }
    SaveRun second;
    second.ReadStartUpLeague();
    int loadedEvents = 0;
    const engine::Subscription loaded =
        LocalSaveManager::OnGameLoaded.Subscribe([&](SeasonStage loadedStage, int loadedWeek) {
            ++loadedEvents;
            EXPECT_EQ(loadedStage, stage);
            EXPECT_EQ(loadedWeek, week);
        });
    const LoadResult result = second.Saves().LoadGame(slot);
    ASSERT_TRUE(result.Loaded()) << result.error;
    EXPECT_EQ(loadedEvents, 1);

    EXPECT_EQ(second.SaveTo(data.File("courtwise_1")), saved);

    EXPECT_EQ(second.Game().GetSeasonStage(), stage);
    EXPECT_EQ(second.Game().GetCurrentWeek(), week);
    EXPECT_EQ(second.Game().GetCurrentSeason(), season);
    EXPECT_EQ(second.Game().GetTeamID(), testing::kSaveUserTeamID);
    EXPECT_TRUE(second.Game().GetTeamPickedStatus());
    const TeamPtr team = second.UserTeam();
    ASSERT_NE(team, nullptr);
    const PlayerPtr player = FindPlayer(*team, changes.playerID);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(PlayerFacts(*player), *before);
    EXPECT_EQ(player->GetMinutes(), 33);
    EXPECT_TRUE(player->GetTradingBlockStatus());
    ASSERT_EQ(player->GetEquippedItems().size(), 1u);
    EXPECT_EQ(player->GetEquippedItems()[0].GetItemID(), 2);
    EXPECT_EQ(team->GetLineup(), changes.lineup);
    // One offer asks for both players, so both hold the same offer.
    const PlayerPtr teammate = FindPlayer(*team, changes.teammateID);
    ASSERT_NE(teammate, nullptr);
    ASSERT_NE(player->GetTradeOffers(), nullptr);
    ASSERT_NE(teammate->GetTradeOffers(), nullptr);
    EXPECT_EQ(player->GetTradeOffers()->back(), teammate->GetTradeOffers()->back());
    EXPECT_EQ(StaffSystem::Instance->GetAllStaff(), changes.staff);
    EXPECT_TRUE(StaffSystem::Instance->GetNegotiator().IsSet());
    EXPECT_EQ(ChecklistView::Instance->GetChecklist(), changes.ticks);
    EXPECT_THAT(second.Saves().GetTacticsSettings().GetStoredValues(), ElementsAre(2, 0, 1, 3));
}

// The match ID counter is not saved; a loaded league must not hand out an ID its matches or its
// players' records already carry.
TEST_P(SaveGameRoundTrip, NewMatchesOfALoadedGameGetUnusedIDs) {
    const std::string slot = data.File("courtwise_0");
    {
        SaveRun first;
        first.StartNewGame();
        PlayTo(first, GetParam());
        first.SaveTo(slot);
    }
    SaveRun second;
    second.ReadStartUpLeague();
    ASSERT_TRUE(second.Saves().LoadGame(slot).Loaded());
    int highest = second.League().GetHighestMatchID();
    for (const PlayoffMatchupPtr& series : second.Playoffs().GetAllPlayoffsMatchups()) {
        for (const MatchPtr& match : series->GetMatches()) {
            highest = std::max(highest, match->GetMatchID());
        }
    }
    EXPECT_GT(highest, 0);
    EXPECT_GT(second.Game().PeekNextMatchID(), highest);
}

INSTANTIATE_TEST_SUITE_P(SaveGame, SaveGameRoundTrip,
                         ::testing::Values(SavePoint::RegularSeasonMidWeek,
                                           SavePoint::PlayoffsMidSeries,
                                           SavePoint::OffSeasonAfterDraft),
                         SavePointName);

}  // namespace
}  // namespace cw
