#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MatchSimulator.h"
#include "engine/Random.h"
#include "model/Fwd.h"
#include "model/Skill.h"
#include "model/StatKeys.h"
#include "model/Tactics.h"
#include "season/Match.h"
#include "sim/MatchObserver.h"
#include "sim/Move.h"
#include "sim/NextMove.h"
#include "sim/SimulatorSettings.h"

namespace cw {

class PlayerSeason;

// Plays a basketball match possession by possession. A possession is a chain of passes,
// dribbles and shots whose success rises with the skills of the player with the ball; the
// defence gets one steal or block attempt per action and missed shots go to a rebound contest.
// Both lineups are redrawn every two minutes of play.
//
// The simulator keeps nothing between matches but its settings. Within a match it reads every
// player's figures once (position, minutes, skills with items, position rating, success chances,
// season record), redraws the lineups on its own copy of the rosters and counts the statistics
// itself, writing them to the season records when the match is over; the inner loop touches
// only small arrays and allocates nothing. One match at a time: it is not re-entrant.
class BasketballMatchSimulator final : public MatchSimulator {
public:
    static constexpr int _numberOfPeriods = 4;
    static constexpr int _secondsPerPeriod = 720;
    static constexpr int _shotClock = 24;
    // A level score at the end of the fourth period always leads to more play.
    static constexpr bool _overTimePossible = true;

    static constexpr int kPlayersOnCourt = 5;
    // The keys of one choice among the players on court are worked out side by side.
    static constexpr int kDrawLanes = 8;
    using DrawLanes = std::array<float, kDrawLanes>;
    static constexpr int kMinutesPerRedraw = 2;
    static constexpr float kSecondsBetweenRedraws = 120.0f;
    // A level match gets this many more shot clocks at most (80 minutes of play).
    static constexpr int kMostExtraShotClocks = 200;

    explicit BasketballMatchSimulator(SimulatorSettings settings);

    // A simulator with the settings of the asset at `resourcePath`; null with `error` naming the
    // file and the problem when they cannot be used.
    static std::shared_ptr<BasketballMatchSimulator> FromAsset(
        std::string& error, const std::string& resourcePath = SimulatorSettings::kResourcePath);

    // A simulated match holds about this many possessions (48 minutes of possessions of a few
    // seconds to a full shot clock each); the result's list is reserved once so that it does not
    // grow possession by possession.
    static constexpr size_t kReservedPossessions = 512;

    MatchResult PlayMatch(const MatchInput& input) override;
    void SetObserver(MatchObserver* observer) override { _observer = observer; }
    // Realistic rules: every team plays these tactics instead of its own until it is reset.
    void SetEveryoneTactics(std::optional<TeamTactics> tactics) { _everyoneTactics = tactics; }
    // The tactics a computer coach picks for players of these skills (minutes-weighted means of
    // his rotation, by Skill value): the style his roster is best at.
    static TeamTactics SuitingTactics(const std::array<float, kBasketballSkillCount>& skills);

    // The steps of a match. PlayMatch runs them; they are public so that each rule can be
    // exercised on its own. They work on the match whose ID they are given, reading a team's or
    // player's figures on first use in that match, under the conditions last set (none at
    // first), and write what they credit straight into the season records.
    void SetConditions(const MatchConditions& conditions);
    void SetLineupAndMinutes(Team& team, int matchID, int minutes);
    void AssignMinutesToPlayer(int matchID, Player& player, int minutes);
    std::pair<int, PossessionResult> SimulatePossession(int matchID, Team& teamInPossession,
                                                        Team& defendingTeam, int maxSeconds);
    Move DecideNextMove(int second) const;
    std::pair<ResultAction, PlayerPtr> DecideDefence(Move move, Team& defendingTeam);
    void DecideResult(Player& playerWithBall, Move move, bool& possessionKept,
                      ResultAction& resultAction);
    std::pair<bool, ResultAction> GetResult(SuccessRate averageSucceedingChance, int amountOfSkills,
                                            float skillRating, bool keepPossessionWhenSucceeded,
                                            ResultAction actionSucceeded,
                                            ResultAction actionFailed) const;
    Team& DecideNextPossession(int matchID, const PossessionResult& possession,
                               Team& currentTeamInPossession, Team& otherTeam);
    Team& DecideReboundingTeam(int matchID, Team& teamOne, Team& teamTwo);
    void AssignActionToPlayer(int matchID, ResultAction resultAction, Player& player);

