#include "sim/BasketballMatchSimulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "sim/StaffBoosts.h"

namespace cw {

namespace {

using engine::Random;

// Where every basketball position keeps these skills in its skill list.
constexpr size_t kReboundingPlace = 11;
constexpr size_t kStealingPlace = 6;
constexpr size_t kBlockingPlace = 12;

// A favoured team plays every action as if each skill involved were at the top of the scale.
constexpr float kTopSkillRating = 99.0f;

// A pass is an assist one time in four.
constexpr std::array<int, 4> kAssistDraws = {0, 0, 0, 1};

bool IsMissedShot(ResultAction action) {
    return action == ResultAction::TwoPointerMissed || action == ResultAction::ThreePointerMissed ||
           action == ResultAction::FreeThrowMissed;
}

bool EndsPossessionByDefence(ResultAction action) {
    return action == ResultAction::Steal || action == ResultAction::Block;
}

float Rating(const std::array<float, kBasketballSkillCount>& skills, Skill skill) {
    return skills[static_cast<size_t>(skill)];
}

TeamPtr LeagueTeam(int teamID) {
    if (LeagueSystem::Instance == nullptr) {
        engine::Log::Error(fmt::format("No league holds team {}", teamID));
        return nullptr;
    }
    return LeagueSystem::Instance->GetTeam(teamID);
}

}  // namespace

BasketballMatchSimulator::BasketballMatchSimulator(SimulatorSettings settings)
    : _scoringRate(settings.scoringRate),
      _passSuccessRate(settings.passSuccessRate),
      _twoPointSuccessRate(settings.twoPointSuccessRate),
      _threePointSuccessRate(settings.threePointSuccessRate),
      _dunkSuccessRate(settings.dunkSuccessRate),
      _layupSuccessRate(settings.layupSuccessRate),
      _dribbleSuccessRate(settings.dribbleSuccessRate),
      _blockSuccessRate(settings.blockSuccessRate),
      _stealSuccessRate(settings.stealSuccessRate),
      _nextMoves(std::move(settings.nextMoves)) {
    BuildOddsTable();
    // Two rosters of the usual size never make the list grow during a match.
    _players.reserve(32);
}

std::shared_ptr<BasketballMatchSimulator> BasketballMatchSimulator::FromAsset(
    std::string& error, const std::string& resourcePath) {
    SimulatorSettings settings;
    if (!SimulatorSettings::Load(resourcePath, settings, error)) {
        return nullptr;
    }
    return std::make_shared<BasketballMatchSimulator>(std::move(settings));
}

void BasketballMatchSimulator::BuildOddsTable() {
    _oddsBySecond.assign(static_cast<size_t>(kTabulatedSeconds) * _nextMoves.size(), 0.0f);
    for (int second = 0; second < kTabulatedSeconds; ++second) {
        float total = 0.0f;
        for (size_t i = 0; i < _nextMoves.size(); ++i) {
            const float odds = _nextMoves[i].GetOddsOfMove(static_cast<float>(second));
            _oddsBySecond[static_cast<size_t>(second) * _nextMoves.size() + i] = odds;
            total += odds;
        }
        _totalOddsBySecond[static_cast<size_t>(second)] = total;
    }
}

// ---- Match --------------------------------------------------------------------------------

void BasketballMatchSimulator::SimulateMatch(Match& match, int teamToForceWin) {
    const TeamPtr home = LeagueTeam(match.GetHomeTeamID());
    const TeamPtr away = LeagueTeam(match.GetAwayTeamID());
    if (!home || !away) {
        engine::Log::Error(fmt::format("Match {} cannot be played: a team is not in the league",
                                       match.GetMatchID()));
        return;
    }
    for (const TeamPtr& team : {home, away}) {
        if (team->GetPlayersFromTeam().empty()) {
            engine::Log::Error(fmt::format("Match {} cannot be played: {} has no players",
                                           match.GetMatchID(), team->GetTeamName()));
            return;
        }
    }
    _teamToForceWin = teamToForceWin;
    BeginMatch(match.GetMatchID());
    const int homeSide = SideIndexOf(*home);
    const int awaySide = SideIndexOf(*away);
    // The home team has the ball first, and possession runs on from one period into the next.
    int attacker = homeSide;
    int extraShotClocks = 0;
    for (int period = 1; period <= _numberOfPeriods; ++period) {
        RedrawLineup(homeSide, kMinutesPerRedraw);
        RedrawLineup(awaySide, kMinutesPerRedraw);
        _secondsPlayed = 0.0f;
        int remaining = _secondsPerPeriod;
        while (remaining > 0) {
            const PossessionOutcome outcome = PlayPossession(attacker, 1 - attacker, _shotClock);
            _secondsPlayed += static_cast<float>(outcome.seconds);
            const PlayerPtr credited =
                outcome.creditedPlayer >= 0 ? _players[outcome.creditedPlayer].shared : nullptr;
            match.AddPossessionResult(PossessionResult(credited, outcome.action),
                                      _sides[attacker].teamID);
            const int next = NextSide(attacker, outcome.action);
            if (_observer != nullptr) {
                ReportPossession(match, period, remaining - outcome.seconds, attacker, outcome);
            }
            if (_secondsPlayed >= kSecondsBetweenRedraws) {
                RedrawLineup(homeSide, kMinutesPerRedraw);
                RedrawLineup(awaySide, kMinutesPerRedraw);
                _secondsPlayed = 0.0f;
            }
            remaining -= outcome.seconds;
            // A match is never left level: after every possession of the last period that
            // leaves the score level, at most one more shot clock is left to play, as often as
            // needed, so a level game is decided quickly.
            const auto [homePoints, awayPoints] = match.GetScore();
            if (period == _numberOfPeriods && homePoints == awayPoints) {
                if (extraShotClocks == kMostExtraShotClocks) {
                    // Only settings under which nobody can score get here; ending the match
                    // level is better than never ending it.
                    engine::Log::Error(fmt::format(
                        "Match {} is still level after {} extra shot clocks; it ends level",
                        match.GetMatchID(), extraShotClocks));
                    break;
                }
                ++extraShotClocks;
                remaining = _shotClock;
            }
            attacker = next;
        }
    }
    match.EndMatch();
    // The players are not kept alive by a finished match.
    BeginMatch(-1);
}

void BasketballMatchSimulator::BeginMatch(int matchID) {
    _matchID = matchID;
    _players.clear();
    _sideCount = 0;
    _userTeamID = GameManager::Instance != nullptr ? GameManager::Instance->GetTeamID() : -1;
    _gameBoost = StaffBoosts::GetGameBoost();
    _shootingBoost = StaffBoosts::GetShootingBoost();
}

int BasketballMatchSimulator::SideIndexOf(Team& team) {
    for (int i = 0; i < _sideCount; ++i) {
        if (_sides[static_cast<size_t>(i)].team == &team) {
            return i;
        }
    }
    // A third team within one match ID only happens when the steps are called on their own;
    // the earlier teams' figures are dropped then.
    if (_sideCount == static_cast<int>(_sides.size())) {
        BeginMatch(_matchID);
    }
    SideState& side = _sides[static_cast<size_t>(_sideCount)];
    side = SideState{};
    side.team = &team;
    side.teamID = team.GetTeamID();
    ReadLineup(side);
    return _sideCount++;
}

int BasketballMatchSimulator::PlayerIndexOf(Player& player, int teamID) {
    for (size_t i = 0; i < _players.size(); ++i) {
        if (_players[i].player == &player) {
            return static_cast<int>(i);
        }
    }
    return AddPlayerState(player, player.weak_from_this().lock(), teamID);
}

int BasketballMatchSimulator::AddPlayerState(Player& player, PlayerPtr shared, int teamID) {
    PlayerState state;
    state.player = &player;
    state.shared = std::move(shared);
    state.teamID = teamID;
    state.positionRating = static_cast<float>(player.CalculateRatingForPosition());
    const std::vector<PlayerSkill>& skills = player.GetSkills();
    std::array<bool, kBasketballSkillCount> found{};
    for (const PlayerSkill& skill : skills) {
        const auto value = static_cast<size_t>(skill.GetSkill());
        if (value < found.size() && !found[value]) {
            found[value] = true;
            state.skills[value] = static_cast<float>(player.GetRatingForSkillWithItem(skill));
        }
    }
    const auto atPlace = [&](size_t place) {
        return place < skills.size()
                   ? static_cast<float>(player.GetRatingForSkillWithItem(skills[place]))
                   : 0.0f;
    };
    state.rebounding = atPlace(kReboundingPlace);
    state.stealing = atPlace(kStealingPlace);
    state.blocking = atPlace(kBlockingPlace);
    state.season = player.GetLatestSeason();
    _players.push_back(std::move(state));
    return static_cast<int>(_players.size()) - 1;
}

void BasketballMatchSimulator::ReadLineup(SideState& side) {
    side.onCourtCount = 0;
    const PlayerList lineup = side.team->GetPlayersFromIDs(side.team->GetLineup());
    for (const PlayerPtr& player : lineup) {
        // Only an empty roster leaves a slot empty: a generated lineup fills a position the
        // roster lacks with its lowest-rated player.
        if (player && side.onCourtCount < kPlayersOnCourt) {
            const int index = PlayerIndexOf(*player, side.teamID);
            side.onCourt[static_cast<size_t>(side.onCourtCount++)] = index;
        }
    }
}

// ---- Lineups and minutes ------------------------------------------------------------------

void BasketballMatchSimulator::RedrawLineup(int sideIndex, int minutes) {
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    side.team->GenerateLineup();
    ReadLineup(side);
    for (int i = 0; i < side.onCourtCount; ++i) {
        CreditMinutes(_players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])], minutes);
    }
}

