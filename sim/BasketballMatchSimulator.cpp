#include "sim/BasketballMatchSimulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"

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

// What an attempted move leads to, by Move value; a failure always loses the ball.
struct MoveOutcomes {
    bool keptOnSuccess;
    ResultAction success;
    ResultAction failure;
};
constexpr std::array<MoveOutcomes, kMoveCount> kMoveOutcomes = {{
    {true, ResultAction::Pass, ResultAction::Steal},
    {false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed},
    {false, ResultAction::ThreePointerMade, ResultAction::ThreePointerMissed},
    {false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed},
    {false, ResultAction::TwoPointerMade, ResultAction::TwoPointerMissed},
    {true, ResultAction::Dribble, ResultAction::Steal},
}};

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

// The first of `count` entries with the highest value, preferring the earlier on a tie, as a
// stable sort by it would rank them.
[[gnu::always_inline]] inline int FirstHighest(const float* keys, int count) {
    int best = 0;
    float bestKey = keys[0];
    // Selects rather than branches: which entry leads is a coin toss the processor cannot learn.
    for (int i = 1; i < count; ++i) {
        const float key = keys[i];
        const bool better = key > bestKey;
        best = better ? i : best;
        bestKey = better ? key : bestKey;
    }
    return best;
}

#if defined(__SSE2__)
// Random::Range(low, high) on four draws' unit bits at once, times four ratings: the same
// operations lane by lane, so the same keys as drawing one factor at a time.
[[gnu::always_inline]] inline __m128 KeysOfDraws(__m128i bits, __m128 ratings, float low,
                                                 float high) {
    const __m128 value = _mm_cvtepi32_ps(bits);
    const __m128 t = _mm_add_ps(_mm_mul_ps(value, _mm_set1_ps(Random::kUnitScale)),
                                _mm_mul_ps(value, _mm_set1_ps(Random::kUnitCarry)));
    const __m128 lowLanes = _mm_set1_ps(low);
    const __m128 factor = _mm_add_ps(lowLanes, _mm_mul_ps(_mm_set1_ps(high - low), t));
    // With t in [0, 1], (high - low) * t rounds into [0, high - low] and low plus that into
    // [low, low + (high - low)]: when that sum is exactly high, Range's clamp never acts (true
    // of every range the simulator draws, and worked out where the bounds are known, so the
    // test costs nothing).
    if (low <= high && low + (high - low) == high) {
        return _mm_mul_ps(ratings, factor);
    }
    // Never outside [low, high] and never NaN, so this is Range's clamp.
    const __m128 clamped = _mm_max_ps(lowLanes, _mm_min_ps(factor, _mm_set1_ps(high)));
    return _mm_mul_ps(ratings, clamped);
}
#endif

}  // namespace

BasketballMatchSimulator::BasketballMatchSimulator(SimulatorSettings settings)
    : _passSuccessRate(settings.passSuccessRate),
      _twoPointSuccessRate(settings.twoPointSuccessRate),
      _threePointSuccessRate(settings.threePointSuccessRate),
      _dunkSuccessRate(settings.dunkSuccessRate),
      _layupSuccessRate(settings.layupSuccessRate),
      _dribbleSuccessRate(settings.dribbleSuccessRate),
      _blockSuccessRate(settings.blockSuccessRate),
      _stealSuccessRate(settings.stealSuccessRate),
      _nextMoves(std::move(settings.nextMoves)) {
    BuildOddsTable();
    // Two rosters of any usual size never make the list grow.
    _players.reserve(64);
    _playerPointers.reserve(64);
    const std::array<std::pair<SuccessRate, int>, kMoveCount> moves = {{
        {_passSuccessRate, 2},
        {_twoPointSuccessRate, 2},
        {_threePointSuccessRate, 2},
        {_dunkSuccessRate, 1},
        {_layupSuccessRate, 2},
        {_dribbleSuccessRate, 3},
    }};
    for (size_t i = 0; i < moves.size(); ++i) {
        const auto [rate, count] = moves[i];
        _forcedMoveSuccessBits[i] = Random::CountOfValuesBelow(
            ChanceOf(rate, count, static_cast<float>(count) * kTopSkillRating));
    }
}

void BasketballMatchSimulator::SetTeamToForceWin(int teamID) {
    _teamToForceWin = teamID;
}

std::shared_ptr<BasketballMatchSimulator> BasketballMatchSimulator::FromAsset(
    std::string& error, const std::string& resourcePath) {
    SimulatorSettings settings;
    if (!SimulatorSettings::Load(resourcePath, settings, error)) {
        return nullptr;
    }
    return std::make_shared<BasketballMatchSimulator>(std::move(settings));
}

namespace {

// The next-move walk: the first move whose weight the draw falls under, taking each weight off
// the draw in turn; `count` when there is none.
template <class Odds>
size_t Walk(float draw, size_t count, const Odds& oddsOf) {
    for (size_t i = 0; i < count; ++i) {
        const float odds = oddsOf(i);
        if (draw < odds) {
            return i;
        }
        draw -= odds;
    }
    return count;
}

float FloatFromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

}  // namespace