    // Set by PlayMatch for every match; exposed for the steps above.
    void SetTeamToForceWin(int teamID);
    int GetTeamToForceWin() const { return _teamToForceWin; }

    const std::vector<NextMove>& GetNextMoves() const { return _nextMoves; }

private:
    // One player of a team in the current match. His position, planned minutes and position
    // rating cannot change while a match is played (skills develop between weeks, items are used
    // up when the match has ended), so they are read once and the lineup redraws work on these
    // records instead of on the roster's texts.
    struct PlayerState {
        Player* player = nullptr;
        PlayerPtr shared;
        int teamID = -1;
        // The slot of his position in the order of kLineupFillOrder; -1 for any other position.
        int slot = -1;
        int minutes = 0;
        int rating = 0;
        bool rated = false;
        // Skills and chances are read when he first comes on court.
        bool onCourtFigures = false;
        float positionRating = 0.0f;
        // Ratings with items, by skill value (Speed .. Blocking); 0 for a skill he lacks.
        std::array<float, kBasketballSkillCount> skills{};
        // Read at the fixed places 11, 6 and 12 of the skill list.
        float rebounding = 0.0f;
        float stealing = 0.0f;
        float blocking = 0.0f;
        // The success chance of each move with the ball, by Move value, and of his defence, as
        // the number of unit bits that succeed (Random::CountOfValuesBelow).
        std::array<uint32_t, kMoveCount> moveSuccessBits{};
        uint32_t stealSuccessBits = 0;
        uint32_t blockSuccessBits = 0;
        // Counters of this match, written to his season record once the match is over.
        std::array<int, kStatCount> counters{};
        bool credited = false;
        // Null for a player without a season record (a draft prospect): nothing is credited.
        PlayerSeason* season = nullptr;
        // Realistic rules: his share of his team's shots, his free-throw chance, his fouls so far
        // and whether he has fouled out.
        float usage = 0.0f;
        float freeThrow = 0.0f;
        float threeShare = 0.0f;
        float insideShare = 0.0f;
        int fouls = 0;
        bool out = false;
        // Matches he was still out injured for before this one, and those of an injury taken
        // in it.
        int injuredBefore = 0;
        int injuryMatches = 0;
    };

    // One team of the current match, its roster by lineup slot and the players it has on court.
    struct SideState {
        Team* team = nullptr;
        int teamID = -1;
        bool byMinutes = false;
        // Roster entries in roster order, and those of each slot's position.
        std::vector<int> roster;
        std::array<std::vector<int>, 5> candidates;
        // A computer team's candidates of all slots one after the other, in slot order, with
        // their position ratings side by side: a redraw makes one draw for each in this order
        // and works out the keys four at a time. Padded with zeros to whole lanes.
        std::vector<int> drawOrder;
        std::vector<float> drawRatings;
        std::array<int, 6> slotStart{};
        // Room for one redraw's draws and keys.
        std::vector<int32_t> drawBits;
        std::vector<float> drawKeys;
        // When a position has nobody, the whole roster best-rated first (the earlier entry on a
        // tie): the first of them not already chosen fills that slot.
        std::vector<int> standIns;
        std::array<int, kPlayersOnCourt> onCourt{};
        int onCourtCount = 0;
        // The on-court players' figures side by side, for the draws of every action; the lanes
        // past the players on court stay 0.
        alignas(32) DrawLanes positionRating{};
        alignas(32) DrawLanes stealing{};
        alignas(32) DrawLanes blocking{};
        alignas(32) DrawLanes rebounding{};
        // Their success chances in the same places, so that an action reads the chance of the
        // player it chose by his place on court, without going through his record.
        std::array<std::array<uint32_t, kPlayersOnCourt>, kMoveCount> moveSuccessBits{};
        std::array<uint32_t, kPlayersOnCourt> stealSuccessBits{};
        std::array<uint32_t, kPlayersOnCourt> blockSuccessBits{};
        // Realistic rules: the minutes of each slot's position that no player of it is planned
        // for (a stand-in plays them), and the team's fouls in the current period.
        std::array<int, 5> spareMinutes{};
        int teamFouls = 0;
        bool home = false;
        TeamTactics tactics;
        // The user's pre-match lineup in fill order (roster entries, -1 for an empty slot): it
        // is his again once the match is over, whatever the rotation put on court.
        std::array<int, 5> chosenLineup{-1, -1, -1, -1, -1};
    };

