#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/MatchSimulator.h"
#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "model/Fwd.h"
#include "model/RuleSet.h"
#include "model/StatKeys.h"

namespace cw {

class GameContext;

// The outcome of reading the league file: the new team list, or a message naming the file and
// the line when the file could not be used (the league then keeps its previous teams).
struct TeamsReadResult {
    TeamList teams;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// The league: owns the team list and the season's match list, plays the weeks the user advances
// through, keeps the standings and seeds current and answers the league-wide questions of the
// screens (teams, players, leaders).
class LeagueSystem final : public engine::SingletonComponent<LeagueSystem> {
public:
    // The gems granted at the start of every season after the first.
    static constexpr int kNewSeasonGems = 50;

    // Raised once when the regular season is over, with the teams in standings order.
    static inline engine::Event<const TeamList&, SeasonStage> OnRegularSeasonFinished;
    // Raised right after OnRegularSeasonFinished, with the same standings and the contract part
    // of the league's rule set: every team settles its expiring contracts on it.
    static inline engine::Event<const LeagueMoment&, const ContractRules&> OnContractsDue;
    // The players who ended their careers unattached, when a new season opened without them.
    static inline engine::Event<const PlayerList&> OnPlayersRetired;
    // The user let one of his players go (LetPlayerGo): his roster and payroll are smaller.
    static inline engine::Event<const PlayerPtr&> OnPlayerLetGo;

    // Where the league finds the rules it plays under (the scene points it at the game state's;
    // without that, Classic).
    void SetRulesProvider(std::function<const RuleSet&()> provider) {
        _rulesProvider = std::move(provider);
    }
    const RuleSet& Rules() const { return _rulesProvider ? _rulesProvider() : ClassicRules(); }

    // A league of a partial scene, which finds the game state itself.
    LeagueSystem() = default;
    // The start-up scene's league, which reaches the other systems through the context.
    explicit LeagueSystem(GameContext& context) : _context(&context) {}

    // Subscribes the week, new-season and game-start handlers to the game state's events.
    void Awake() override;

    // Builds the league from the configured league file. Name-only teams (for screens that show
    // only names and logos) when isDummy is true; otherwise full squads and the first draft
    // picks. Completes at once.
    TeamsReadResult ReadTeamsFromFile(bool isDummy);
    // The same from a text already in hand; `fileName` names the source in error messages.
    TeamsReadResult ReadTeamsFromText(const std::string& text, const std::string& fileName,
                                      bool isDummy);

    // Gives every team its draft picks for the coming draft.
    static void DistributeDraftPicks(const TeamList& teams);

    // Teams. Each of the three list queries leaves the league's list in the order it returns.
    // The teams in standings order (best win percentage first, stable).
    const TeamList& GetTeams();
    // The teams by team ID, lowest first.
    const TeamList& GetTeamsSortedByID();
    // GetTeamsSortedByID without the given team.
    TeamList GetTeamsWithoutTeam(int teamID);
    // The team with that ID, or null (logged) when the league has none.
    TeamPtr GetTeam(int id) const;
    // The league's team with the game state's team ID: the one lookup the systems share (screens
    // and screen models ask GameContext::UserTeam()). Null, with a warning, in a scene without a
    // league or a game state, as the systems' own tests build them.
    static TeamPtr FindUserTeam();
    // Installs a loaded league and subscribes its teams again. The game state's match ID
    // counter is moved past every match ID the loaded league holds.
    void SetTeams(TeamList teams, int nextMatchIndex, MatchList matches);
    // Installs a new game's league read from a league file, as a load installs a saved one.
    // With a schedule, the next StartNewSeason plays that schedule instead of drawing one (the
    // file's league was saved at the start of its season); without, it draws one as usual.
    void SetTeamsFromLeagueFile(TeamList teams, MatchList schedule);

    // The players without a team who wait to be signed (their contracts ran out, and the rules
    // keep them in the league); the free agency lists them too. A loaded league brings its own.
    const PlayerList& GetUnattachedPlayers() const { return _unattached; }
    // The teams in the list's current order, without sorting it.
    const TeamList& Teams() const { return _teams; }
    // What GetTeams and GetTeamsSortedByID return, as copies: the league's list keeps its order.
    // Everything that only reads the standings or the teams by ID asks these.
    TeamList Standings() const;
    TeamList TeamsByID() const;
    void SetUnattachedPlayers(PlayerList players);
    // The user lets one of his players go instead of re-signing him: the player leaves the
    // team at once, without a contract, and waits among the unattached for another team (or
    // retires at the next season start if nobody wants him). False for a player without a team.
    bool LetPlayerGo(const PlayerPtr& player);