void BasketballMatchSimulator::BuildMoveThresholds() {
    // Every step of the walk is monotone in the draw (a rounded subtraction of a constant) and
    // each test holds for all draws below some bound, so the move it picks never goes down as
    // the draw goes up. For each move index k the smallest draw that picks a move past k is
    // found once by bisection over the float bit patterns of [0, total], which are ordered like
    // the floats for non-negative values.
    const size_t count = _nextMoves.size();
    _moveThresholds.assign(static_cast<size_t>(kTabulatedSeconds) * count, 0.0f);
    for (int second = 0; second < kTabulatedSeconds; ++second) {
        const float total = _totalOddsBySecond[static_cast<size_t>(second)];
        const float* odds = _oddsBySecond.data() + static_cast<size_t>(second) * count;
        // Draws then lie in [0, total]; any other total keeps the walk.
        _thresholdsBySecond[static_cast<size_t>(second)] = total > 0.0f && std::isfinite(total);
        if (!_thresholdsBySecond[static_cast<size_t>(second)]) {
            continue;
        }
        const auto pick = [&](float draw) {
            return Walk(draw, count, [odds](size_t i) { return odds[i]; });
        };
        for (size_t k = 0; k < count; ++k) {
            float& threshold = _moveThresholds[static_cast<size_t>(second) * count + k];
            if (pick(total) <= k) {
                threshold = std::numeric_limits<float>::infinity();
                continue;
            }
            uint32_t below = 0;  // the bits of 0.0f
            if (pick(FloatFromBits(below)) > k) {
                threshold = 0.0f;
                continue;
            }
            uint32_t reached = std::bit_cast<uint32_t>(total);
            while (reached - below > 1) {
                const uint32_t middle = below + (reached - below) / 2;
                (pick(FloatFromBits(middle)) > k ? reached : below) = middle;
            }
            threshold = FloatFromBits(reached);
        }
    }
    // Random::Range(0, total) is a rounded product of its unit bits and total, clamped: it never
    // goes down as the bits go up, so each threshold is reached from some bits on. Those bits are
    // found by bisection on the very function the draw is made with.
    _moveBitThresholds.assign(_moveThresholds.size(), Random::kUnitBitsCount);
    for (int second = 0; second < kTabulatedSeconds; ++second) {
        if (!_thresholdsBySecond[static_cast<size_t>(second)]) {
            continue;
        }
        const float total = _totalOddsBySecond[static_cast<size_t>(second)];
        for (size_t k = 0; k < count; ++k) {
            const size_t at = static_cast<size_t>(second) * count + k;
            const float threshold = _moveThresholds[at];
            const auto reaches = [&](uint32_t bits) {
                return Random::RangeOfUnitBits(0.0f, total, bits) >= threshold;
            };
            // The first bits that reach it, in [0, kUnitBitsCount]; the count when none does.
            uint32_t low = 0;
            uint32_t high = Random::kUnitBitsCount;
            while (low < high) {
                const uint32_t middle = low + (high - low) / 2;
                if (reaches(middle)) {
                    high = middle;
                } else {
                    low = middle + 1;
                }
            }
            _moveBitThresholds[at] = low;
        }
    }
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
    BuildMoveThresholds();
}

// ---- Match --------------------------------------------------------------------------------

