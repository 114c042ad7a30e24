#pragma once

#include <string>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// A player as the league's history remembers him: who he was and for whom he played then, so an
// entry still reads right after he has been traded or has left the league.
struct HistoryPlayer {
    std::string PlayerID;
    std::string Name;
    int TeamID = -1;
    // The award's per-match average, or a retired player's age.
    float Value = 0.0f;

    bool IsSet() const { return !PlayerID.empty(); }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("PlayerID", PlayerID);
        v("Name", Name);
        v("TeamID", TeamID);
        v("Value", Value);
    }
};

// How far the user's team went in one season.
enum class SeasonFinish : int { MissedPlayoffs = -1, FirstRound = 0, SecondRound = 1, SemiFinal = 2, Final = 3, Champion = 4 };

// One finished season: the final, the user's season, the awards and who retired after it.
struct SeasonHistory {
    int Season = 0;
    int ChampionID = -1;
    int RunnerUpID = -1;
    int ChampionWins = 0;
    int RunnerUpWins = 0;
    int UserTeamID = -1;
    int UserWins = 0;
    int UserLosses = 0;
    // 0 when the user's team did not qualify.
    int UserSeed = 0;
    int UserFinish = static_cast<int>(SeasonFinish::MissedPlayoffs);
    HistoryPlayer MVP;
    HistoryPlayer TopScorer;
    HistoryPlayer TopPasser;
    HistoryPlayer TopRebounder;
    std::vector<HistoryPlayer> Retired;

    bool HasChampion() const { return ChampionID >= 0; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("Season", Season);
        v("ChampionID", ChampionID);
        v("RunnerUpID", RunnerUpID);
        v("ChampionWins", ChampionWins);
        v("RunnerUpWins", RunnerUpWins);
        v("UserTeamID", UserTeamID);
        v("UserWins", UserWins);
        v("UserLosses", UserLosses);
        v("UserSeed", UserSeed);
        v("UserFinish", UserFinish);
        v("MVP", MVP);
        v("TopScorer", TopScorer);
        v("TopPasser", TopPasser);
        v("TopRebounder", TopRebounder);
        v("Retired", Retired);
    }
};

// The awards one player has won over the league's history.
struct AwardCount {
    int mvp = 0;
    int topScorer = 0;
    int topPasser = 0;
    int topRebounder = 0;

    bool Any() const { return mvp + topScorer + topPasser + topRebounder > 0; }
};

// The league's past, season by season, oldest first. The season's awards are given when the
// regular season ends, the final is written down when the playoffs end, and the players whose
// contracts run out at the start of the next season are its retirements.
class LeagueHistory final : public engine::SingletonComponent<LeagueHistory> {
public:
    static inline engine::Event<> OnHistoryChanged;

    explicit LeagueHistory(GameContext& context) : _context(context) {}

    void Awake() override;

    const std::vector<SeasonHistory>& GetSeasons() const { return _seasons; }
    // A loaded game's history; a save without one gives an empty history.
    void SetLoadData(std::vector<SeasonHistory> seasons);

    AwardCount AwardsOf(const std::string& playerID) const;
    // "MVP 2, Top scorer 1"; empty for a player without awards.
    static std::string AwardsText(const AwardCount& awards);

    // The steps, public so that tests and a loaded game can drive them directly.
    void RecordRegularSeason(const TeamList& standings);
    void RecordPlayoffs();
    void RecordRetirement(const Player& player);

    // "Champion", "Final", "Semi-final", "Second round", "First round", "Missed the playoffs".
    static std::string FinishText(SeasonFinish finish);

private:
    SeasonHistory* CurrentEntry();

    GameContext& _context;
    std::vector<SeasonHistory> _seasons;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