    // Players: team by team in the list's current order, each roster in its own order.
    PlayerList GetAllPlayers() const;
    // The `amount` players with the highest per-game average of a stat key in their latest
    // season, highest first; ties keep GetAllPlayers order. An unknown key is logged and ranks
    // nobody.
    PlayerList GetTopListOfStat(std::string_view stat, int amount) const;
    PlayerList GetTopListOfStat(Stat stat, int amount) const;
    PlayerList GetTopListOfStat(std::span<const Stat> stats, int amount) const;
    // The same for the per-game average of the sum of several stat keys.
    PlayerList GetTopListOfStat(std::span<const std::string_view> stats, int amount) const;
    PlayerList GetTopListOfStat(std::initializer_list<std::string_view> stats, int amount) const;
    // The `amount` players with the highest MVP score, highest first; ties keep GetAllPlayers
    // order.
    PlayerList GetMVPList(int amount) const;
    // A season total that weighs points most, then assists, then rebounds.
    static float GetMVPScore(const Player& player);
    // The same score from means per game over `games` matches.
    static float MVPScoreOf(float points, float assists, float rebounds, int games);
    // The `amount` players with the highest score, highest first; ties keep GetAllPlayers order.
    PlayerList TopPlayersBy(const std::function<float(const Player&)>& score, int amount) const;

    // Matches.
    const MatchList& GetMatches() const { return _seasonMatches; }
    // The season matches in which the team is home or away, in list order.
    MatchList GetMatchesForTeam(const Team& team) const;
    // The season matches of one week, in list order.
    MatchList GetMatchesFromWeek(int week) const;
    // True if the user's team is home or away in any of the matches.
    bool MyTeamInMatches(const MatchList& matches) const;
    // The highest match ID among the season matches and the match records of the players'
    // current seasons; -1 when there is none.
    int GetHighestMatchID() const;

    // The user's next match. `week` 0 stands for the game state's current week.
    bool HasNextGame(int week) const;
    // Points the next-match index at the user's match of week `week` + 1, when he has one.
    void GetNextGame(SeasonStage seasonStage, int week);
    // The match the next-match index points at; null (logged) when the season has none.
    MatchPtr GetNextMatchData() const;
    // The match GetNextGame(seasonStage, week) leaves the index at, without moving it: screens
    // ask this while they draw.
    MatchPtr FindNextGame(SeasonStage seasonStage, int week) const;
    int GetNextMatchIndex() const { return _nextMatchIndex; }

    // Season play.
    // Builds the season's schedule; from the second season on the user gets the season's gems.
    void StartNewSeason();
    // A new game's first season: the rules shape the first league, then its season is built.
    void StartNewGame();
    // Plays one week of the given stage behind the screen transition.
    void SimulateGameweek(SeasonStage seasonStage, int week);
    // Simulates the given matches, as many a frame as its work budget allows, skipping those
    // already played.
    engine::Routine SimulateMatchesWithProgress(MatchList matchesToSim);
    // Plays the league forward, within each frame's work budget, up to the user's next unplayed
    // match.
    engine::Routine SimulateToNextMatchWithProgress();
    // Plays the whole season's match list on the frame loop without a transition.
    void SimulateSeason();
    // Plays one match of the league's teams with the simulator and books it (season/
    // MatchBooking); regular-season matches count in the standings. False when it could not be
    // played.
    bool PlayMatch(MatchSimulator& simulator, Match& match, const MatchConditions& conditions);
    // What a match is played under now (GameContext::MatchDay).
    MatchConditions CurrentMatchConditions() const;
    // True while one of the match-play routines runs.
    bool IsSimulating() const { return _runningSimulations > 0; }

    // Reports a finished match of the user's team to analytics.
    void CheckMyTeamResult(const Match& match) const;
    // Orders the teams by win percentage (stable) and renumbers the seeds 1, 2, ...
    void SortStandings();

private:
    // The new season has opened: the rules settle the computer-run teams' rosters.
    void OpenSeason();
    // Counts a match-play routine as running for as long as its frame lives, so that stopping
    // or destroying the routine also ends the count.
    class SimulationGuard {
    public:
        explicit SimulationGuard(int& count) : _count(count) { ++_count; }
        ~SimulationGuard() { --_count; }
        SimulationGuard(const SimulationGuard&) = delete;
        SimulationGuard& operator=(const SimulationGuard&) = delete;

    private:
        int& _count;
    };

    // The index GetNextGame would point at; -1 when it would leave the index as it is.
    int FindNextGameIndex(SeasonStage seasonStage, int week) const;
    void SimulateRegularSeasonWeek(SeasonStage seasonStage, int week);
    void SimulatePlayoffWeek();
    // Runs the routine behind the waiting transition, then the midpoint action.
    void PlayBehindTransition(std::function<void()> actionOnTransition, engine::Routine routine);
    static engine::Routine RunThenAct(engine::Routine routine, std::function<void()> action);
    void OpenMainMenu() const;
    void OpenMatchResult(const MatchPtr& match) const;
    static int UserTeamID();
    static int CurrentWeek();

    GameContext* _context = nullptr;
    TeamList _teams;
    MatchList _seasonMatches;
    int _nextMatchIndex = 0;
    // The season's matches came with the league (SetTeamsFromLeagueFile) and are the schedule
    // the next StartNewSeason keeps.
    bool _scheduleGiven = false;

    int _runningSimulations = 0;
    std::vector<engine::Subscription> _subscriptions;
    std::function<const RuleSet&()> _rulesProvider;
    PlayerList _unattached;
};

}  // namespace cw