MatchResult BasketballMatchSimulator::PlayMatch(const MatchInput& input) {
    const Match& match = input.match;
    MatchResult result;
    result.matchID = match.GetMatchID();
    result.homeTeamID = match.GetHomeTeamID();
    result.awayTeamID = match.GetAwayTeamID();
    if (input.home.GetTeamID() != result.homeTeamID || input.away.GetTeamID() != result.awayTeamID) {
        engine::Log::Error(fmt::format("Match {} cannot be played: its sides are not the teams given",
                                       match.GetMatchID()));
        return result;
    }
    for (const Team* team : {&input.home, &input.away}) {
        if (team->GetPlayersFromTeam().empty()) {
            engine::Log::Error(fmt::format("Match {} cannot be played: {} has no players",
                                           match.GetMatchID(), team->GetTeamName()));
            return result;
        }
    }
    _conditions = input.conditions;
    _teamToForceWin = input.conditions.teamToForceWin;
    BeginMatch(match.GetMatchID());
    const int homeSide = SideIndexOf(input.home);
    const int awaySide = SideIndexOf(input.away);
    // Room for the whole match before the first possession: play allocates nothing.
    result.possessions.reserve(kReservedPossessions);
    result.lines.reserve(_players.size());
    if (_conditions.policy == MatchPolicy::Realistic) {
        SimulateRealisticMatch(result, homeSide, awaySide);
        return result;
    }
    // The home team has the ball first, and possession runs on from one period into the next.
    int attacker = homeSide;
    int extraShotClocks = 0;
    for (int period = 1; period <= _numberOfPeriods; ++period) {
        RedrawLineup(homeSide, kMinutesPerRedraw);
        RedrawLineup(awaySide, kMinutesPerRedraw);
        _secondsPlayed = 0.0f;
        int remaining = _secondsPerPeriod;
        while (remaining > 0) {
            static_assert(_shotClock <= kTabulatedSeconds);
            const PossessionOutcome outcome =
                PlayPossession<true>(attacker, 1 - attacker, _shotClock);
            _secondsPlayed += static_cast<float>(outcome.seconds);
            // One copy of the player's pointer, made straight into the result: every further
            // copy costs an atomic count on each possession.
            result.AddPossession(
                PossessionResult(outcome.creditedPlayer >= 0
                                     ? _players[static_cast<size_t>(outcome.creditedPlayer)].shared
                                     : PlayerPtr(),
                                 outcome.action),
                _sides[attacker].teamID);
            const int next = NextSide(attacker, outcome.action);
            if (_observer != nullptr) {
                ReportPossession(result, period, remaining - outcome.seconds, attacker, outcome);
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
            if (period == _numberOfPeriods && result.homePoints == result.awayPoints) {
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
    TakeLines(result);
    result.finished = true;
    // The players are not kept alive by the simulator once the match is over.
    BeginMatch(-1);
    return result;
}

void BasketballMatchSimulator::SetConditions(const MatchConditions& conditions) {
    _conditions = conditions;
    _teamToForceWin = conditions.teamToForceWin;
    // The next step reads the figures again under the new conditions.
    BeginMatch(-1);
}

void BasketballMatchSimulator::BeginMatch(int matchID) {
    // Counters of an earlier match belong to that match's records.
    FlushCounters();
    _matchID = matchID;
    _players.clear();
    _playerPointers.clear();
    _sideCount = 0;
    _userTeamID = _conditions.userTeamID;
    _gameBoost = _conditions.gameBoost;
    _shootingBoost = _conditions.shootingBoost;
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
    side.team = &team;
    side.teamID = team.GetTeamID();
    side.byMinutes = IsUserTeam(side.teamID);
    ReadRoster(side);
    ReadLineup(side);
    return _sideCount++;
}

int BasketballMatchSimulator::PlayerIndexOf(Player& player, int teamID) {
    const auto found = std::find(_playerPointers.begin(), _playerPointers.end(), &player);
    if (found != _playerPointers.end()) {
        return static_cast<int>(found - _playerPointers.begin());
    }
    return AddPlayerState(player, player.weak_from_this().lock(), teamID);
}

int BasketballMatchSimulator::AddPlayerState(Player& player, PlayerPtr shared, int teamID) {
    PlayerState state;
    state.player = &player;
    state.shared = std::move(shared);
    state.teamID = teamID;
    const std::string& position = player.GetPosition();
    for (size_t slot = 0; slot < kLineupFillOrder.size(); ++slot) {
        if (position == kLineupFillOrder[slot]) {
            state.slot = static_cast<int>(slot);
            break;
        }
    }
    state.minutes = player.GetMinutes();
    state.season = player.GetLatestSeason();
    if (state.season != nullptr) {
        // His record of this match is written once it is over; the room for it is made now.
        state.season->ReserveForNextMatch();
    }
    _players.push_back(std::move(state));
    _playerPointers.push_back(&player);
    return static_cast<int>(_players.size()) - 1;
}

void BasketballMatchSimulator::Rate(PlayerState& player) {
    if (!player.rated) {
        // Rating a player also refreshes the rating he keeps, as the roster's own lineup rules do.
        player.rating = player.player->CalculateRatingForPosition();
        player.positionRating = static_cast<float>(player.rating);
        player.rated = true;
    }
}

float BasketballMatchSimulator::ChanceOf(SuccessRate rate, int amountOfSkills,
                                         float skillRating) const {
    // Items and boosts can lift a rating past the top of the scale; the chance stops at y.
    const float scale = static_cast<float>(std::max(amountOfSkills, 1)) * kTopSkillRating;
    const float t = std::clamp(skillRating / scale, 0.0f, 1.0f);
    return rate.x + (rate.y - rate.x) * t;
}

void BasketballMatchSimulator::ReadOnCourtFigures(PlayerState& state) {
    if (state.onCourtFigures) {
        return;
    }
    state.onCourtFigures = true;
    Rate(state);
    const Player& player = *state.player;
    const std::vector<PlayerSkill>& skills = player.GetSkills();
    const ItemDatabase* items = _conditions.items;
    const auto rated = [&](const PlayerSkill& skill) {
        return items != nullptr ? player.GetRatingForSkillWithItem(skill, *items)
                                : skill.GetRatingForSkill();
    };
    std::array<bool, kBasketballSkillCount> found{};
    for (const PlayerSkill& skill : skills) {
        const auto value = static_cast<size_t>(skill.GetSkill());
        if (value < found.size() && !found[value]) {
            found[value] = true;
            state.skills[value] = static_cast<float>(rated(skill));
        }
    }
    const auto atPlace = [&](size_t place) {
        return place < skills.size() ? static_cast<float>(rated(skills[place])) : 0.0f;
    };
    state.rebounding = atPlace(kReboundingPlace);
    state.stealing = atPlace(kStealingPlace);
    state.blocking = atPlace(kBlockingPlace);
    state.stealSuccessBits =
        Random::CountOfValuesBelow(ChanceOf(_stealSuccessRate, 1, state.stealing));
    state.blockSuccessBits =
        Random::CountOfValuesBelow(ChanceOf(_blockSuccessRate, 1, state.blocking));

    const bool userTeam = IsUserTeam(state.teamID);
    const float g = userTeam ? _gameBoost : 1.0f;
    const float h = userTeam ? _shootingBoost : 1.0f;
    const auto& s = state.skills;
    const auto chance = [&](Move move, SuccessRate rate, int count, float rating) {
        state.moveSuccessBits[static_cast<size_t>(move)] =
            Random::CountOfValuesBelow(ChanceOf(rate, count, rating));
    };
    chance(Move::Pass, _passSuccessRate, 2,
           g * (Rating(s, Skill::Passing) + Rating(s, Skill::Playmaking)));
    chance(Move::TwoPointer, _twoPointSuccessRate, 2,
           g * (h * Rating(s, Skill::Short_Range_Shooting) +
                h * Rating(s, Skill::Mid_Range_Shooting)));
    chance(Move::ThreePointer, _threePointSuccessRate, 2,
           g * (h * Rating(s, Skill::Mid_Range_Shooting) +
                h * Rating(s, Skill::Three_Point_Shooting)));
    chance(Move::Dunk, _dunkSuccessRate, 1, g * Rating(s, Skill::Dunking));
    chance(Move::Layup, _layupSuccessRate, 2,
           g * (Rating(s, Skill::Layups) + Rating(s, Skill::Speed)));
    chance(
        Move::Dribble, _dribbleSuccessRate, 3,
        g * (Rating(s, Skill::Dribbling) + Rating(s, Skill::Speed) + Rating(s, Skill::Playmaking)));
}

void BasketballMatchSimulator::ReadRoster(SideState& side) {
    side.roster.clear();
    for (std::vector<int>& candidates : side.candidates) {
        candidates.clear();
    }
    for (const PlayerPtr& player : side.team->GetPlayersFromTeam()) {
        if (!player) {
            continue;
        }
        const int index = PlayerIndexOf(*player, side.teamID);
        side.roster.push_back(index);
        const int slot = _players[static_cast<size_t>(index)].slot;
        if (slot >= 0) {
            side.candidates[static_cast<size_t>(slot)].push_back(index);
        }
    }
    // The lineup rules rate every candidate of a computer team at each redraw, and the whole
    // roster whenever a position has nobody; the ratings are the same all match long.
    side.drawOrder.clear();
    side.drawRatings.clear();
    if (!side.byMinutes) {
        for (size_t slot = 0; slot < side.candidates.size(); ++slot) {
            side.slotStart[slot] = static_cast<int>(side.drawOrder.size());
            for (int index : side.candidates[slot]) {
                PlayerState& player = _players[static_cast<size_t>(index)];
                Rate(player);
                side.drawOrder.push_back(index);
                side.drawRatings.push_back(player.positionRating);
            }
        }
        side.slotStart[side.candidates.size()] = static_cast<int>(side.drawOrder.size());
        const size_t lanes = (side.drawOrder.size() + 3) / 4 * 4;
        side.drawRatings.resize(lanes, 0.0f);
        side.drawBits.assign(lanes, 0);
        side.drawKeys.assign(lanes, 0.0f);
    }
    side.standIns.clear();
    const bool positionMissing =
        std::any_of(side.candidates.begin(), side.candidates.end(),
                    [](const std::vector<int>& candidates) { return candidates.empty(); });
    if (positionMissing) {
        for (int index : side.roster) {
            Rate(_players[static_cast<size_t>(index)]);
            side.standIns.push_back(index);
        }
        std::stable_sort(side.standIns.begin(), side.standIns.end(), [this](int a, int b) {
            return _players[static_cast<size_t>(a)].rating >
                   _players[static_cast<size_t>(b)].rating;
        });
    }
}

void BasketballMatchSimulator::FillMissingSlots(const SideState& side, std::array<int, 5>& chosen) {
    for (int& slot : chosen) {
        if (slot >= 0) {
            continue;
        }
        for (int index : side.standIns) {
            if (std::find(chosen.begin(), chosen.end(), index) == chosen.end()) {
                slot = index;
                break;
            }
        }
    }
}

void BasketballMatchSimulator::ReadLineup(SideState& side) {
    // The team's lineup as it stands before the first redraw: its players are read like any who
    // comes on court.
    side.onCourtCount = 0;
    for (const std::string* id : side.team->GetStartingLineup().GetStartingLineupSlots()) {
        if (id->empty()) {
            continue;
        }
        // The first roster entry with that ID, as Team::GetPlayersFromIDs finds it.
        const auto found = std::find_if(side.roster.begin(), side.roster.end(), [&](int index) {
            return _players[static_cast<size_t>(index)].player->GetPlayerID() == *id;
        });
        if (found == side.roster.end()) {
            engine::Log::Warning("No player found with id " + *id);
            continue;
        }
        // A lineup saved with one player in two slots puts him on court once.
        const auto onCourtEnd = side.onCourt.begin() + side.onCourtCount;
        if (side.onCourtCount < kPlayersOnCourt &&
            std::find(side.onCourt.begin(), onCourtEnd, *found) == onCourtEnd) {
            ReadOnCourtFigures(_players[static_cast<size_t>(*found)]);
            side.onCourt[static_cast<size_t>(side.onCourtCount++)] = *found;
        }
    }
    for (int i = 0; i < side.onCourtCount; ++i) {
        const int index = side.onCourt[static_cast<size_t>(i)];
        PutInPlace(side, static_cast<size_t>(i), index, _players[static_cast<size_t>(index)]);
    }
}

void BasketballMatchSimulator::PutInPlace(SideState& side, size_t place, int index,
                                          const PlayerState& player) {
    side.onCourt[place] = index;
    side.positionRating[place] = player.positionRating;
    side.stealing[place] = player.stealing;
    side.blocking[place] = player.blocking;
    side.rebounding[place] = player.rebounding;
    for (size_t move = 0; move < side.moveSuccessBits.size(); ++move) {
        side.moveSuccessBits[move][place] = player.moveSuccessBits[move];
    }
    side.stealSuccessBits[place] = player.stealSuccessBits;
    side.blockSuccessBits[place] = player.blockSuccessBits;
}

// ---- Lineups and minutes ------------------------------------------------------------------

void BasketballMatchSimulator::ChooseAllByRating(SideState& side, std::array<int, 5>& chosen,
                                                 Random::Generator& rng) const {
    // One draw per candidate, slot after slot in roster order, each a factor of his rating;
    // the highest key of a slot wins, the earlier entry on a tie, as a stable sort by key would.
    const auto count = static_cast<int>(side.drawOrder.size());
    for (int i = 0; i < count; ++i) {
        side.drawBits[static_cast<size_t>(i)] = static_cast<int32_t>(rng.UnitBits());
    }
    constexpr float kLow = 0.9f;
    constexpr float kHigh = 1.1f;
#if defined(__SSE2__)
    for (size_t i = 0; i < side.drawKeys.size(); i += 4) {
        const __m128i bits =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(side.drawBits.data() + i));
        _mm_storeu_ps(side.drawKeys.data() + i,
                      KeysOfDraws(bits, _mm_loadu_ps(side.drawRatings.data() + i), kLow, kHigh));
    }
#else
    for (int i = 0; i < count; ++i) {
        side.drawKeys[static_cast<size_t>(i)] =
            side.drawRatings[static_cast<size_t>(i)] *
            Random::RangeOfUnitBits(kLow, kHigh,
                                    static_cast<uint32_t>(side.drawBits[static_cast<size_t>(i)]));
    }
#endif
    for (size_t slot = 0; slot < chosen.size(); ++slot) {
        const int begin = side.slotStart[slot];
        const int end = side.slotStart[slot + 1];
        if (begin == end) {
            chosen[slot] = -1;
            continue;
        }
        const int best = begin + FirstHighest(side.drawKeys.data() + begin, end - begin);
        chosen[slot] = side.drawOrder[static_cast<size_t>(best)];
    }
}

int BasketballMatchSimulator::ChooseByMinutes(const std::vector<int>& candidates,
                                              Random::Generator& rng) const {
    int totalMinutes = 0;
    for (int index : candidates) {
        totalMinutes += _players[static_cast<size_t>(index)].minutes;
    }
    int draw = rng.Range(0, totalMinutes);
    for (int index : candidates) {
        const int minutes = _players[static_cast<size_t>(index)].minutes;
        if (draw < minutes) {
            return index;
        }
        draw -= minutes;
    }
    return candidates.front();
}

void BasketballMatchSimulator::PutOnCourt(SideState& side,
                                          const std::array<int, 5>& chosenInFillOrder) {
    std::array<const std::string*, 5> ids{};
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        const int index = chosenInFillOrder[slot];
        ids[slot] =
            index >= 0 ? &_players[static_cast<size_t>(index)].player->GetPlayerID() : nullptr;
    }
    side.team->SetGeneratedLineup(ids);
    // On court in the order of the lineup's list: power forward, small forward, shooting guard,
    // point guard, center.
    constexpr std::array<size_t, 5> kListOrder = {4, 3, 1, 0, 2};
    side.onCourtCount = 0;
    for (size_t slot : kListOrder) {
        const int index = chosenInFillOrder[slot];
        if (index < 0) {
            continue;
        }
        PlayerState& player = _players[static_cast<size_t>(index)];
        ReadOnCourtFigures(player);
        PutInPlace(side, static_cast<size_t>(side.onCourtCount++), index, player);
    }
}

[[gnu::flatten]] void BasketballMatchSimulator::RedrawLineup(int sideIndex, int minutes) {
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    // The team's own lineup rules (Team::GenerateLineup), drawn on the roster read at the start
    // of the match: the same draws in the same order.
    std::array<int, 5> chosen{};
    {
        // Given back before the lineup is set: its listeners may draw.
        Random::Borrowed rng;
        if (side.byMinutes) {
            for (size_t slot = 0; slot < chosen.size(); ++slot) {
                const std::vector<int>& candidates = side.candidates[slot];
                chosen[slot] = candidates.empty() ? -1 : ChooseByMinutes(candidates, rng);
            }
        } else {
            ChooseAllByRating(side, chosen, rng);
        }
    }
    if (!side.standIns.empty()) {
        FillMissingSlots(side, chosen);
    }
    PutOnCourt(side, chosen);
    for (int i = 0; i < side.onCourtCount; ++i) {
        CreditMinutes(_players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])], minutes);
    }
}