void BasketballMatchSimulator::SetLineupAndMinutes(Team& team, int matchID, int minutes) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    RedrawLineup(SideIndexOf(team), minutes);
}

void BasketballMatchSimulator::AssignMinutesToPlayer(int matchID, Player& player, int minutes) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    CreditMinutes(_players[static_cast<size_t>(PlayerIndexOf(player, player.GetTeamID()))],
                  minutes);
}

void BasketballMatchSimulator::CreditMinutes(PlayerState& player, int minutes) {
    if (player.season != nullptr) {
        player.season->UpdateMatch(_matchID, Stat::Minutes, minutes);
        if (_observer != nullptr) {
            _observer->OnMinutesCredited(_matchID, *player.player, minutes);
        }
    }
}

void BasketballMatchSimulator::ReportPossession(const Match& match, int period, int secondsLeft,
                                                int attackingSide,
                                                const PossessionOutcome& outcome) const {
    PossessionRecord record;
    record.matchID = match.GetMatchID();
    record.homeTeamID = match.GetHomeTeamID();
    record.awayTeamID = match.GetAwayTeamID();
    record.period = period;
    record.secondsLeft = std::max(secondsLeft, 0);
    record.attackingTeamID = _sides[static_cast<size_t>(attackingSide)].teamID;
    record.action = outcome.action;
    record.credited = outcome.creditedPlayer >= 0
                          ? _players[static_cast<size_t>(outcome.creditedPlayer)].player
                          : nullptr;
    std::tie(record.homePoints, record.awayPoints) = match.GetScore();
    for (int s = 0; s < _sideCount; ++s) {
        const SideState& side = _sides[static_cast<size_t>(s)];
        auto& onCourt = side.teamID == record.homeTeamID ? record.homeOnCourt : record.awayOnCourt;
        for (int i = 0; i < side.onCourtCount && i < PossessionRecord::kOnCourt; ++i) {
            onCourt[static_cast<size_t>(i)] =
                _players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])].player;
        }
    }
    _observer->OnPossessionPlayed(record);
}

