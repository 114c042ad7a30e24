#pragma once

// Shared set-up of the playoff tests: a headless game scene, a league of small teams whose IDs
// follow the standings (team i is seed i + 1), and a simulator that decides every game by a rule
// the test chooses.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/MatchSimulator.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"
#include "support/ScoredResult.h"
#include "ui/Canvas.h"

namespace cw::testing::playoff {

// Plays a game by asking `winnerOf` which side wins; the winner scores one basket, so a game
// ends 2-0. Every call is recorded with the team it was asked to favour.
class SeriesSimulator final : public MatchSimulator {
public:
    using WinnerRule = std::function<int(const Match&)>;

    struct Call {
        int matchID;
        int homeTeamID;
        int awayTeamID;
        int teamToForceWin;
    };

    MatchResult PlayMatch(const MatchInput& input) override {
        const Match& match = input.match;
        calls.push_back({match.GetMatchID(), match.GetHomeTeamID(), match.GetAwayTeamID(),
                         input.conditions.teamToForceWin});
        if (!endMatches) {
            return MatchResult();
        }
        const int winner = winnerOf ? winnerOf(match) : match.GetHomeTeamID();
        const bool homeWins = winner == match.GetHomeTeamID();
        return ScoredResult(match, homeWins ? 2 : 0, homeWins ? 0 : 2);
    }

    // The better seed (the lower team ID in these leagues) wins every game.
    static int BetterSeedWins(const Match& match) {
        return std::min(match.GetHomeTeamID(), match.GetAwayTeamID());
    }

    WinnerRule winnerOf;
    // A broken simulator that returns without finishing the game.
    bool endMatches = true;
    std::vector<Call> calls;
};

inline Config PlayoffConfig(int bestOf, std::shared_ptr<MatchSimulator> simulator) {
    Config config = UniformConfig();
    config.BestOfAmountInPlayoffs = bestOf;
    config.MatchSimulator = std::move(simulator);
    return config;
}

// Teams 0 … count − 1 in standings order, each with an empty roster.
inline TeamList MakeLeagueTeams(int count) {
    TeamList teams;
    for (int id = 0; id < count; ++id) {
        teams.push_back(std::make_shared<Team>(id, "Team " + std::to_string(id), 60, PlayerList{}));
    }
    return teams;
}

// The scene starts before its first frame, in the playoffs with the given user's team; the
// tests step the frames. Screens of a test's own replace the plain ones.
class PlayoffScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit PlayoffScene(int bestOf = 7, int teamCount = 20, int userTeamID = 0,
                          std::vector<ui::Canvas*> canvasses = {})
        : simulator(std::make_shared<SeriesSimulator>()),
          play(Options(PlayoffConfig(bestOf, simulator), std::move(canvasses))),
          scene(play.Scene().Scene()),
          configManager(&play.Context().Configuration()),
          gameManager(&play.Game()),
          league(&play.League()),
          playoffs(&play.Context().Playoffs()) {
        RestartRandom();
        gameManager->SetLoadData(SeasonStage::Playoffs, 0, 0, userTeamID);
        teams = MakeLeagueTeams(teamCount);
        league->SetTeams(teams, 0, {});
    }

    static GameSceneOptions Options(Config config, std::vector<ui::Canvas*> canvasses) {
        GameSceneOptions options = PlayScene::Options(std::move(config));
        options.runFirstFrame = false;
        options.canvasses = std::move(canvasses);
        return options;
    }

    // Seeds the bracket from the league's teams as the end of the regular season does.
    void SeedBracket() { playoffs->GetPlayoffTeams(teams, SeasonStage::Playoffs); }

    PlayoffRound& Round(int index) { return *playoffs->GetRound(index); }
    PlayoffMatchup& Slot(int round, int slot) {
        return *Round(round).GetMatchups()[static_cast<size_t>(slot)];
    }

    std::shared_ptr<SeriesSimulator> simulator;
    PlayScene play;
    engine::Scene& scene;
    ConfigManager* configManager = nullptr;
    GameManager* gameManager = nullptr;
    LeagueSystem* league = nullptr;
    PlayoffSystem* playoffs = nullptr;
    TeamList teams;
};

// The venues of a series' games: 'H' at the series' home team, 'A' at the away team.
inline std::string Venues(const PlayoffMatchup& matchup) {
    std::string venues;
    for (const MatchPtr& game : matchup.GetMatches()) {
        venues += game->GetHomeTeamID() == matchup.GetHomeTeamID() ? 'H' : 'A';
    }
    return venues;
}

}  // namespace cw::testing::playoff