void BasketballMatchSimulator::SetLineupAndMinutes(Team& team, int matchID, int minutes) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    RedrawLineup(SideIndexOf(team), minutes);
    FlushCounters();
}

void BasketballMatchSimulator::AssignMinutesToPlayer(int matchID, Player& player, int minutes) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    CreditMinutes(_players[static_cast<size_t>(PlayerIndexOf(player, player.GetTeamID()))],
                  minutes);
    FlushCounters();
}

void BasketballMatchSimulator::CreditMinutes(PlayerState& player, int minutes) {
    player.counters[static_cast<size_t>(Stat::Minutes)] += minutes;
    player.credited = true;
    if (_observer != nullptr && player.season != nullptr) {
        _observer->OnMinutesCredited(_matchID, *player.player, minutes);
    }
}

void BasketballMatchSimulator::FlushCounters() {
    for (PlayerState& player : _players) {
        if (!player.credited) {
            continue;
        }
        if (player.season != nullptr) {
            std::array<StatAmount, kStatCount> amounts;
            for (size_t i = 0; i < amounts.size(); ++i) {
                amounts[i] = {static_cast<Stat>(i), player.counters[i]};
            }
            player.season->UpdateMatch(_matchID, amounts);
        }
        player.counters = {};
        player.credited = false;
    }
}