    enum class DefenceSkill { Stealing, Blocking };

    struct PossessionOutcome {
        int seconds = 0;
        int creditedPlayer = -1;
        ResultAction action = ResultAction::Pass;
    };

    void BuildOddsTable();
    void BuildMoveThresholds();
    void BeginMatch(int matchID);
    int SideIndexOf(Team& team);
    int PlayerIndexOf(Player& player, int teamID);
    int AddPlayerState(Player& player, PlayerPtr shared, int teamID);
    void ReadRoster(SideState& side);
    void ReadLineup(SideState& side);
    void Rate(PlayerState& player);
    void ReadOnCourtFigures(PlayerState& player);
    float ChanceOf(SuccessRate rate, int amountOfSkills, float skillRating) const;
    void PutOnCourt(SideState& side, const std::array<int, 5>& chosenInFillOrder);
    // The player of roster entry `index` at `place` on court, with his figures in its lanes.
    static void PutInPlace(SideState& side, size_t place, int index, const PlayerState& player);

    void RedrawLineup(int sideIndex, int minutes);
    // Fills every slot chosen as -1 with the best stand-in not already chosen; -1 stays when the
    // roster has nobody left.
    static void FillMissingSlots(const SideState& side, std::array<int, 5>& chosen);
    void ChooseAllByRating(SideState& side, std::array<int, 5>& chosen,
                           engine::Random::Generator& rng) const;
    int ChooseByMinutes(const std::vector<int>& candidates, engine::Random::Generator& rng) const;
    // kWithinTable: maxSeconds is at most kTabulatedSeconds, so every second the possession's
    // moves are chosen at is in the tables and the loop needs no way out to the move curves.
    template <bool kWithinTable>
    [[gnu::flatten]] PossessionOutcome PlayPossession(int attackingSide, int defendingSide,
                                                      int maxSeconds);
    // The draws of a possession and of a rebound are made on a borrowed copy of the shared
    // generator (the same sequence), passed down to every step.
    //
    // Both return a place on court (an index of SideState::onCourt), -1 with nobody on court.
    int ChooseBallHandler(const SideState& side, engine::Random::Generator& rng) const;
    int ChooseDefender(const SideState& side, DefenceSkill skill,
                       engine::Random::Generator& rng) const;
    // kWithinTable: the caller knows that 0 <= second < kTabulatedSeconds.
    template <bool kWithinTable>
    Move ChooseMove(int second, engine::Random::Generator& rng) const;
    std::pair<ResultAction, int> Defend(Move move, const SideState& defence,
                                        engine::Random::Generator& rng) const;
    std::pair<bool, ResultAction> Attempt(const PlayerState& handler, Move move,
                                          engine::Random::Generator& rng) const;
    // The success chance of a move by its Move value, as a count of unit bits; a favoured team
    // plays as if every skill involved were at the top of the scale.
    uint32_t MoveSuccessBits(const PlayerState& handler, size_t move) const {
        return handler.teamID == _teamToForceWin ? _forcedMoveSuccessBits[move]
                                                 : handler.moveSuccessBits[move];
    }
    uint32_t MoveSuccessBits(const SideState& side, int place, size_t move) const {
        return side.teamID == _teamToForceWin
                   ? _forcedMoveSuccessBits[move]
                   : side.moveSuccessBits[move][static_cast<size_t>(place)];
    }
    int NextSide(int attackingSide, ResultAction result);
    int ReboundingSide(int shootingSide);
    void Credit(PlayerState& player, ResultAction resultAction, engine::Random::Borrowed& rng);
    void CreditMinutes(PlayerState& player, int minutes);
    void FlushCounters();
    // The credited players' counters as the result's lines; the counters start again at 0.
    void TakeLines(MatchResult& result);
    bool IsUserTeam(int teamID) const { return teamID == _userTeamID; }
    void ReportPossession(const MatchResult& result, int period, int secondsLeft,
                          int attackingSide, const PossessionOutcome& outcome) const;