PlayerList BasketballMatchSimulator::GetCurrentLineup(const std::vector<std::string>& playerIDs,
                                                      int teamID) const {
    const TeamPtr team = LeagueTeam(teamID);
    return team ? team->GetPlayersFromIDs(playerIDs) : PlayerList();
}

// ---- Possessions --------------------------------------------------------------------------

BasketballMatchSimulator::PossessionOutcome BasketballMatchSimulator::PlayPossession(
    int attackingSide, int defendingSide, int maxSeconds) {
    const SideState& attack = _sides[static_cast<size_t>(attackingSide)];
    const SideState& defence = _sides[static_cast<size_t>(defendingSide)];
    PossessionOutcome outcome;
    if (attack.onCourtCount == 0) {
        engine::Log::Error(
            fmt::format("Team {} has nobody on court; its possession is lost", attack.teamID));
        outcome.seconds = maxSeconds;
        return outcome;
    }
    bool possessionKept = true;
    do {
        const int handler = ChooseBallHandler(attack);
        const Move move = DecideNextMove(outcome.seconds);
        const auto [defenceResult, defender] = Defend(move, defence);
        outcome.seconds += Random::Range(2, 6);
        if (EndsPossessionByDefence(defenceResult)) {
            Credit(_players[static_cast<size_t>(defender)], defenceResult);
            outcome.creditedPlayer = defender;
            outcome.action = defenceResult;
            return outcome;
        }
        const auto [kept, result] = Attempt(_players[static_cast<size_t>(handler)], move);
        possessionKept = kept;
        outcome.action = result;
        // A pass or dribble that fails is the defence's steal, credited to the defender who
        // contested the action; the player who lost the ball gets no steal for it.
        outcome.creditedPlayer = result == ResultAction::Steal ? defender : handler;
        if (outcome.creditedPlayer >= 0) {
            Credit(_players[static_cast<size_t>(outcome.creditedPlayer)], result);
        }
    } while (outcome.seconds < maxSeconds && possessionKept);
    return outcome;
}