void BasketballMatchSimulator::TakeLines(MatchResult& result) {
    for (PlayerState& player : _players) {
        if (!player.credited) {
            continue;
        }
        result.lines.push_back(
            {std::move(player.shared), player.teamID, player.counters, player.injuryMatches});
        player.counters = {};
        player.credited = false;
    }
}

void BasketballMatchSimulator::ReportPossession(const MatchResult& result, int period,
                                                int secondsLeft, int attackingSide,
                                                const PossessionOutcome& outcome) const {
    // The realistic possession has already noted its turnovers, fouls and injuries.
    PossessionRecord record =
        _conditions.policy == MatchPolicy::Realistic ? _told : PossessionRecord{};
    record.matchID = result.matchID;
    record.homeTeamID = result.homeTeamID;
    record.awayTeamID = result.awayTeamID;
    record.period = period;
    record.secondsLeft = std::max(secondsLeft, 0);
    record.seconds = outcome.seconds;
    record.attackingTeamID = _sides[static_cast<size_t>(attackingSide)].teamID;
    record.action = outcome.action;
    record.credited = outcome.creditedPlayer >= 0
                          ? _players[static_cast<size_t>(outcome.creditedPlayer)].player
                          : nullptr;
    record.homePoints = result.homePoints;
    record.awayPoints = result.awayPoints;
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

// ---- Possessions --------------------------------------------------------------------------

template <bool kWithinTable>
[[gnu::flatten]] BasketballMatchSimulator::PossessionOutcome
BasketballMatchSimulator::PlayPossession(int attackingSide, int defendingSide, int maxSeconds) {
    const SideState& attack = _sides[static_cast<size_t>(attackingSide)];
    const SideState& defence = _sides[static_cast<size_t>(defendingSide)];
    PossessionOutcome outcome;
    if (attack.onCourtCount == 0) {
        engine::Log::Error(
            fmt::format("Team {} has nobody on court; its possession is lost", attack.teamID));
        outcome.seconds = maxSeconds;
        return outcome;
    }
    Random::Borrowed rng;
    do {
        const int handlerPlace = ChooseBallHandler(attack, rng);
        const int handler = attack.onCourt[static_cast<size_t>(handlerPlace)];
        const Move move = ChooseMove<kWithinTable>(outcome.seconds, rng);
        const auto [defenceResult, defender] = Defend(move, defence, rng);
        outcome.seconds += rng.Range(2, 6);
        if (EndsPossessionByDefence(defenceResult)) {
            Credit(_players[static_cast<size_t>(defender)], defenceResult, rng);
            outcome.creditedPlayer = defender;
            outcome.action = defenceResult;
            return outcome;
        }
        const auto m = static_cast<size_t>(move);
        PlayerState& player = _players[static_cast<size_t>(handler)];
        outcome.creditedPlayer = handler;
        if (m >= kMoveOutcomes.size()) {
            outcome.action = ResultAction::TwoPointerMissed;
            Credit(player, outcome.action, rng);
            break;
        }
        // Attempt's draw and outcome, with the branches taken on the move, which is known a few
        // steps into the action, rather than on its success, known only once the ball handler
        // has been chosen from five draws: the move picks the way on, and a pass or dribble
        // almost always succeeds. A wrong guess about which way comes next then costs little.
        const bool success = rng.UnitBits() < MoveSuccessBits(attack, handlerPlace, m);
        if (move == Move::Pass || move == Move::Dribble) {
            if (success) [[likely]] {
                outcome.action = kMoveOutcomes[m].success;
                // A dribble adds nothing to anyone's record.
                if (move == Move::Pass) {
                    Credit(player, ResultAction::Pass, rng);
                }
                continue;
            }
            // A pass or dribble that fails is the defence's steal, credited to the defender who
            // contested the action; the player who lost the ball gets no steal for it.
            outcome.action = ResultAction::Steal;
            outcome.creditedPlayer = defender;
            if (defender >= 0) {
                Credit(_players[static_cast<size_t>(defender)], ResultAction::Steal, rng);
            }
            break;
        }
        // A shot ends the possession, made or missed.
        outcome.action = success ? kMoveOutcomes[m].success : kMoveOutcomes[m].failure;
        Credit(player, outcome.action, rng);
        break;
    } while (outcome.seconds < maxSeconds);
    return outcome;
}

std::pair<int, PossessionResult> BasketballMatchSimulator::SimulatePossession(
    int matchID, Team& teamInPossession, Team& defendingTeam, int maxSeconds) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    const int attack = SideIndexOf(teamInPossession);
    const int defence = SideIndexOf(defendingTeam);
    const PossessionOutcome outcome = maxSeconds <= kTabulatedSeconds
                                          ? PlayPossession<true>(attack, defence, maxSeconds)
                                          : PlayPossession<false>(attack, defence, maxSeconds);
    FlushCounters();
    const PlayerPtr credited = outcome.creditedPlayer >= 0
                                   ? _players[static_cast<size_t>(outcome.creditedPlayer)].shared
                                   : nullptr;
    return {outcome.seconds, PossessionResult(credited, outcome.action)};
}