    // The realistic rules (RealisticMatch.cpp): the whole match, each team's minutes plan, a
    // redraw by the plan, and one possession with its free throws and rebound. Kept apart from
    // the classic possession so that its inner loop stays as it is.
    void SimulateRealisticMatch(MatchResult& result, int homeSide, int awaySide);
    void PlanRealisticSide(SideState& side);
    void RedrawRealisticLineup(int sideIndex, int minutes);
    void StartRealisticLineup(int sideIndex);
    void ReplaceFouledOut(SideState& side, int place);
    void FillRealisticSlots(const SideState& side, std::array<int, 5>& chosen) const;
    // The stand-in for a slot nobody of its position holds, leaving out the `taken` players.
    int ChooseStandIn(const SideState& side, const int* taken, int takenCount) const;
    void InjureSomeone(engine::Random::Generator& rng);
    struct RealisticOutcome {
        int seconds = 0;
        int next = 0;
        bool offensiveRebound = false;
        // The defence got the ball back in the run of play (a steal or a defensive rebound):
        // the next possession may be a fast break.
        bool transition = false;
        // Who finished it and how, as PossessionRecord has them; -1 with nobody on court.
        int credited = -1;
        ResultAction action = ResultAction::Pass;
    };
    RealisticOutcome PlayRealisticPossession(MatchResult& result, int attackingSide, bool afterRebound,
                                             bool transition, engine::Random::Generator& rng);
    int ChooseByUsage(const SideState& side, int except, engine::Random::Generator& rng) const;
    int ChoosePasser(const SideState& side, int except, engine::Random::Generator& rng) const;
    void CreditStat(PlayerState& player, Stat stat, int amount = 1);
    // The turnovers, fouls, free throws and injuries of the possession being played, for the
    // watcher; cleared before each possession.
    PossessionRecord _told;
    void Foul(int sideIndex, int place);
    void Score(MatchResult& result, int sideIndex, int player, ResultAction action);
    int FreeThrows(MatchResult& result, int sideIndex, int shooter, int count,
                   engine::Random::Generator& rng);

    SuccessRate _passSuccessRate;
    SuccessRate _twoPointSuccessRate;
    SuccessRate _threePointSuccessRate;
    SuccessRate _dunkSuccessRate;
    SuccessRate _layupSuccessRate;
    SuccessRate _dribbleSuccessRate;
    SuccessRate _blockSuccessRate;
    SuccessRate _stealSuccessRate;
    MatchConditions _conditions;
    int _teamToForceWin = -1;
    float _secondsPlayed = 0.0f;
    std::vector<NextMove> _nextMoves;

    // The move weights at every whole second a possession can reach, in the order of _nextMoves,
    // with their sums; a possession's clock only ever holds whole seconds.
    static constexpr int kTabulatedSeconds = 64;
    std::vector<float> _oddsBySecond;
    std::array<float, kTabulatedSeconds> _totalOddsBySecond{};
    // For each tabulated second and move index k, the smallest draw for which the walk picks a
    // move after k (infinity when it never does); only for seconds whose total is positive.
    std::vector<float> _moveThresholds;
    // The same thresholds on the unit bits of the draw: the smallest bits whose draw reaches each.
    std::vector<uint32_t> _moveBitThresholds;
    std::array<bool, kTabulatedSeconds> _thresholdsBySecond{};

    // The success chance of every move for a favoured team, by Move value.
    std::array<uint32_t, kMoveCount> _forcedMoveSuccessBits{};

    // The current match. The lists keep their capacity from match to match.
    int _matchID = -1;
    int _userTeamID = -1;
    // Tactics every team plays instead of its own (the tactics command compares them).
    std::optional<TeamTactics> _everyoneTactics;
    float _gameBoost = 1.0f;
    float _shootingBoost = 1.0f;
    std::vector<PlayerState> _players;
    // The players of _players in the same order, searched when a roster is read: side by side
    // rather than one record's length apart.
    std::vector<const Player*> _playerPointers;
    std::array<SideState, 2> _sides;
    int _sideCount = 0;
    MatchObserver* _observer = nullptr;
};

}  // namespace cw