std::pair<int, PossessionResult> BasketballMatchSimulator::SimulatePossession(
    int matchID, Team& teamInPossession, Team& defendingTeam, int maxSeconds) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    const int attack = SideIndexOf(teamInPossession);
    const int defence = SideIndexOf(defendingTeam);
    const PossessionOutcome outcome = PlayPossession(attack, defence, maxSeconds);
    const PlayerPtr credited = outcome.creditedPlayer >= 0
                                   ? _players[static_cast<size_t>(outcome.creditedPlayer)].shared
                                   : nullptr;
    return {outcome.seconds, PossessionResult(credited, outcome.action)};
}

int BasketballMatchSimulator::ChooseBallHandler(const SideState& side) const {
    int best = -1;
    float bestKey = 0.0f;
    for (int i = 0; i < side.onCourtCount; ++i) {
        const int index = side.onCourt[static_cast<size_t>(i)];
        const float key =
            _players[static_cast<size_t>(index)].positionRating * Random::Range(0.5f, 1.5f);
        if (best < 0 || key > bestKey) {
            best = index;
            bestKey = key;
        }
    }
    return best;
}

int BasketballMatchSimulator::ChooseDefender(const SideState& side, DefenceSkill skill) const {
    int best = -1;
    float bestKey = 0.0f;
    for (int i = 0; i < side.onCourtCount; ++i) {
        const int index = side.onCourt[static_cast<size_t>(i)];
        const PlayerState& player = _players[static_cast<size_t>(index)];
        const float rating = skill == DefenceSkill::Stealing ? player.stealing : player.blocking;
        const float key = rating * Random::Range(0.5f, 1.5f);
        if (best < 0 || key > bestKey) {
            best = index;
            bestKey = key;
        }
    }
    return best;
}

Move BasketballMatchSimulator::DecideNextMove(int second) const {
    const size_t count = _nextMoves.size();
    const bool tabulated = second >= 0 && second < kTabulatedSeconds;
    const auto oddsOf = [&](size_t i) {
        return tabulated ? _oddsBySecond[static_cast<size_t>(second) * count + i]
                         : _nextMoves[i].GetOddsOfMove(static_cast<float>(second));
    };
    float total = 0.0f;
    if (tabulated) {
        total = _totalOddsBySecond[static_cast<size_t>(second)];
    } else {
        for (size_t i = 0; i < count; ++i) {
            total += oddsOf(i);
        }
    }
    float draw = Random::Range(0.0f, total);
    for (size_t i = 0; i < count; ++i) {
        const float odds = oddsOf(i);
        if (draw < odds) {
            return _nextMoves[i].GetMove();
        }
        draw -= odds;
    }
    // No move list, or nothing with any weight: the ball handler shoots.
    return Move::TwoPointer;
}

// ---- Defence and actions ------------------------------------------------------------------

std::pair<ResultAction, int> BasketballMatchSimulator::Defend(Move move,
                                                              const SideState& defence) const {
    const bool ballMove = move == Move::Pass || move == Move::Dribble;
    const int defender =
        ChooseDefender(defence, ballMove ? DefenceSkill::Stealing : DefenceSkill::Blocking);
    if (defender < 0) {
        return {ResultAction::Pass, -1};
    }
    const PlayerState& player = _players[static_cast<size_t>(defender)];
    const auto [kept, result] =
        GetResult(ballMove ? _stealSuccessRate : _blockSuccessRate, 1,
                  ballMove ? player.stealing : player.blocking, true,
                  ballMove ? ResultAction::Steal : ResultAction::Block, ResultAction::Pass);
    return {result, defender};
}