namespace {

// The first entry with the highest rating times a random factor in [low, high]: one draw per
// entry, in order.
[[gnu::always_inline]] inline int BestOfDraws(const BasketballMatchSimulator::DrawLanes& ratings,
                                              int count, float low, float high,
                                              Random::Generator& rng) {
    if (count <= 0) {
        return -1;
    }
#if defined(__SSE2__)
    if (count == BasketballMatchSimulator::kPlayersOnCourt) {
        // A full court, the usual case: five draws in order, then their keys side by side.
        const auto unitBits = [&rng] { return static_cast<int>(rng.UnitBits()); };
        const int b0 = unitBits();
        const int b1 = unitBits();
        const int b2 = unitBits();
        const int b3 = unitBits();
        const int b4 = unitBits();
        const __m128 first =
            KeysOfDraws(_mm_set_epi32(b3, b2, b1, b0), _mm_load_ps(&ratings[0]), low, high);
        // The fifth key alone, beside lanes that can never be the highest.
        const __m128 fifth =
            _mm_move_ss(_mm_set1_ps(-std::numeric_limits<float>::infinity()),
                        KeysOfDraws(_mm_cvtsi32_si128(b4), _mm_load_ps(&ratings[4]), low, high));
        // The highest key, then the first lane that holds it: the first entry with the highest
        // key, without a chain of comparisons. Keys are never NaN.
        __m128 highest = _mm_max_ps(first, fifth);
        highest = _mm_max_ps(highest, _mm_shuffle_ps(highest, highest, _MM_SHUFFLE(1, 0, 3, 2)));
        highest = _mm_max_ps(highest, _mm_shuffle_ps(highest, highest, _MM_SHUFFLE(2, 3, 0, 1)));
        const int lanes = _mm_movemask_ps(_mm_cmpeq_ps(first, highest)) |
                          (_mm_movemask_ps(_mm_cmpeq_ps(fifth, highest)) << 4);
        return std::countr_zero(static_cast<unsigned>(lanes));
    }
#endif
    std::array<float, BasketballMatchSimulator::kDrawLanes> keys;
    for (int i = 0; i < count; ++i) {
        keys[static_cast<size_t>(i)] = ratings[static_cast<size_t>(i)] * rng.Range(low, high);
    }
    return FirstHighest(keys.data(), count);
}

}  // namespace

