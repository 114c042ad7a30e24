#pragma once

// Shared set-up of the draft tests: a scene with the configuration, a league of 30 teams read
// as a new game reads it (snake-ordered picks), the game state in the off-season with the
// user's team, and the draft system after its first frame; plus a recorder of the draft's
// events.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftPick.h"
#include "offseason/DraftSystem.h"
#include "offseason/StaffMember.h"
#include "offseason/StaffSystem.h"
#include "season/LeagueSystem.h"
#include "services/FakeAnalyticsService.h"
#include "services/FakeRemoteConfigService.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"
#include "ui/Canvas.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"

namespace cw::draft_testing {

inline constexpr int kLeagueSize = 30;
// The team at place 12 of the league file: overall picks 12 and 49 before any trade.
inline constexpr int kUserTeamID = 11;

inline Config DraftConfig() {
    return Config::WithPositions(Config::UniformBasketballPositions(3));
}

inline std::string DraftLeagueText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "Team " + std::to_string(i) + ",60\n";
    }
    text.pop_back();
    return text;
}

// What the draft system announced, in order.
struct DraftEvents {
    struct Picked {
        PlayerPtr player;
        int teamID;
        int pick;
    };

    DraftEvents() {
        subscriptions.push_back(DraftSystem::OnPlayerPicked.Subscribe(
            [this](const PlayerPtr& player, const TeamPtr& team, int pick) {
                picked.push_back({player, team ? team->GetTeamID() : -2, pick});
            }));
        subscriptions.push_back(DraftSystem::OnDraftEnded.Subscribe([this] { ++draftEnded; }));
        subscriptions.push_back(DraftSystem::OnGetDraftOrder.Subscribe(
            [this](const DraftOrderPtr& order) { orders.push_back(order); }));
        subscriptions.push_back(DraftSystem::OnDraftClassUpdated.Subscribe(
            [this](const DraftClassPtr& draftClass) { classes.push_back(draftClass); }));
    }

    std::vector<Picked> picked;
    int draftEnded = 0;
    std::vector<DraftOrderPtr> orders;
    std::vector<DraftClassPtr> classes;
    std::vector<engine::Subscription> subscriptions;
};

class DraftScene {
public:
    explicit DraftScene(int userTeamID = kUserTeamID, Config config = DraftConfig(),
                        int leagueSize = kLeagueSize)
        : play(FirstFrameLater(std::move(config))) {
        const TeamsReadResult read =
            league->ReadTeamsFromText(DraftLeagueText(leagueSize), "test league", false);
        EXPECT_TRUE(read.Ok()) << read.error;
        game->SetLoadData(SeasonStage::Playoffs, 0, 0, userTeamID);
        scene.Tick(0.0f);
    }

    // The end of the playoffs, as the game state switches to the off-season.
    void StartOffSeason() { game->ChangeSeasonStage(nullptr, SeasonStage::OffSeason); }

    TeamPtr Team(int id) const { return league->GetTeam(id); }
    TeamPtr UserTeam() const { return Team(game->GetTeamID()); }

    // The first frame waits until the league is read and the game state loaded.
    static GameSceneOptions FirstFrameLater(Config config) {
        GameSceneOptions options = testing::PlayScene::Options(std::move(config));
        options.runFirstFrame = false;
        return options;
    }

    testing::PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    ConfigManager* configManager = &play.Context().Configuration();
    LeagueSystem* league = &play.League();
    GameManager* game = &play.Game();
    DraftSystem* draft = &play.Context().Draft();
};

// Everything the prospect screen talks to: the services (recording analytics, a remote
// configuration the test fills), the league and the game state with the wallet, the navigator
// over headless screens, the staff and the draft. `remoteValues` is what the remote
// configuration hands out once fetched.
class ProspectScreenScene {
public:
    explicit ProspectScreenScene(nlohmann::json remoteValues = nlohmann::json::object())
        : play(WithRemoteValues(std::move(remoteValues))) {
        const TeamsReadResult read =
            league->ReadTeamsFromText(DraftLeagueText(kLeagueSize), "test league", false);
        EXPECT_TRUE(read.Ok()) << read.error;
        game->SetLoadData(SeasonStage::Playoffs, 0, 0, kUserTeamID);
        // The first frame subscribes and requests the remote configuration; the second takes
        // its answer.
        scene.Tick(0.0f);
        scene.Tick(0.0f);
    }

    PlayerPtr Prospect(size_t place = 0) const {
        return draft->GetUpcomingDraftClass()->GetPlayers().at(place);
    }
    void HireScout(float increasePercentage) {
        staff->OnStaffMemberHire(StaffMember(increasePercentage, {BoostType::ScoutingPercentage}),
                                 StaffSystem::kScout);
    }
    std::optional<CanvasKey> TopScreen() const {
        const ui::Canvas* top = navigation->GetTopCanvas();
        return top != nullptr ? top->GetKey() : std::nullopt;
    }
    std::vector<std::string> EventNames() const { return play.EventNames(); }

    // A remote configuration that hands out `remoteValues`, and the first frame after the
    // league is read.
    static GameSceneOptions WithRemoteValues(nlohmann::json remoteValues) {
        GameSceneOptions options = DraftScene::FirstFrameLater(DraftConfig());
        options.configureServices = [values = std::move(remoteValues)](Services& services) {
            auto remote = std::make_unique<FakeRemoteConfigService>(*services.GetScene());
            remote->SetRemoteValues(values);
            services.SetRemoteConfig(std::move(remote));
        };
        return options;
    }

    testing::PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    Services* services = &play.Scene().ServiceHub();
    FakeAnalyticsService* analytics = &play.Analytics();
    LeagueSystem* league = &play.League();
    GameManager* game = &play.Game();
    Navigation* navigation = &play.Context().Navigator();
    StaffSystem* staff = &play.Context().Staff();
    DraftSystem* draft = &play.Context().Draft();
};

// Overall numbers of the team's picks, in the order the team holds them.
inline std::vector<int> OverallNumbers(const Team& team) {
    std::vector<int> numbers;
    for (const DraftPickPtr& pick : team.GetDraftPicks()) {
        numbers.push_back(pick->GetTotalPickNumber());
    }
    return numbers;
}

inline DraftPickPtr FindPick(const Team& team, int overall) {
    for (const DraftPickPtr& pick : team.GetDraftPicks()) {
        if (pick->GetTotalPickNumber() == overall) {
            return pick;
        }
    }
    return nullptr;
}

// A trade of one pick: it leaves `from` and is appended to `to`'s list.
inline void MovePick(Team& from, Team& to, int overall) {
    const DraftPickPtr pick = FindPick(from, overall);
    ASSERT_NE(pick, nullptr) << from.GetTeamName() << " holds no pick " << overall;
    from.RemoveDraftPick(pick);
    to.AddDraftPick(pick);
}

inline int TotalPicksHeld(LeagueSystem& league) {
    int held = 0;
    for (const TeamPtr& team : league.GetTeams()) {
        held += static_cast<int>(team->GetDraftPicks().size());
    }
    return held;
}

}  // namespace cw::draft_testing