std::pair<ResultAction, PlayerPtr> BasketballMatchSimulator::DecideDefence(Move move,
                                                                           Team& defendingTeam) {
    const SideState& defence = _sides[static_cast<size_t>(SideIndexOf(defendingTeam))];
    const auto [result, defender] = Defend(move, defence);
    return {result, defender >= 0 ? _players[static_cast<size_t>(defender)].shared : nullptr};
}

std::pair<bool, ResultAction> BasketballMatchSimulator::Attempt(const PlayerState& handler,
                                                                Move move) const {
    const bool forced = handler.teamID == _teamToForceWin;
    const bool userTeam = IsUserTeam(handler.teamID);
    const float g = userTeam ? _gameBoost : 1.0f;
    const float h = userTeam ? _shootingBoost : 1.0f;
    const auto& s = handler.skills;
    switch (move) {
        case Move::Pass:
            return GetResult(_passSuccessRate, 2,
                             forced
                                 ? 2 * kTopSkillRating
                                 : g * (Rating(s, Skill::Passing) + Rating(s, Skill::Playmaking)),
                             true, ResultAction::Pass, ResultAction::Steal);
        case Move::TwoPointer:
            return GetResult(_twoPointSuccessRate, 2,
                             forced ? 2 * kTopSkillRating
                                    : g * (h * Rating(s, Skill::Short_Range_Shooting) +
                                           h * Rating(s, Skill::Mid_Range_Shooting)),
                             false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed);
        case Move::ThreePointer:
            return GetResult(_threePointSuccessRate, 2,
                             forced ? 2 * kTopSkillRating
                                    : g * (h * Rating(s, Skill::Mid_Range_Shooting) +
                                           h * Rating(s, Skill::Three_Point_Shooting)),
                             false, ResultAction::ThreePointerMade,
                             ResultAction::ThreePointerMissed);
        case Move::Dunk:
            return GetResult(_dunkSuccessRate, 1,
                             forced ? kTopSkillRating : g * Rating(s, Skill::Dunking), false,
                             ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed);
        case Move::Layup:
            return GetResult(_layupSuccessRate, 2,
                             forced ? 2 * kTopSkillRating
                                    : g * (Rating(s, Skill::Layups) + Rating(s, Skill::Speed)),
                             false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed);
        case Move::Dribble:
            return GetResult(_dribbleSuccessRate, 3,
                             forced ? 3 * kTopSkillRating
                                    : g * (Rating(s, Skill::Dribbling) + Rating(s, Skill::Speed) +
                                           Rating(s, Skill::Playmaking)),
                             true, ResultAction::Dribble, ResultAction::Steal);
    }
    return {false, ResultAction::TwoPointerMissed};
}

void BasketballMatchSimulator::DecideResult(Player& playerWithBall, Move move, bool& possessionKept,
                                            ResultAction& resultAction) {
    const int index = PlayerIndexOf(playerWithBall, playerWithBall.GetTeamID());
    const auto [kept, result] = Attempt(_players[static_cast<size_t>(index)], move);
    possessionKept = kept;
    resultAction = result;
}

std::pair<bool, ResultAction> BasketballMatchSimulator::GetResult(
    SuccessRate averageSucceedingChance, int amountOfSkills, float skillRating,
    bool keepPossessionWhenSucceeded, ResultAction actionSucceeded,
    ResultAction actionFailed) const {
    // Items and boosts can lift a rating past the top of the scale; the chance stops at y.
    const float scale = static_cast<float>(std::max(amountOfSkills, 1)) * kTopSkillRating;
    const float t = std::clamp(skillRating / scale, 0.0f, 1.0f);
    const float chance =
        averageSucceedingChance.x + (averageSucceedingChance.y - averageSucceedingChance.x) * t;
    if (Random::Value() < chance) {
        return {keepPossessionWhenSucceeded, actionSucceeded};
    }
    return {false, actionFailed};
}

// ---- Next possession and rebounds ---------------------------------------------------------

int BasketballMatchSimulator::NextSide(int attackingSide, ResultAction result) {
    return IsMissedShot(result) ? ReboundingSide(attackingSide) : 1 - attackingSide;
}