int BasketballMatchSimulator::ChooseBallHandler(const SideState& side,
                                                Random::Generator& rng) const {
    return BestOfDraws(side.positionRating, side.onCourtCount, 0.5f, 1.5f, rng);
}

int BasketballMatchSimulator::ChooseDefender(const SideState& side, DefenceSkill skill,
                                             Random::Generator& rng) const {
    return BestOfDraws(skill == DefenceSkill::Stealing ? side.stealing : side.blocking,
                       side.onCourtCount, 0.5f, 1.5f, rng);
}

Move BasketballMatchSimulator::DecideNextMove(int second) const {
    Random::Borrowed rng;
    return ChooseMove<false>(second, rng);
}

template <bool kWithinTable>
Move BasketballMatchSimulator::ChooseMove(int second, Random::Generator& rng) const {
    const size_t count = _nextMoves.size();
    const bool tabulated = kWithinTable || (second >= 0 && second < kTabulatedSeconds);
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
    const uint32_t bits = rng.UnitBits();
    if (tabulated && _thresholdsBySecond[static_cast<size_t>(second)]) {
        // The walk's choice grows with the draw, so it is the number of thresholds the draw has
        // reached: compares that do not wait on each other, unlike the walk's subtractions. The
        // draw grows with its bits, so the bits are compared with the thresholds' own bits.
        const uint32_t* thresholds =
            _moveBitThresholds.data() + static_cast<size_t>(second) * count;
        size_t chosen = 0;
        for (size_t i = 0; i < count; ++i) {
            chosen += bits >= thresholds[i] ? 1 : 0;
        }
        return chosen < count ? _nextMoves[chosen].GetMove() : Move::TwoPointer;
    }
    const size_t chosen = Walk(Random::RangeOfUnitBits(0.0f, total, bits), count, oddsOf);
    // No move list, or nothing with any weight: the ball handler shoots.
    return chosen < count ? _nextMoves[chosen].GetMove() : Move::TwoPointer;
}

// ---- Defence and actions ------------------------------------------------------------------

std::pair<ResultAction, int> BasketballMatchSimulator::Defend(Move move, const SideState& defence,
                                                              Random::Generator& rng) const {
    const bool ballMove = move == Move::Pass || move == Move::Dribble;
    const int place =
        ChooseDefender(defence, ballMove ? DefenceSkill::Stealing : DefenceSkill::Blocking, rng);
    if (place < 0) {
        return {ResultAction::Pass, -1};
    }
    const int defender = defence.onCourt[static_cast<size_t>(place)];
    // The chance of GetResult with the defender's stealing or blocking as the one skill.
    const uint32_t successBits = ballMove ? defence.stealSuccessBits[static_cast<size_t>(place)]
                                          : defence.blockSuccessBits[static_cast<size_t>(place)];
    if (rng.UnitBits() < successBits) {
        return {ballMove ? ResultAction::Steal : ResultAction::Block, defender};
    }
    return {ResultAction::Pass, defender};
}

std::pair<ResultAction, PlayerPtr> BasketballMatchSimulator::DecideDefence(Move move,
                                                                           Team& defendingTeam) {
    const SideState& defence = _sides[static_cast<size_t>(SideIndexOf(defendingTeam))];
    Random::Borrowed rng;
    const auto [result, defender] = Defend(move, defence, rng);
    return {result, defender >= 0 ? _players[static_cast<size_t>(defender)].shared : nullptr};
}

std::pair<bool, ResultAction> BasketballMatchSimulator::Attempt(const PlayerState& handler,
                                                                Move move,
                                                                Random::Generator& rng) const {
    const auto m = static_cast<size_t>(move);
    if (m >= kMoveOutcomes.size()) {
        return {false, ResultAction::TwoPointerMissed};
    }
    if (rng.UnitBits() < MoveSuccessBits(handler, m)) {
        return {kMoveOutcomes[m].keptOnSuccess, kMoveOutcomes[m].success};
    }
    return {false, kMoveOutcomes[m].failure};
}

