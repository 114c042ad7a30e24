#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// The champion's screen without its widgets: who won the final and how, the games of the final
// series, the final's most valuable player (or the season's, when the final's games are no
// longer kept) and how far the user's team went. It opens by itself over the main menu the
// first time the menu opens after a final has been decided; a loaded game does not show it.
class ChampionModel {
public:
    // One player's line of the final or the season.
    struct PlayerLine {
        PlayerPtr player;
        std::string name;
        std::string team;
        // Means per game over the games the line counts.
        float points = 0.0f;
        float rebounds = 0.0f;
        float assists = 0.0f;
        int games = 0;
    };

    explicit ChampionModel(GameContext& context);
    ChampionModel(const ChampionModel&) = delete;
    ChampionModel& operator=(const ChampionModel&) = delete;

    engine::Event<> OnChanged;

    // Reads the latest decided final again.
    void Refresh();

    bool HasChampion() const { return _championID >= 0; }
    int GetChampionID() const { return _championID; }
    int GetRunnerUpID() const { return _runnerUpID; }
    const std::string& Title() const { return _title; }
    const std::string& ChampionName() const { return _championName; }
    // "Beat Brackwater 4-2 in the final".
    const std::string& SeriesText() const { return _seriesText; }
    // "Game 1: Brackwater 99 @ Corvell 102", one a game of the final.
    const std::vector<std::string>& GameTexts() const { return _gameTexts; }
    // The final's best player when its games are kept, otherwise the season's MVP.
    bool IsFinalsMVP() const { return _finalsMVP; }
    const PlayerLine& MVP() const { return _mvp; }
    // "Finals MVP" or "Season MVP".
    std::string MVPHeading() const;
    // "28.5 PTS · 6.0 REB · 5.5 AST in 6 games".
    std::string MVPFigures() const;
    // The user's season: "Your team are the champions" or "Your season: 50-32, Semi-final".
    const std::string& UserText() const { return _userText; }
    bool IsUserChampion() const { return _userChampion; }
    // Shown with the logos.
    const std::string& ChampionLogo() const { return _championLogo; }

    // Whether a final has been decided since the screen last opened by itself.
    bool IsPending() const { return _pending; }
    void PressContinue();
    void PressMVP() const;

private:
    void OnScreenOpened();
    bool ReadFinalsMVP(const std::unordered_set<int>& matchIDs);

    GameContext& _context;
    bool _pending = false;
    int _championID = -1;
    int _runnerUpID = -1;
    std::string _title;
    std::string _championName;
    std::string _championLogo;
    std::string _seriesText;
    std::vector<std::string> _gameTexts;
    bool _finalsMVP = false;
    PlayerLine _mvp;
    std::string _userText;
    bool _userChampion = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