int BasketballMatchSimulator::ReboundingSide(int shootingSide) {
    const int otherSide = 1 - shootingSide;
    const auto chooseRebounder = [this](const SideState& side) {
        int best = -1;
        float bestKey = 0.0f;
        for (int i = 0; i < side.onCourtCount; ++i) {
            const int index = side.onCourt[static_cast<size_t>(i)];
            const float key =
                _players[static_cast<size_t>(index)].rebounding * Random::Range(0.25f, 1.75f);
            if (best < 0 || key > bestKey) {
                best = index;
                bestKey = key;
            }
        }
        return best;
    };
    const int one = chooseRebounder(_sides[static_cast<size_t>(shootingSide)]);
    const int two = chooseRebounder(_sides[static_cast<size_t>(otherSide)]);
    const float a = one >= 0 ? _players[static_cast<size_t>(one)].rebounding : 0.0f;
    const float b = two >= 0 ? _players[static_cast<size_t>(two)].rebounding : 0.0f;
    // A draw exactly at a goes to the shooting team, so two rebounders at 0 leave it the ball.
    const bool otherWins = Random::Range(0.0f, a + b) > a;
    const int rebounder = otherWins ? two : one;
    if (rebounder >= 0) {
        Credit(_players[static_cast<size_t>(rebounder)], ResultAction::Rebound);
    }
    return otherWins ? otherSide : shootingSide;
}

Team& BasketballMatchSimulator::DecideNextPossession(int matchID,
                                                     const PossessionResult& possession,
                                                     Team& currentTeamInPossession,
                                                     Team& otherTeam) {
    if (!IsMissedShot(possession.GetPossessionResult())) {
        return otherTeam;
    }
    return DecideReboundingTeam(matchID, currentTeamInPossession, otherTeam);
}

Team& BasketballMatchSimulator::DecideReboundingTeam(int matchID, Team& teamOne, Team& teamTwo) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    const int one = SideIndexOf(teamOne);
    // Reading team two's lineup puts it on the other side of the contest.
    SideIndexOf(teamTwo);
    return ReboundingSide(one) == one ? teamOne : teamTwo;
}

// ---- Statistics ---------------------------------------------------------------------------

void BasketballMatchSimulator::AssignActionToPlayer(int matchID, ResultAction resultAction,
                                                    Player& player) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    Credit(_players[static_cast<size_t>(PlayerIndexOf(player, player.GetTeamID()))], resultAction);
}

void BasketballMatchSimulator::Credit(PlayerState& player, ResultAction resultAction) {
    PlayerSeason* season = player.season;
    switch (resultAction) {
        case ResultAction::Pass: {
            const int assist = kAssistDraws[static_cast<size_t>(Random::Range(0, 4))];
            if (season != nullptr) {
                season->UpdateMatch(_matchID, Stat::Assists, assist);
                if (_observer != nullptr) {
                    _observer->OnActionCredited(_matchID, *player.player, resultAction, assist);
                }
            }
            return;
        }
        case ResultAction::Dribble:
            return;
        default:
            break;
    }
    if (season == nullptr) {
        return;
    }
    if (_observer != nullptr) {
        _observer->OnActionCredited(_matchID, *player.player, resultAction, 0);
    }
    switch (resultAction) {
        case ResultAction::Rebound:
            season->UpdateMatch(_matchID, Stat::Rebounds, 1);
            break;
        case ResultAction::Block:
            season->UpdateMatch(_matchID, Stat::Blocks, 1);
            break;
        case ResultAction::Steal:
            season->UpdateMatch(_matchID, Stat::Steals, 1);
            break;
        case ResultAction::TwoPointerMade:
            season->UpdateMatch(_matchID, {{Stat::TwoPointersMade, 1},
                                           {Stat::TwoPointersAttempted, 1},
                                           {Stat::TwoPointersPoints, 2}});
            break;
        case ResultAction::TwoPointerMissed:
            season->UpdateMatch(_matchID, Stat::TwoPointersAttempted, 1);
            break;
        case ResultAction::ThreePointerMade:
            season->UpdateMatch(_matchID, {{Stat::ThreePointersMade, 1},
                                           {Stat::ThreePointersAttempted, 1},
                                           {Stat::ThreePointersPoints, 3}});
            break;
        case ResultAction::ThreePointerMissed:
            season->UpdateMatch(_matchID, Stat::ThreePointersAttempted, 1);
            break;
        case ResultAction::FreeThrowMade:
            season->UpdateMatch(_matchID,
                                {{Stat::FreeThrowsMade, 1}, {Stat::FreeThrowsAttempted, 1}});
            break;
        case ResultAction::FreeThrowMissed:
            season->UpdateMatch(_matchID, Stat::FreeThrowsAttempted, 1);
            break;
        default:
            break;
    }
}

}  // namespace cw