void BasketballMatchSimulator::DecideResult(Player& playerWithBall, Move move, bool& possessionKept,
                                            ResultAction& resultAction) {
    const int index = PlayerIndexOf(playerWithBall, playerWithBall.GetTeamID());
    ReadOnCourtFigures(_players[static_cast<size_t>(index)]);
    Random::Borrowed rng;
    const auto [kept, result] = Attempt(_players[static_cast<size_t>(index)], move, rng);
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

[[gnu::flatten]] int BasketballMatchSimulator::ReboundingSide(int shootingSide) {
    const int otherSide = 1 - shootingSide;
    Random::Borrowed rng;
    const auto chooseRebounder = [&rng](const SideState& side) {
        const int place = BestOfDraws(side.rebounding, side.onCourtCount, 0.25f, 1.75f, rng);
        return place >= 0 ? side.onCourt[static_cast<size_t>(place)] : -1;
    };
    const int one = chooseRebounder(_sides[static_cast<size_t>(shootingSide)]);
    const int two = chooseRebounder(_sides[static_cast<size_t>(otherSide)]);
    const float a = one >= 0 ? _players[static_cast<size_t>(one)].rebounding : 0.0f;
    const float b = two >= 0 ? _players[static_cast<size_t>(two)].rebounding : 0.0f;
    // A draw exactly at a goes to the shooting team, so two rebounders at 0 leave it the ball.
    const bool otherWins = rng.Range(0.0f, a + b) > a;
    const int rebounder = otherWins ? two : one;
    if (rebounder >= 0) {
        Credit(_players[static_cast<size_t>(rebounder)], ResultAction::Rebound, rng);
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
    const bool teamOneWins = ReboundingSide(one) == one;
    FlushCounters();
    return teamOneWins ? teamOne : teamTwo;
}

// ---- Statistics ---------------------------------------------------------------------------

void BasketballMatchSimulator::AssignActionToPlayer(int matchID, ResultAction resultAction,
                                                    Player& player) {
    if (matchID != _matchID) {
        BeginMatch(matchID);
    }
    Random::Borrowed rng;
    Credit(_players[static_cast<size_t>(PlayerIndexOf(player, player.GetTeamID()))], resultAction,
           rng);
    FlushCounters();
}

namespace {

using CreditRow = std::array<int, kStatCount>;

constexpr CreditRow CreditOf(std::initializer_list<StatAmount> amounts) {
    CreditRow row{};
    for (const auto& [stat, amount] : amounts) {
        row[static_cast<size_t>(stat)] += amount;
    }
    return row;
}

// What each result adds to the counters of the player it is credited to, by ResultAction
// value. A pass adds its assist draw on top; a dribble adds nothing and opens no record.
constexpr std::array<CreditRow, 11> kCredits = {
    CreditOf({}),
    CreditOf({}),
    CreditOf({{Stat::Rebounds, 1}}),
    CreditOf({{Stat::Steals, 1}}),
    CreditOf({{Stat::Blocks, 1}}),
    CreditOf({{Stat::TwoPointersMade, 1},
              {Stat::TwoPointersAttempted, 1},
              {Stat::TwoPointersPoints, 2}}),
    CreditOf({{Stat::TwoPointersAttempted, 1}}),
    CreditOf({{Stat::ThreePointersMade, 1},
              {Stat::ThreePointersAttempted, 1},
              {Stat::ThreePointersPoints, 3}}),
    CreditOf({{Stat::ThreePointersAttempted, 1}}),
    CreditOf({{Stat::FreeThrowsMade, 1}, {Stat::FreeThrowsAttempted, 1}}),
    CreditOf({{Stat::FreeThrowsAttempted, 1}}),
};

// A result adds to three counters at most; the rows hold just those, so that a credit is three
// additions rather than one per statistic. Unused entries add 0 to the first counter.
constexpr size_t kMostCreditedStats = 3;

struct SparseCredit {
    std::array<uint8_t, kMostCreditedStats> stats{};
    std::array<int, kMostCreditedStats> amounts{};
};

constexpr std::array<SparseCredit, kCredits.size()> SparseCredits() {
    std::array<SparseCredit, kCredits.size()> sparse{};
    for (size_t action = 0; action < kCredits.size(); ++action) {
        size_t used = 0;
        for (size_t stat = 0; stat < kCredits[action].size(); ++stat) {
            if (kCredits[action][stat] != 0) {
                // A row with more counters than there is room for does not compile.
                sparse[action].stats.at(used) = static_cast<uint8_t>(stat);
                sparse[action].amounts.at(used) = kCredits[action][stat];
                ++used;
            }
        }
    }
    return sparse;
}

constexpr std::array<SparseCredit, kCredits.size()> kSparseCredits = SparseCredits();

}  // namespace

void BasketballMatchSimulator::Credit(PlayerState& player, ResultAction resultAction,
                                      Random::Borrowed& rng) {
    const auto action = static_cast<size_t>(resultAction);
    if (resultAction == ResultAction::Dribble || action >= kCredits.size()) {
        return;
    }
    if (resultAction == ResultAction::Pass) {
        const int assist = kAssistDraws[static_cast<size_t>(rng.Range(0, 4))];
        player.counters[static_cast<size_t>(Stat::Assists)] += assist;
        if (_observer != nullptr && player.season != nullptr) {
            rng.Lend();
            _observer->OnActionCredited(_matchID, *player.player, resultAction, assist);
            rng.Reclaim();
        }
    } else if (_observer != nullptr && player.season != nullptr) {
        rng.Lend();
        _observer->OnActionCredited(_matchID, *player.player, resultAction, 0);
        rng.Reclaim();
    }
    // A table rather than a switch: the results follow each other at random.
    const SparseCredit& credit = kSparseCredits[action];
    for (size_t i = 0; i < kMostCreditedStats; ++i) {
        player.counters[credit.stats[i]] += credit.amounts[i];
    }
    player.credited = true;
}

}  // namespace cw
