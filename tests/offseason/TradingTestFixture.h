#pragma once

// Shared set-up of the trading tests: a scene with the systems a trade touches (services with a
// recording analytics service, configuration, league, game state and wallet, navigator over
// headless screens, an instant transition, the banner and the trading system), a small league of
// teams whose players have known salaries, and assets of a fixed trade value.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/ITradeable.h"
#include "offseason/StaffMember.h"
#include "offseason/StaffSystem.h"
#include "offseason/TradeOffer.h"
#include "offseason/TradingSystem.h"
#include "season/LeagueSystem.h"
#include "services/FakeAnalyticsService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"
#include "ui/HeadlessCanvasSet.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/TransitionAnimation.h"

namespace cw::testing {

inline constexpr int kTestSalaryCap = 100'000'000;
inline constexpr int kUserTeamID = 0;

// An asset whose trade value the test decides; it belongs to no team, so it serves the judge and
// the offer builder but is never executed.
class FixedValueAsset final : public ITradeable {
public:
    FixedValueAsset(std::string id, int value) : _id(std::move(id)), _value(value) {}

    int CalculateTradeValue() override { return _value; }
    std::string GetTradeableID() const override { return _id; }
    void AddToTrade(int) override {}
    void AddTradeOffer(const TradeOfferPtr& tradeOffer) override { _offers.push_back(tradeOffer); }
    const std::vector<TradeOfferPtr>* GetTradeOffers() const override { return &_offers; }
    void RemoveTradeOffer(const TradeOfferPtr& tradeOffer) override {
        std::erase(_offers, tradeOffer);
    }
    void RemoveTradeOffers() override { _offers = {}; }

private:
    std::string _id;
    int _value;
    std::vector<TradeOfferPtr> _offers;
};

inline TradeablePtr Asset(const std::string& id, int value) {
    return std::make_shared<FixedValueAsset>(id, value);
}

inline std::vector<TradeablePtr> Assets(const std::vector<int>& values) {
    std::vector<TradeablePtr> assets;
    for (size_t i = 0; i < values.size(); ++i) {
        assets.push_back(Asset("asset " + std::to_string(i), values[i]));
    }
    return assets;
}

inline Config TradingConfig() {
    Config config = UniformConfig();
    config.SalaryCap = kTestSalaryCap;
    config.DraftRounds = 2;
    config.PlayersPerDraftRound = 30;
    return config;
}

// The trading scene. Team t holds `playersPerTeam` players rated 60 + t, each paid 1,000,000,
// and two picks of a draft of two rounds of 30: round 1 number t + 1 and round 2 number
// teamCount - t.
class TradingScene {
public:
    explicit TradingScene(int teamCount = 4, int playersPerTeam = 3) : play(FirstFrameLater()) {
        game->SetLoadData(SeasonStage::OffSeason, 0, 0, kUserTeamID);
        TeamList teams;
        for (int id = 0; id < teamCount; ++id) {
            teams.push_back(MakeTeam(id, playersPerTeam, teamCount));
        }
        league->SetTeams(teams, 0, {});
        scene.Tick(0.0f);
    }

    TeamPtr Team(int id) const { return league->GetTeam(id); }
    PlayerPtr PlayerOf(int teamID, size_t index) const {
        return Team(teamID)->GetPlayersFromTeam().at(index);
    }
    DraftPickPtr PickOf(int teamID, size_t index) const {
        return Team(teamID)->GetDraftPicks().at(index);
    }

    StaffSystem& AddStaff() { return *staff; }
    void HireNegotiator(float percentage, BoostType boostType) {
        AddStaff().OnStaffMemberHire(StaffMember(percentage, {boostType}),
                                     StaffSystem::kNegotiator);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(1.0f / 60.0f);
        }
    }

    ui::Canvas* TopCanvas() const { return navigation->GetTopCanvas(); }
    ui::Canvas* Canvas(CanvasKey key) const { return navigation->GetCanvas(key); }

    PlayScene play;
    engine::Scene& scene = play.Scene().Scene();
    Services* services = &play.Scene().ServiceHub();
    FakeAnalyticsService* analytics = &play.Analytics();
    ConfigManager* configManager = &play.Context().Configuration();
    LeagueSystem* league = &play.League();
    GameManager* game = &play.Game();
    Navigation* navigation = &play.Context().Navigator();
    TransitionAnimation* transition = &play.Context().Transition();
    Notification* notification = &play.Context().Notifications();
    StaffSystem* staff = &play.Context().Staff();
    TradingSystem* trading = &play.Context().Trading();

private:
    // The first frame waits until the game state is loaded and the league set.
    static GameSceneOptions FirstFrameLater() {
        GameSceneOptions options = PlayScene::Options(TradingConfig());
        options.runFirstFrame = false;
        return options;
    }

    static TeamPtr MakeTeam(int id, int playersPerTeam, int teamCount) {
        PlayerList players;
        for (int i = 0; i < playersPerTeam; ++i) {
            PlayerPtr player = MakePlayer("Center", 60 + id, id);
            player->SetContract(Contract::WithTerms(1'000'000, 3));
            players.push_back(std::move(player));
        }
        auto team =
            std::make_shared<cw::Team>(id, "Team " + std::to_string(id), 60, std::move(players));
        team->AddDraftPick(std::make_shared<DraftPick>(1, id + 1));
        team->AddDraftPick(std::make_shared<DraftPick>(2, teamCount - id));
        return team;
    }
};

}  // namespace cw::testing
