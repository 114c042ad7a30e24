#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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

std::string SavePointName(SavePoint point) {
    switch (point) {
        case SavePoint::RegularSeasonMidWeek:
            return "RegularSeasonMidWeek";
        case SavePoint::PlayoffsMidSeries:
            return "PlayoffsMidSeries";
        case SavePoint::OffSeasonAfterDraft:
            return "OffSeasonAfterDraft";
    }
    return "Unknown";
}

void PrintTo(SavePoint point, std::ostream* out) {
    *out << SavePointName(point);
}

bool AnySeriesUnderway(PlayoffSystem& playoffs) {
    for (const PlayoffMatchupPtr& series :
         playoffs.GetRound(playoffs.GetPlayoffRound())->GetMatchups()) {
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
            ASSERT_TRUE(run.Context().Checklist().GetChecklist()[ChecklistView::kDraftItem]);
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
    std::vector<std::pair<int, int>> picks;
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
    run.Context().Staff().OnStaffMemberHire(negotiator, StaffSystem::kNegotiator);
    // Tick the draft item, and bring the other two up to date as every refresh does.
    run.Context().Checklist().SetChecklist({true});
    run.Context().Checklist().CheckChecklist();
    run.Saves().GetTacticsSettings().SetDropdownValuesAfterLoading({2, 0, 1, 3});

    changes.playerID = player->GetPlayerID();
    changes.teammateID = teammate->GetPlayerID();
    changes.lineup = team->GetLineup();
    changes.staff = run.Context().Staff().GetAllStaff();
    changes.ticks = run.Context().Checklist().GetChecklist();
    for (const DraftPickPtr& pick : team->GetDraftPicks()) {
        changes.picks.push_back(pick->GetPickData());
    }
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
    std::vector<std::pair<int, int>> picks;
    for (const DraftPickPtr& pick : team->GetDraftPicks()) {
        picks.push_back(pick->GetPickData());
    }
    EXPECT_EQ(picks, changes.picks);
    if (!team->GetDraftPicks().empty()) {
        const std::vector<TradeOfferPtr>* pickOffers =
            team->GetDraftPicks().front()->GetTradeOffers();
        ASSERT_FALSE(pickOffers->empty());
        EXPECT_EQ(pickOffers->back(), player->GetTradeOffers()->back());
    }
    EXPECT_EQ(second.Context().Staff().GetAllStaff(), changes.staff);
    EXPECT_TRUE(second.Context().Staff().GetNegotiator().IsSet());
    EXPECT_EQ(second.Context().Checklist().GetChecklist(), changes.ticks);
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

// The index of the user's next match is worked out again from the loaded calendar in the
// regular season; in the other stages the saved index stands.
TEST_P(SaveGameRoundTrip, TheNextMatchIsRecomputedOnlyInTheRegularSeason) {
    const std::string slot = data.File("courtwise_0");
    int indexBefore = 0;
    {
        SaveRun first;
        first.StartNewGame();
        PlayTo(first, GetParam());
        if (GetParam() == SavePoint::RegularSeasonMidWeek) {
            // A week in which the user's team plays next, so there is a match to point at.
            first.AdvanceUntil([&first] { return first.League().HasNextGame(0); });
            ASSERT_EQ(first.Game().GetSeasonStage(), SeasonStage::RegularSeason);
        }
        indexBefore = first.League().GetNextMatchIndex();
        first.SaveTo(slot);
    }
    constexpr int kTamperedIndex = 1;
    ASSERT_NE(indexBefore, kTamperedIndex);
    testing::WriteFile(slot, testing::ReplaceValueAfter(ReadFile(slot), "{", "\"NextMatchIndex\":",
                                                        std::to_string(kTamperedIndex)));
    SaveRun second;
    second.ReadStartUpLeague();
    ASSERT_TRUE(second.Saves().LoadGame(slot).Loaded());
    if (GetParam() == SavePoint::RegularSeasonMidWeek) {
        EXPECT_EQ(second.League().GetNextMatchIndex(), indexBefore);
        const MatchPtr next = second.League().GetNextMatchData();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->IsMyTeamMatch(testing::kSaveUserTeamID));
        EXPECT_EQ(next->GetWeek(), second.Game().GetCurrentWeek() + 1);
    } else {
        EXPECT_EQ(second.League().GetNextMatchIndex(), kTamperedIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(SaveGame, SaveGameRoundTrip,
                         ::testing::Values(SavePoint::RegularSeasonMidWeek,
                                           SavePoint::PlayoffsMidSeries,
                                           SavePoint::OffSeasonAfterDraft),
                         [](const ::testing::TestParamInfo<SavePoint>& info) {
                             return SavePointName(info.param);
                         });

class SaveGameTest : public ::testing::Test {
protected:
    // A first run a few weeks into its regular season, saved into slot 0.
    std::string SaveMidSeason() {
        SaveRun first;
        first.StartNewGame();
        first.play.Advance();
        first.play.Advance();
        return first.SaveTo(Slot());
    }

    std::string Slot() const { return data.File("courtwise_0"); }

    TemporaryDataDirectory data;
};

// The save lists the teams in the standings of the moment, and the league keeps that order.
TEST_F(SaveGameTest, TheTeamsAreSavedInStandingsOrder) {
    SaveRun run;
    run.StartNewGame();
    run.play.Advance();
    run.play.Advance();
    run.League().GetTeamsSortedByID();
    const nlohmann::json saved = nlohmann::json::parse(run.SaveTo(Slot()));
    std::vector<int> savedOrder;
    float previous = 2.0f;
    for (const nlohmann::json& team : saved.at("Teams")) {
        savedOrder.push_back(team.at("_teamID").get<int>());
        const int wins = team.at("_seasonStats").at("_wins").get<int>();
        const int losses = team.at("_seasonStats").at("_losses").get<int>();
        const float percentage = static_cast<float>(wins) / static_cast<float>(wins + losses);
        EXPECT_LE(percentage, previous) << "team " << savedOrder.back();
        previous = percentage;
    }
    std::vector<int> byID(savedOrder);
    std::sort(byID.begin(), byID.end());
    ASSERT_NE(savedOrder, byID) << "the standings differ from the ID order after two weeks";
    // The league's own list: its players come team by team in the list's order.
    std::vector<int> leagueOrder;
    for (const PlayerPtr& player : run.League().GetAllPlayers()) {
        if (leagueOrder.empty() || leagueOrder.back() != player->GetTeamID()) {
            leagueOrder.push_back(player->GetTeamID());
        }
    }
    EXPECT_EQ(leagueOrder, savedOrder);
}

// A save made before staff were saved, or with the staff left out, loads and leaves the staff
// system as the running game had it.
TEST_F(SaveGameTest, ASaveWithoutStaffLeavesTheStaffAlone) {
    const std::string withoutStaff = testing::WithoutStaff(SaveMidSeason());
    std::string nullStaff = withoutStaff;
    nullStaff.insert(nullStaff.size() - 2, ",\n\"Staff\":null");
    for (const std::string& text : {withoutStaff, nullStaff}) {
        testing::WriteFile(Slot(), text);
        SaveRun second;
        second.ReadStartUpLeague();
        second.Context().Staff().OnStaffMemberHire(StaffMember(1.5f, {BoostType::UpgradeChance}),
                                                   StaffSystem::kCoach);
        const AllStaff staff = second.Context().Staff().GetAllStaff();
        ASSERT_TRUE(second.Saves().LoadGame(Slot()).Loaded());
        EXPECT_EQ(second.Context().Staff().GetAllStaff(), staff);
        EXPECT_TRUE(second.Context().Staff().GetCoach().IsSet());
    }
}

// A saved lineup can name a player who has left the team since it was drawn; the game reads
// such a slot as empty, and the loaded lineup says so.
TEST_F(SaveGameTest, ALineupSlotOfAPlayerOffTheRosterIsLoadedEmpty) {
    std::string strangerID;
    {
        SaveRun first;
        first.StartNewGame();
        first.play.Advance();
        const PlayerPtr stranger = first.League().GetTeam(kOtherTeamID)->GetPlayersFromTeam()[0];
        strangerID = stranger->GetPlayerID();
        first.UserTeam()->SetPositionInLineup(stranger, kPowerForward);
        first.SaveTo(Slot());
    }
    SaveRun second;
    second.ReadStartUpLeague();
    engine::LogCapture log;
    ASSERT_TRUE(second.Saves().LoadGame(Slot()).Loaded());
    EXPECT_TRUE(log.Contains(strangerID + " in _startingPowerForward, who is not on the roster"));
    const std::vector<std::string> lineup = second.UserTeam()->GetLineup();
    // The power forward comes first in the lineup's list.
    EXPECT_EQ(lineup[0], "");
    EXPECT_EQ(std::count(lineup.begin(), lineup.end(), strangerID), 0);
}

// Teams and players subscribe themselves when they are loaded: once each, however often a
// save is loaded, and the records of the game played before the load stop listening.
TEST_F(SaveGameTest, LoadedTeamsAndPlayersListenExactlyOnce) {
    SaveMidSeason();
    SaveRun second;
    second.ReadStartUpLeague();
    const ListenerCounts systems;
    ASSERT_TRUE(second.Saves().LoadGame(Slot()).Loaded());
    const size_t players = second.League().GetAllPlayers().size();
    const size_t teams = second.League().GetTeams().size();
    ASSERT_GT(players, 0u);
    ListenerCounts expected = systems;
    expected.advance += players;
    // Finished matches are heard only by players with equipped items.
    size_t equipped = 0;
    for (const PlayerPtr& player : second.League().GetAllPlayers()) {
        equipped += player->GetEquippedItems().empty() ? 0 : 1;
    }
    expected.matchPlayed += equipped;
    expected.newSeason += players + teams;
    expected.regularSeasonFinished += teams;
    expected.contractsDue += teams;
    expected.contractExpired += teams;
    EXPECT_EQ(ListenerCounts(), expected);

    ASSERT_TRUE(second.Saves().LoadGame(Slot()).Loaded());
    EXPECT_EQ(ListenerCounts(), expected) << "a second load replaces the first";

    // The loaded season goes on: an advance plays the week and rolls each player once.
    const int week = second.Game().GetCurrentWeek();
    second.play.Advance();
    EXPECT_EQ(second.Game().GetCurrentWeek(), week + 1);
    EXPECT_EQ(ListenerCounts(), expected);
}

// Loading over a game in progress replaces it whole: the running game's records stop listening.
TEST_F(SaveGameTest, LoadingOverARunningGameReplacesIt) {
    SaveMidSeason();
    SaveRun second;
    const ListenerCounts systems;
    second.StartNewGame(kOtherTeamID);
    second.play.Advance();
    ASSERT_TRUE(second.Saves().LoadGame(Slot()).Loaded());
    EXPECT_EQ(second.Game().GetTeamID(), testing::kSaveUserTeamID);
    const size_t players = second.League().GetAllPlayers().size();
    EXPECT_EQ(GameManager::OnAdvance.ListenerCount(), systems.advance + players);
}

TEST_F(SaveGameTest, AMissingSaveFileLoadsNothing) {
    SaveRun run;
    run.ReadStartUpLeague();
    const std::string before = run.Snapshot();
    int loaded = 0;
    const engine::Subscription counting =
        LocalSaveManager::OnGameLoaded.Subscribe([&](SeasonStage, int) { ++loaded; });
    const LoadResult result = run.Saves().LoadGame(Slot());
    EXPECT_EQ(result.status, LoadResult::Status::NoSaveFile);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(run.Game().GetTeamPickedStatus());
    EXPECT_EQ(run.Snapshot(), before);
}

}  // namespace
}  // namespace cw
