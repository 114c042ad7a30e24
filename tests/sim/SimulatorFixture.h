#pragma once

// Shared set-up of the simulator tests: a headless game scene with a configuration of the
// test's; teams built from players of known skills; and settings made of a few moves and rates
// so that one rule at a time decides what happens.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Curve.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/PlayerMatchStats.h"
#include "model/PlayerSeason.h"
#include "model/PlayerSkill.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "sim/BasketballMatchSimulator.h"
#include "sim/SimulatorSettings.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {

// Every position weights the thirteen skills alike, so a player whose skills all equal R is
// rated R.
inline Config UniformSimulatorConfig() {
    return Config::WithPositions(Config::UniformBasketballPositions(3));
}

// Before its first frame, so that the systems' first-frame listeners stay out of the matches the
// tests play by hand.
class SimulatorScene {
public:
    explicit SimulatorScene(Config config = UniformSimulatorConfig())
        : play(Options(std::move(config))),
          configManager(&play.Context().Configuration()),
          gameManager(&play.Game()),
          league(&play.League()) {
        // No user's team unless a test picks one.
        gameManager->SetSelectedTeamID(-1);
        RestartRandom();
    }

    static GameSceneOptions Options(Config config) {
        GameSceneOptions options = PlayScene::Options(std::move(config));
        options.runFirstFrame = false;
        return options;
    }

    TeamPtr AddTeam(int id, PlayerList players) {
        auto team =
            std::make_shared<Team>(id, "Team " + std::to_string(id), 50, std::move(players));
        teams.push_back(team);
        league->SetTeams(teams, 0, {});
        return team;
    }

    // Plays the match of the league's teams and books it, as the league's weeks do.
    bool Play(MatchSimulator& simulator, Match& match, int teamToForceWin = -1) {
        MatchConditions conditions;
        conditions.userTeamID = gameManager->GetTeamID();
        conditions.teamToForceWin = teamToForceWin;
        return league->PlayMatch(simulator, match, conditions);
    }

    PlayScene play;
    ConfigManager* configManager = nullptr;
    GameManager* gameManager = nullptr;
    LeagueSystem* league = nullptr;
    TeamList teams;
};

inline std::vector<PlayerSkill> SkillsAllRated(int rating) {
    std::vector<PlayerSkill> skills;
    for (int i = 0; i < kBasketballSkillCount; ++i) {
        skills.emplace_back(static_cast<Skill>(i), rating);
    }
    return skills;
}

// A league player of the configured position whose thirteen skills are all `rating`.
inline PlayerPtr MakePlayer(std::string_view position, int rating, int teamID, int minutes = 0) {
    const Position* configured = ConfigManager::Current().PositionConfig.GetPosition(position);
    auto player = std::make_shared<Player>("Test", std::string(position), *configured, 50, teamID);
    player->SetSkills(SkillsAllRated(rating));
    player->CalculateRatingForPosition();
    player->SetMinutes(minutes);
    return player;
}

// One player of each position, all rated alike.
inline PlayerList FivePlayers(int teamID, int rating) {
    PlayerList players;
    for (std::string_view position : kLineupPositions) {
        players.push_back(MakePlayer(position, rating, teamID));
    }
    return players;
}

// A squad generated as the league makes one: three players per position around `rating`.
inline PlayerList GeneratedSquad(int teamID, int rating) {
    PlayerList players;
    for (const Position& position : ConfigManager::Current().PositionConfig.GetPositions()) {
        for (int i = 0; i < 3; ++i) {
            players.push_back(std::make_shared<Player>("Gen", position.GetPositionName(), position,
                                                       rating, teamID));
        }
    }
    return players;
}

inline NextMove OnlyMove(Move move) {
    return NextMove(move, engine::Curve({{0.0f, 1.0f}}));
}

// Settings in which every action succeeds with the same chance and no defence ever succeeds.
inline SimulatorSettings PlainSettings(std::vector<NextMove> moves,
                                       SuccessRate rate = {1.0f, 1.0f}) {
    SimulatorSettings settings;
    settings.scoringRate = 1.0f;
    settings.passSuccessRate = rate;
    settings.twoPointSuccessRate = rate;
    settings.threePointSuccessRate = rate;
    settings.dunkSuccessRate = rate;
    settings.layupSuccessRate = rate;
    settings.dribbleSuccessRate = rate;
    settings.blockSuccessRate = {0.0f, 0.0f};
    settings.stealSuccessRate = {0.0f, 0.0f};
    settings.nextMoves = std::move(moves);
    return settings;
}

inline const PlayerMatchStats* RecordOf(const Player& player, int matchID) {
    const PlayerSeason* season = player.GetLatestSeason();
    if (season == nullptr) {
        return nullptr;
    }
    for (const PlayerMatchStats& record : season->GetMatchStats()) {
        if (record.GetMatchID() == matchID) {
            return &record;
        }
    }
    return nullptr;
}

inline int StatOf(const Player& player, int matchID, Stat stat) {
    const PlayerMatchStats* record = RecordOf(player, matchID);
    return record != nullptr ? record->GetTotal(stat) : 0;
}

inline int TeamTotal(const Team& team, int matchID, Stat stat) {
    int total = 0;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        total += StatOf(*player, matchID, stat);
    }
    return total;
}

inline int TeamPoints(const Team& team, int matchID) {
    int total = 0;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        if (const PlayerMatchStats* record = RecordOf(*player, matchID)) {
            total += record->GetPoints();
        }
    }
    return total;
}

}  // namespace cw::testing
