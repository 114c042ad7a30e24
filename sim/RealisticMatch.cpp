// The realistic rules of BasketballMatchSimulator: a possession is played as a coach sees it
// (a turnover, a foul or a shot by the player the offence runs through, free throws, and a
// rebound contest in which the defence is favoured), lineups follow a minutes plan, and the home
// team shoots a little better. The classic possession in BasketballMatchSimulator.cpp is left
// as it is, so a classic match costs what it did.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/StartingLineup.h"
#include "model/Team.h"
#include "sim/BasketballMatchSimulator.h"

namespace cw {

namespace {

using engine::Random;

// The figures of a league as it plays today, per team and match, that the chances below are
// tuned to: about 99 possessions, 88 field-goal attempts of which 38 % are threes, 21 free
// throws, 13 turnovers, a quarter of the missed shots rebounded by the offence.
constexpr float kTurnoverChance = 0.12f;
// Of the turnovers, the share that are a defender's steal; the rest are bad passes out of
// bounds, travels, offensive fouls and shot-clock violations.
constexpr float kStealShare = 0.56f;
constexpr float kOffensiveFoulShare = 0.12f;
constexpr float kNonShootingFoulChance = 0.08f;
constexpr float kBlockChance = 0.088f;
constexpr float kAssistChance = 0.61f;
constexpr float kOffensiveReboundShare = 0.255f;
// About three points a match: with a first league as even as a real one, home teams win 53-60 %
// in its first season and in late, even ones alike.
constexpr float kHomeEdge = 0.015f;
// A player's share of the shots: his rating to this power, times his rating over the best of
// his team's to the other.
constexpr float kUsageByRating = 3.2f;
constexpr float kUsageByRank = 3.0f;
// The most of his teammates' shares on court together that one player's share may be.
constexpr float kMostUsage = 0.5f;
// Above this rating a player takes no bigger share: even the best star shares the ball.
constexpr float kMostUsedRating = 72.0f;
// The chance that a stop (a steal or a defensive rebound) becomes a fast break.
constexpr float kFastBreakChance = 0.06f;
// A stand-in for a position nobody of it holds: a player without minutes of his own plays up
// to this many in a match, and nobody stands in once he has played the other figure.
constexpr int kStandInMinutes = 18;
constexpr int kMostStandInTotal = 40;
constexpr int kRegulationMinutes = 48;
constexpr int kFoulsToFoulOut = 6;
constexpr int kBonusTeamFouls = 5;
// The chance that one of the ten players on court is hurt in a possession: a few injuries per
// team and season.
constexpr float kInjuryChance = 0.0007f;
// How long an injury keeps him out, in matches: most are short, a few end a season.
struct InjuryLength {
    float share;
    int shortest;
    int longest;
};
constexpr std::array<InjuryLength, 4> kInjuryLengths = {{
    {0.72f, 1, 3},
    {0.24f, 4, 8},
    {0.032f, 9, 15},
    {0.008f, 30, 82},
}};

// A shot is harder against a better defence: its make chance falls by this much for each point
// the five defenders on court rate above the usual five of a new league, and rises as much for
// each point below, up to kMostDefenceLead points either way. A shooter's chance alone would let
// a league whose players all grow better score ever more over a long career; the bound keeps a
// weak five from handing out easy baskets on top of what its weak shooters already give away.
constexpr float kUsualDefenceRating = 57.5f;
constexpr float kMakePerDefencePoint = 0.006f;
constexpr float kMostDefenceLead = 4.0f;

// The chance of a shooting foul on an attempt of each kind, inside, mid-range and three.
constexpr std::array<float, 3> kShootingFoulChance = {0.27f, 0.09f, 0.025f};
// The make chance of each kind at an average skill of 60, and what each point of skill adds.
constexpr std::array<float, 3> kMakeAt60 = {0.635f, 0.45f, 0.347f};
constexpr std::array<float, 3> kMakePerPoint = {0.0030f, 0.0026f, 0.0022f};

enum ShotKind { kInside = 0, kMidRange = 1, kThree = 2 };

// The rotation's mean skills above which a computer coach builds his tactics on them.
// A league's rotations spread by about 8 points around 50-55 in each of these.
constexpr float kStandOut = 5.0f;
constexpr float kFastTeam = 60.0f;
constexpr float kSlowTeam = 49.0f;
constexpr float kPressingTeam = 55.0f;
constexpr float kZoneTeam = 52.0f;
constexpr float kBlockingTeam = 57.0f;
constexpr float kReboundingTeam = 60.0f;
constexpr float kGetBackTeam = 48.0f;
constexpr float kPassingTeam = 52.0f;
constexpr float kShootEarlyTeam = 41.0f;

float SkillOf(const std::array<float, kBasketballSkillCount>& skills, cw::Skill skill) {
    return skills[static_cast<size_t>(skill)];
}

// The mean of the first `count` figures, the usual defence while there are none.
float MeanOnCourt(const BasketballMatchSimulator::DrawLanes& figures, int count) {
    if (count <= 0) {
        return kUsualDefenceRating;
    }
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        total += figures[static_cast<size_t>(i)];
    }
    return total / static_cast<float>(count);
}

float Unit(Random::Generator& rng) {
    return rng.Range(0.0f, 1.0f);
}

// The place of the first highest of the figures, each times a random factor in [0.5, 1.5].
int BestOfLanes(const BasketballMatchSimulator::DrawLanes& figures, int count,
                Random::Generator& rng) {
    int best = 0;
    float bestKey = -1.0f;
    for (int i = 0; i < count; ++i) {
        const float key = figures[static_cast<size_t>(i)] * rng.Range(0.5f, 1.5f);
        if (key > bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

// The place whose weight the draw (taken over the weights' total) falls in, leaving out the
// place `except`; the last place counted when rounding leaves the draw past the end.
template <size_t N>
int DrawByWeight(const std::array<float, N>& weights, int count, int except, float draw) {
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (i == except) {
            continue;
        }
        last = i;
        if (draw < weights[static_cast<size_t>(i)]) {
            return i;
        }
        draw -= weights[static_cast<size_t>(i)];
    }
    return last;
}

}  // namespace

// A place drawn with weights growing with the square of the figures; `except` is never drawn.
int ByWeight(const BasketballMatchSimulator::DrawLanes& figures, int count, int except,
             Random::Generator& rng) {
    std::array<float, BasketballMatchSimulator::kDrawLanes> weights{};
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float f = i == except ? 0.0f : std::max(figures[static_cast<size_t>(i)], 1.0f);
        weights[static_cast<size_t>(i)] = f * f;
        total += f * f;
    }
    float draw = rng.Range(0.0f, total);
    int last = 0;
    for (int i = 0; i < count; ++i) {
        if (i == except) {
            continue;
        }
        last = i;
        if (draw < weights[static_cast<size_t>(i)]) {
            return i;
        }
        draw -= weights[static_cast<size_t>(i)];
    }
    return last;
}

// ---- Tactics -------------------------------------------------------------------------------

TeamTactics BasketballMatchSimulator::SuitingTactics(
    const std::array<float, kBasketballSkillCount>& skills) {
    const auto at = [&skills](Skill skill) { return skills[static_cast<size_t>(skill)]; };
    const float three = at(Skill::Three_Point_Shooting);
    const float inside = 0.5f * (at(Skill::Layups) + at(Skill::Dunking));
    const float speed = at(Skill::Speed);
    const float passing = 0.5f * (at(Skill::Passing) + at(Skill::Playmaking));
    TeamTactics tactics;
    // A coach plays to the strength that stands out of his roster, by as much as a few points.
    if (three - inside > kStandOut) {
        tactics.offence = OffenceFocus::Perimeter;
    } else if (inside - three > kStandOut) {
        tactics.offence = OffenceFocus::Inside;
    } else if (speed > kFastTeam) {
        tactics.offence = OffenceFocus::FastBreak;
    }
    if (at(Skill::Stealing) > kPressingTeam && speed > kFastTeam - kStandOut) {
        tactics.defence = DefenceScheme::FullCourtPress;
    } else if (at(Skill::Blocking) > kBlockingTeam) {
        tactics.defence = DefenceScheme::ZoneTwoThree;
    } else if (at(Skill::Stealing) > kZoneTeam) {
        tactics.defence = DefenceScheme::ZoneThreeTwo;
    }
    if (speed > kFastTeam) {
        tactics.pace = PaceChoice::Fast;
    } else if (speed < kSlowTeam) {
        tactics.pace = PaceChoice::Slow;
    }
    if (at(Skill::Rebounding) > kReboundingTeam) {
        tactics.boards = BoardsChoice::Crash;
    } else if (at(Skill::Rebounding) < kGetBackTeam) {
        tactics.boards = BoardsChoice::GetBack;
    }
    if (passing > kPassingTeam) {
        tactics.shots = ShotChoice::WorkForOpenShot;
    } else if (passing < kShootEarlyTeam) {
        tactics.shots = ShotChoice::ShootEarly;
    }
    return tactics;
}

// ---- Minutes plan -------------------------------------------------------------------------

void BasketballMatchSimulator::PlanRealisticSide(SideState& side) {
    // Everyone is read now: any of them may come on court, and the plan ranks them.
    for (int index : side.roster) {
        PlayerState& player = _players[static_cast<size_t>(index)];
        ReadOnCourtFigures(player);
        const auto& s = player.skills;
        // The offence runs through the best players: a player's share of the shots grows
        // with his rating and steeply with how close he comes to his team's best, so that
        // every team has a first option.
        player.usage = std::pow(std::clamp(player.positionRating, 1.0f, kMostUsedRating) / 50.0f,
                                kUsageByRating);
        const float shooting = 0.5f * (SkillOf(s, Skill::Mid_Range_Shooting) +
                                       SkillOf(s, Skill::Three_Point_Shooting));
        player.freeThrow = std::clamp(0.72f + (shooting - 45.0f) * 0.004f, 0.5f, 0.93f);
        const float three = SkillOf(s, Skill::Three_Point_Shooting);
        player.threeShare =
            std::clamp(0.40f * std::pow(std::max(three, 1.0f) / 60.0f, 1.6f), 0.02f, 0.72f);
        const float inside = 0.5f * (SkillOf(s, Skill::Layups) + SkillOf(s, Skill::Dunking));
        player.insideShare =
            std::clamp(0.55f * std::pow(std::max(inside, 1.0f) / 60.0f, 1.2f), 0.2f, 0.85f);
        player.fouls = 0;
        player.injuredBefore = player.player->GetInjuredMatches();
        player.injuryMatches = 0;
        player.out = player.injuredBefore > 0;
    }
    float best = 1.0f;
    for (int index : side.roster) {
        best = std::max(best, _players[static_cast<size_t>(index)].positionRating);
    }
    for (int index : side.roster) {
        PlayerState& player = _players[static_cast<size_t>(index)];
        player.usage *= std::pow(std::max(player.positionRating, 1.0f) / best, kUsageByRank);
    }
    side.teamFouls = 0;
    // The user plans his own minutes; a computer coach, or a user who has planned none, plays
    // the plan of StartingLineup::PlanMinutes.
    std::vector<int> planned(side.roster.size(), 0);
    int total = 0;
    for (size_t i = 0; i < side.roster.size(); ++i) {
        const PlayerState& player = _players[static_cast<size_t>(side.roster[i])];
        planned[i] = player.out ? 0 : player.player->GetMinutes();
        total += planned[i];
    }
    if (!IsUserTeam(side.teamID) || total == 0) {
        PlayerList roster;
        for (int index : side.roster) {
            roster.push_back(_players[static_cast<size_t>(index)].shared);
        }
        planned = StartingLineup::PlanMinutes(roster);
    }
    for (size_t i = 0; i < side.roster.size(); ++i) {
        _players[static_cast<size_t>(side.roster[i])].minutes = planned[i];
    }
    for (size_t slot = 0; slot < side.candidates.size(); ++slot) {
        int minutes = 0;
        for (int index : side.candidates[slot]) {
            minutes += _players[static_cast<size_t>(index)].minutes;
        }
        side.spareMinutes[slot] = std::max(kMinutesPerPosition - minutes, 0);
    }
    // The tactics: the user's own, or those a computer coach picks for his rotation.
    if (_everyoneTactics) {
        side.tactics = *_everyoneTactics;
    } else if (IsUserTeam(side.teamID)) {
        side.tactics = _conditions.userTactics;
    } else {
        std::array<float, kBasketballSkillCount> profile{};
        float weight = 0.0f;
        for (int index : side.roster) {
            const PlayerState& player = _players[static_cast<size_t>(index)];
            const auto minutes = static_cast<float>(player.minutes);
            for (size_t k = 0; k < profile.size(); ++k) {
                profile[k] += minutes * player.skills[k];
            }
            weight += minutes;
        }
        for (float& value : profile) {
            value = weight > 0.0f ? value / weight : 0.0f;
        }
        side.tactics = SuitingTactics(profile);
    }
    // Every slot may be left to a stand-in, so the whole roster is ranked for it.
    side.standIns = side.roster;
    std::stable_sort(side.standIns.begin(), side.standIns.end(), [this](int a, int b) {
        return _players[static_cast<size_t>(a)].rating > _players[static_cast<size_t>(b)].rating;
    });
}

void BasketballMatchSimulator::StartRealisticLineup(int sideIndex) {
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    // The user's five as he set them before the match; a computer coach starts his planned
    // starters, the most minutes of each position.
    std::array<int, 5> chosen;
    chosen.fill(-1);
    if (IsUserTeam(side.teamID)) {
        const auto slots = side.team->GetStartingLineup().GetStartingLineupSlots();
        // Slots are listed power forward, small forward, shooting guard, point guard, center;
        // chosen is in fill order (point guard, shooting guard, center, small forward, power
        // forward).
        constexpr std::array<size_t, 5> kFillPlace = {4, 3, 1, 0, 2};
        for (size_t i = 0; i < slots.size(); ++i) {
            for (int index : side.roster) {
                const PlayerState& player = _players[static_cast<size_t>(index)];
                if (!slots[i]->empty() && player.player->GetPlayerID() == *slots[i] &&
                    std::find(chosen.begin(), chosen.end(), index) == chosen.end()) {
                    chosen[kFillPlace[i]] = index;
                    break;
                }
            }
        }
        side.chosenLineup = chosen;
    } else {
        for (size_t slot = 0; slot < chosen.size(); ++slot) {
            int best = -1;
            for (int index : side.candidates[slot]) {
                const PlayerState& player = _players[static_cast<size_t>(index)];
                if (best < 0 || player.minutes > _players[static_cast<size_t>(best)].minutes) {
                    best = index;
                }
            }
            if (best >= 0 && _players[static_cast<size_t>(best)].minutes > 0) {
                chosen[slot] = best;
            }
        }
    }
    for (int& slot : chosen) {
        // An injured player the user left in his lineup cannot start.
        if (slot >= 0 && _players[static_cast<size_t>(slot)].out) {
            slot = -1;
        }
    }
    FillRealisticSlots(side, chosen);
    PutOnCourt(side, chosen);
    for (int i = 0; i < side.onCourtCount; ++i) {
        CreditMinutes(_players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])],
                      kMinutesPerRedraw);
    }
}

int BasketballMatchSimulator::ChooseStandIn(const SideState& side, const int* taken,
                                            int takenCount) const {
    const auto minutesOf = [this](int index) {
        return _players[static_cast<size_t>(index)].counters[static_cast<size_t>(Stat::Minutes)];
    };
    int elapsed = 0;
    for (int index : side.roster) {
        elapsed += minutesOf(index);
    }
    // Minutes are credited for the two minutes ahead, so this is where the match will be once
    // the stand-in has played his.
    elapsed = elapsed / kPlayersOnCourt + kMinutesPerRedraw;
    // A coach sends the best player on the bench who still has minutes to give: first one
    // without minutes of his own, up to kStandInMinutes, then one with a plan while he is
    // behind it. So the minutes of a thin position go down the bench instead of keeping a
    // starter on court.
    int bench = -1;
    int behind = -1;
    int rested = -1;
    int anyone = -1;
    for (int index : side.standIns) {
        const PlayerState& player = _players[static_cast<size_t>(index)];
        if (player.out || std::find(taken, taken + takenCount, index) != taken + takenCount) {
            continue;
        }
        const int played = minutesOf(index);
        if (player.minutes == 0 && played < kStandInMinutes) {
            bench = index;
            break;
        }
        if (behind < 0 && player.minutes > 0 && played < kMostStandInTotal &&
            played * kRegulationMinutes < player.minutes * elapsed) {
            behind = index;
        }
        if (rested < 0 && played < kMostStandInTotal) {
            rested = index;
        }
        if (anyone < 0) {
            anyone = index;
        }
    }
    for (int choice : {bench, behind, rested}) {
        if (choice >= 0) {
            return choice;
        }
    }
    return anyone;
}

void BasketballMatchSimulator::FillRealisticSlots(const SideState& side,
                                                  std::array<int, 5>& chosen) const {
    for (int& slot : chosen) {
        if (slot < 0) {
            slot = ChooseStandIn(side, chosen.data(), static_cast<int>(chosen.size()));
        }
    }
}

void BasketballMatchSimulator::InjureSomeone(Random::Generator& rng) {
    const int sideIndex = rng.Range(0, 2);
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    if (side.onCourtCount == 0) {
        return;
    }
    const int place = rng.Range(0, side.onCourtCount);
    PlayerState& player = _players[static_cast<size_t>(side.onCourt[static_cast<size_t>(place)])];
    float draw = Unit(rng);
    int matches = kInjuryLengths.back().longest;
    for (const InjuryLength& length : kInjuryLengths) {
        if (draw < length.share) {
            matches = rng.Range(length.shortest, length.longest + 1);
            break;
        }
        draw -= length.share;
    }
    player.injuryMatches = matches;
    player.out = true;
    _told.injured = player.player;
    _told.injuryMatches = matches;
    ReplaceFouledOut(side, place);
}

void BasketballMatchSimulator::RedrawRealisticLineup(int sideIndex, int minutes) {
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    std::array<int, 5> chosen;
    chosen.fill(-1);
    {
        Random::Borrowed rng;
        for (size_t slot = 0; slot < chosen.size(); ++slot) {
            // A slot's players by their planned minutes, and a stand-in for the minutes of the
            // position nobody is planned for.
            int total = side.spareMinutes[slot];
            for (int index : side.candidates[slot]) {
                const PlayerState& player = _players[static_cast<size_t>(index)];
                total += player.out ? 0 : player.minutes;
            }
            int draw = rng.Range(0, std::max(total, 1));
            for (int index : side.candidates[slot]) {
                const PlayerState& player = _players[static_cast<size_t>(index)];
                const int weight = player.out ? 0 : player.minutes;
                if (draw < weight) {
                    chosen[slot] = index;
                    break;
                }
                draw -= weight;
            }
        }
    }
    FillRealisticSlots(side, chosen);
    PutOnCourt(side, chosen);
    for (int i = 0; i < side.onCourtCount; ++i) {
        CreditMinutes(_players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])], minutes);
    }
}

void BasketballMatchSimulator::ReplaceFouledOut(SideState& side, int place) {
    const auto onCourtEnd = side.onCourt.begin() + side.onCourtCount;
    const int leaving = side.onCourt[static_cast<size_t>(place)];
    const int slot = _players[static_cast<size_t>(leaving)].slot;
    // A teammate of his position first, then the best player left.
    int replacement = -1;
    if (slot >= 0) {
        for (int index : side.candidates[static_cast<size_t>(slot)]) {
            const PlayerState& player = _players[static_cast<size_t>(index)];
            if (!player.out && std::find(side.onCourt.begin(), onCourtEnd, index) == onCourtEnd &&
                (replacement < 0 ||
                 player.minutes > _players[static_cast<size_t>(replacement)].minutes)) {
                replacement = index;
            }
        }
    }
    if (replacement < 0) {
        replacement = ChooseStandIn(side, side.onCourt.data(), side.onCourtCount);
    }
    if (replacement < 0) {
        // Nobody is left on the bench: the team plays a man short.
        for (int i = place; i + 1 < side.onCourtCount; ++i) {
            const int index = side.onCourt[static_cast<size_t>(i + 1)];
            PutInPlace(side, static_cast<size_t>(i), index, _players[static_cast<size_t>(index)]);
        }
        --side.onCourtCount;
        const auto last = static_cast<size_t>(side.onCourtCount);
        side.positionRating[last] = 0.0f;
        side.stealing[last] = 0.0f;
        side.blocking[last] = 0.0f;
        side.rebounding[last] = 0.0f;
        return;
    }
    PutInPlace(side, static_cast<size_t>(place), replacement,
               _players[static_cast<size_t>(replacement)]);
}

// ---- Statistics -----------------------------------------------------------------------------

void BasketballMatchSimulator::CreditStat(PlayerState& player, Stat stat, int amount) {
    player.counters[static_cast<size_t>(stat)] += amount;
    player.credited = true;
    if (_observer != nullptr && player.season != nullptr) {
        _observer->OnStatCredited(_matchID, *player.player, stat, amount);
    }
}

void BasketballMatchSimulator::Score(MatchResult& result, int sideIndex, int player,
                                     ResultAction action) {
    result.AddPossession(
        PossessionResult(player >= 0 ? _players[static_cast<size_t>(player)].shared : PlayerPtr(),
                         action),
        _sides[static_cast<size_t>(sideIndex)].teamID);
}

void BasketballMatchSimulator::Foul(int sideIndex, int place) {
    SideState& side = _sides[static_cast<size_t>(sideIndex)];
    if (place < 0 || place >= side.onCourtCount) {
        return;
    }
    PlayerState& player = _players[static_cast<size_t>(side.onCourt[static_cast<size_t>(place)])];
    CreditStat(player, Stat::PersonalFouls);
    ++player.fouls;
    ++side.teamFouls;
    _told.fouler = player.player;
    if (player.fouls >= kFoulsToFoulOut) {
        player.out = true;
        _told.fouledOut = player.player;
        ReplaceFouledOut(side, place);
    }
}

int BasketballMatchSimulator::FreeThrows(MatchResult& result, int sideIndex, int shooter, int count,
                                         Random::Generator& rng) {
    // Returns whether the last one missed (its rebound is contested).
    PlayerState& player = _players[static_cast<size_t>(shooter)];
    const float chance =
        player.teamID == _teamToForceWin
            ? 0.9f
            : player.freeThrow + (_sides[static_cast<size_t>(sideIndex)].home ? kHomeEdge : 0.0f);
    bool lastMissed = false;
    for (int i = 0; i < count; ++i) {
        const bool made = Unit(rng) < chance;
        CreditStat(player, Stat::FreeThrowsAttempted);
        ++_told.freeThrowsAttempted;
        _told.freeThrowsMade += made ? 1 : 0;
        if (made) {
            CreditStat(player, Stat::FreeThrowsMade);
            Score(result, sideIndex, shooter, ResultAction::FreeThrowMade);
        }
        lastMissed = !made;
    }
    return lastMissed ? 1 : 0;
}

int BasketballMatchSimulator::ChoosePasser(const SideState& side, int except,
                                           Random::Generator& rng) const {
    // The playmakers make most of the assists: weights by the cube of passing and playmaking.
    float total = 0.0f;
    std::array<float, kPlayersOnCourt> weights{};
    for (int i = 0; i < side.onCourtCount; ++i) {
        if (i == except) {
            continue;
        }
        const auto& s = _players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])].skills;
        const float passing =
            std::max(0.5f * (SkillOf(s, Skill::Passing) + SkillOf(s, Skill::Playmaking)), 1.0f) /
            50.0f;
        weights[static_cast<size_t>(i)] = passing * passing * passing;
        total += weights[static_cast<size_t>(i)];
    }
    return DrawByWeight(weights, side.onCourtCount, except, rng.Range(0.0f, total));
}

int BasketballMatchSimulator::ChooseByUsage(const SideState& side, int except,
                                            Random::Generator& rng) const {
    // Nobody takes more than about a third of the possessions while he is on court, however
    // far above his teammates he stands: each share is held to kMostUsage of the others'.
    std::array<float, kPlayersOnCourt> usage{};
    float total = 0.0f;
    for (int i = 0; i < side.onCourtCount; ++i) {
        if (i != except) {
            usage[static_cast<size_t>(i)] =
                _players[static_cast<size_t>(side.onCourt[static_cast<size_t>(i)])].usage;
            total += usage[static_cast<size_t>(i)];
        }
    }
    float capped = 0.0f;
    for (float& u : usage) {
        u = std::min(u, kMostUsage * (total - u));
        capped += u;
    }
    return DrawByWeight(usage, side.onCourtCount, except, rng.Range(0.0f, capped));
}

// ---- Possession -----------------------------------------------------------------------------

BasketballMatchSimulator::RealisticOutcome BasketballMatchSimulator::PlayRealisticPossession(
    MatchResult& result, int attackingSide, bool afterRebound, bool transition,
    Random::Generator& rng) {
    const int defendingSide = 1 - attackingSide;
    SideState& attack = _sides[static_cast<size_t>(attackingSide)];
    SideState& defence = _sides[static_cast<size_t>(defendingSide)];
    RealisticOutcome outcome;
    _told = PossessionRecord{};
    const TeamTactics& ours = attack.tactics;
    const TeamTactics& theirs = defence.tactics;
    // A put-back after an offensive rebound is quick; a set play runs down part of the clock,
    // more of it at a slow pace or working for the open shot, less at a fast one or shooting
    // early.
    const int patience = (ours.pace == PaceChoice::Slow ? 2 : 0) -
                         (ours.pace == PaceChoice::Fast ? 2 : 0) +
                         (ours.shots == ShotChoice::WorkForOpenShot ? 1 : 0) -
                         (ours.shots == ShotChoice::ShootEarly ? 1 : 0);
    outcome.seconds = afterRebound ? rng.Range(4, 12) : rng.Range(8, 23 + patience);
    outcome.next = defendingSide;
    if (attack.onCourtCount == 0) {
        return outcome;
    }
    // A fast break after a stop: more often for a running team, and against one that sent
    // everyone to the offensive boards; less against one that got back.
    bool fastBreak = false;
    if (transition) {
        const float breakChance = kFastBreakChance +
                                  (ours.offence == OffenceFocus::FastBreak ? 0.14f : 0.0f) +
                                  (ours.pace == PaceChoice::Fast ? 0.04f : 0.0f) +
                                  (theirs.boards == BoardsChoice::Crash ? 0.10f : 0.0f) -
                                  (theirs.boards == BoardsChoice::GetBack ? 0.06f : 0.0f);
        fastBreak = Unit(rng) < breakChance;
        if (fastBreak) {
            outcome.seconds = rng.Range(3, 8);
        }
    }
    const int handlerPlace = ChooseByUsage(attack, -1, rng);
    const int handler = attack.onCourt[static_cast<size_t>(handlerPlace)];
    PlayerState& shooter = _players[static_cast<size_t>(handler)];
    const bool forced = attack.teamID == _teamToForceWin;
    outcome.credited = handler;

    // Turnover: the handler's ball skills against the defence.
    const auto& s = shooter.skills;
    const float ballSkill = (SkillOf(s, Skill::Passing) + SkillOf(s, Skill::Dribbling) +
                             SkillOf(s, Skill::Playmaking)) /
                            3.0f;
    // The press forces turnovers; running and passing for the open shot risk a few more, the
    // early shot a few less.
    const float tacticTurnovers = (theirs.defence == DefenceScheme::FullCourtPress ? 0.03f : 0.0f) +
                                  (ours.offence == OffenceFocus::FastBreak ? 0.008f : 0.0f) +
                                  (ours.shots == ShotChoice::WorkForOpenShot ? 0.008f : 0.0f) -
                                  (ours.shots == ShotChoice::ShootEarly ? 0.012f : 0.0f);
    const float turnover =
        forced ? 0.5f * kTurnoverChance
               : std::clamp(kTurnoverChance + tacticTurnovers + (55.0f - ballSkill) * 0.0012f,
                            0.05f, 0.25f);
    const float stealShare =
        theirs.defence == DefenceScheme::FullCourtPress ? kStealShare + 0.1f : kStealShare;
    if (!afterRebound && Unit(rng) < turnover) {
        CreditStat(shooter, Stat::Turnovers);
        const float kind = Unit(rng);
        _told.lostBy = shooter.player;
        // The turnovers that are not steals or offensive fouls: bad passes, travels and, the
        // fewest, shot-clock violations.
        _told.turnover = kind < 0.86f   ? TurnoverKind::BadPass
                         : kind < 0.94f ? TurnoverKind::Travel
                                        : TurnoverKind::ShotClock;
        if (kind < stealShare && defence.onCourtCount > 0) {
            const int place = BestOfLanes(defence.stealing, defence.onCourtCount, rng);
            const int stealer = defence.onCourt[static_cast<size_t>(place)];
            CreditStat(_players[static_cast<size_t>(stealer)], Stat::Steals);
            _told.turnover = TurnoverKind::Steal;
            outcome.credited = stealer;
            outcome.action = ResultAction::Steal;
            // A steal often starts a fast break.
            outcome.seconds = std::min(outcome.seconds, rng.Range(4, 12));
            outcome.transition = true;
        } else if (kind >= stealShare && kind < stealShare + kOffensiveFoulShare) {
            // An offensive foul: a personal foul, but not a team foul towards the bonus.
            CreditStat(shooter, Stat::PersonalFouls);
            _told.turnover = TurnoverKind::OffensiveFoul;
            if (++shooter.fouls >= kFoulsToFoulOut) {
                shooter.out = true;
                _told.fouledOut = shooter.player;
                ReplaceFouledOut(attack, handlerPlace);
            }
        }
        return outcome;
    }

    // A foul away from the ball or on the drive before the shot: in the bonus, two shots.
    // Pressing the ball all over the court costs fouls.
    const float foulChance = kNonShootingFoulChance +
                             (theirs.defence == DefenceScheme::FullCourtPress ? 0.035f : 0.0f);
    if (!afterRebound && !fastBreak && defence.onCourtCount > 0 && Unit(rng) < foulChance) {
        const int place = rng.Range(0, defence.onCourtCount);
        const bool bonus = defence.teamFouls >= kBonusTeamFouls;
        Foul(defendingSide, place);
        if (bonus) {
            const bool missed = FreeThrows(result, attackingSide, handler, 2, rng) != 0;
            outcome.action = missed ? ResultAction::FreeThrowMissed : ResultAction::FreeThrowMade;
            if (!missed) {
                return outcome;
            }
            // The missed last free throw is rebounded below.
            goto rebound;
        }
    }

    {
        // The shot, by the shooter's own mix of inside, mid-range and three-point attempts,
        // leaning the way the offence looks for its shots and the defence lets it: a 2-3 zone
        // packs the paint and gives up threes, a 3-2 zone guards the arc and opens the inside.
        // A fast break ends at the rim.
        const float threeLean = (ours.offence == OffenceFocus::Perimeter ? 1.3f : 1.0f) *
                                (ours.offence == OffenceFocus::Inside ? 0.72f : 1.0f) *
                                (theirs.defence == DefenceScheme::ZoneTwoThree ? 1.15f : 1.0f) *
                                (theirs.defence == DefenceScheme::ZoneThreeTwo ? 0.85f : 1.0f);
        const float insideLean = (ours.offence == OffenceFocus::Inside ? 1.25f : 1.0f) *
                                 (ours.offence == OffenceFocus::Perimeter ? 0.88f : 1.0f) *
                                 (theirs.defence == DefenceScheme::ZoneTwoThree ? 0.75f : 1.0f) *
                                 (theirs.defence == DefenceScheme::ZoneThreeTwo ? 1.12f : 1.0f);
        const int kind = fastBreak ? kInside
                         : Unit(rng) < shooter.threeShare * threeLean
                             ? kThree
                             : (Unit(rng) < std::min(shooter.insideShare * insideLean, 0.95f)
                                    ? kInside
                                    : kMidRange);
        const float skill =
            kind == kThree    ? 0.5f * (SkillOf(s, Skill::Three_Point_Shooting) * 1.6f +
                                     SkillOf(s, Skill::Mid_Range_Shooting) * 0.4f)
            : kind == kInside ? 0.5f * (SkillOf(s, Skill::Layups) +
                                        std::max(SkillOf(s, Skill::Dunking),
                                                 SkillOf(s, Skill::Short_Range_Shooting)))
                              : 0.5f * (SkillOf(s, Skill::Mid_Range_Shooting) +
                                        SkillOf(s, Skill::Short_Range_Shooting));
        const float boost = IsUserTeam(attack.teamID) ? _gameBoost * _shootingBoost : 1.0f;
        float make = kMakeAt60[static_cast<size_t>(kind)] +
                     (skill * boost - 60.0f) * kMakePerPoint[static_cast<size_t>(kind)] -
                     std::clamp(MeanOnCourt(defence.positionRating, defence.onCourtCount) -
                                    kUsualDefenceRating,
                                -kMostDefenceLead, kMostDefenceLead) *
                         kMakePerDefencePoint +
                     (attack.home ? kHomeEdge : 0.0f) + (afterRebound ? 0.06f : 0.0f) +
                     (fastBreak ? 0.12f : 0.0f) +
                     (ours.shots == ShotChoice::WorkForOpenShot ? 0.015f : 0.0f) -
                     (ours.shots == ShotChoice::ShootEarly ? 0.015f : 0.0f) -
                     (kind == kInside && theirs.defence == DefenceScheme::ZoneTwoThree ? 0.02f
                                                                                       : 0.0f) -
                     (kind == kThree && theirs.defence == DefenceScheme::ZoneThreeTwo ? 0.015f
                                                                                      : 0.0f);
        make = forced ? 0.75f : std::clamp(make, 0.15f, 0.8f);
        const Stat attempted =
            kind == kThree ? Stat::ThreePointersAttempted : Stat::TwoPointersAttempted;
        const int points = kind == kThree ? 3 : 2;

        // A block is a missed attempt of the shooter's.
        if (kind != kThree && defence.onCourtCount > 0 && !forced) {
            const int place = BestOfLanes(defence.blocking, defence.onCourtCount, rng);
            PlayerState& blocker =
                _players[static_cast<size_t>(defence.onCourt[static_cast<size_t>(place)])];
            const float chance = kBlockChance * (kind == kInside ? 1.3f : 0.6f) *
                                 std::clamp(blocker.blocking / 60.0f, 0.3f, 1.8f);
            if (Unit(rng) < chance) {
                CreditStat(shooter, attempted);
                CreditStat(blocker, Stat::Blocks);
                outcome.credited = defence.onCourt[static_cast<size_t>(place)];
                outcome.action = ResultAction::Block;
                goto rebound;
            }
        }

        const bool fouled =
            defence.onCourtCount > 0 && Unit(rng) < kShootingFoulChance[static_cast<size_t>(kind)];
        const bool made = Unit(rng) < (fouled ? 0.55f * make : make);
        if (fouled) {
            Foul(defendingSide, rng.Range(0, std::max(defence.onCourtCount, 1)));
            _told.fouledShotPoints = points;
        }
        if (made) {
            outcome.action =
                kind == kThree ? ResultAction::ThreePointerMade : ResultAction::TwoPointerMade;
            CreditStat(shooter, attempted);
            CreditStat(shooter, kind == kThree ? Stat::ThreePointersMade : Stat::TwoPointersMade);
            CreditStat(shooter,
                       kind == kThree ? Stat::ThreePointersPoints : Stat::TwoPointersPoints,
                       points);
            Score(result, attackingSide, handler,
                  kind == kThree ? ResultAction::ThreePointerMade : ResultAction::TwoPointerMade);
            if (attack.onCourtCount > 1 && Unit(rng) < kAssistChance) {
                const int passer = ChoosePasser(attack, handlerPlace, rng);
                if (passer >= 0) {
                    CreditStat(
                        _players[static_cast<size_t>(attack.onCourt[static_cast<size_t>(passer)])],
                        Stat::Assists);
                }
            }
            // An and-one.
            if (fouled && FreeThrows(result, attackingSide, handler, 1, rng) != 0) {
                goto rebound;
            }
            return outcome;
        }
        if (fouled) {
            // A missed shot that was fouled is no attempt; the free throws are.
            const bool missed = FreeThrows(result, attackingSide, handler, points, rng) != 0;
            outcome.action = missed ? ResultAction::FreeThrowMissed : ResultAction::FreeThrowMade;
            if (!missed) {
                return outcome;
            }
            goto rebound;
        }
        CreditStat(shooter, attempted);
        outcome.action =
            kind == kThree ? ResultAction::ThreePointerMissed : ResultAction::TwoPointerMissed;
    }

rebound:
    if (attack.onCourtCount == 0 || defence.onCourtCount == 0) {
        return outcome;
    }
    {
        const int offPlace = ByWeight(attack.rebounding, attack.onCourtCount, -1, rng);
        const int defPlace = ByWeight(defence.rebounding, defence.onCourtCount, -1, rng);
        const int offIndex = attack.onCourt[static_cast<size_t>(offPlace)];
        const int defIndex = defence.onCourt[static_cast<size_t>(defPlace)];
        float offence = 0.0f;
        float defenceRebounding = 0.0f;
        for (int i = 0; i < attack.onCourtCount; ++i) {
            offence += attack.rebounding[static_cast<size_t>(i)];
        }
        for (int i = 0; i < defence.onCourtCount; ++i) {
            defenceRebounding += defence.rebounding[static_cast<size_t>(i)];
        }
        const float ratio = (offence + 1.0f) / (defenceRebounding + 1.0f);
        // Crashing the boards wins more of them; getting back gives them up.
        const float crash = (ours.boards == BoardsChoice::Crash ? 1.3f : 1.0f) *
                            (ours.boards == BoardsChoice::GetBack ? 0.72f : 1.0f);
        const float share =
            std::clamp(kOffensiveReboundShare * crash * std::pow(ratio, 1.5f), 0.08f, 0.5f);
        if (Unit(rng) < share) {
            PlayerState& rebounder = _players[static_cast<size_t>(offIndex)];
            CreditStat(rebounder, Stat::Rebounds);
            CreditStat(rebounder, Stat::OffensiveRebounds);
            outcome.next = attackingSide;
            outcome.offensiveRebound = true;
        } else {
            CreditStat(_players[static_cast<size_t>(defIndex)], Stat::Rebounds);
            outcome.transition = true;
        }
    }
    return outcome;
}

// ---- Match ----------------------------------------------------------------------------------

void BasketballMatchSimulator::SimulateRealisticMatch(MatchResult& result, int homeSide,
                                                      int awaySide) {
    _sides[static_cast<size_t>(homeSide)].home = true;
    _sides[static_cast<size_t>(awaySide)].home = false;
    for (int side : {homeSide, awaySide}) {
        PlanRealisticSide(_sides[static_cast<size_t>(side)]);
    }
    int attacker = homeSide;
    int extraShotClocks = 0;
    bool afterRebound = false;
    bool transition = false;
    for (int period = 1; period <= _numberOfPeriods; ++period) {
        for (int side : {homeSide, awaySide}) {
            _sides[static_cast<size_t>(side)].teamFouls = 0;
            if (period == 1) {
                StartRealisticLineup(side);
            } else {
                RedrawRealisticLineup(side, kMinutesPerRedraw);
            }
        }
        _secondsPlayed = 0.0f;
        int remaining = _secondsPerPeriod;
        while (remaining > 0) {
            RealisticOutcome outcome;
            {
                Random::Borrowed rng;
                outcome = PlayRealisticPossession(result, attacker, afterRebound, transition, rng);
                if (Unit(rng) < kInjuryChance) {
                    InjureSomeone(rng);
                }
            }
            afterRebound = outcome.offensiveRebound;
            transition = outcome.transition;
            _secondsPlayed += static_cast<float>(outcome.seconds);
            if (_observer != nullptr) {
                PossessionOutcome reported;
                reported.seconds = outcome.seconds;
                reported.creditedPlayer = outcome.credited;
                reported.action = outcome.action;
                ReportPossession(result, period, remaining - outcome.seconds, attacker, reported);
            }
            if (_secondsPlayed >= kSecondsBetweenRedraws) {
                RedrawRealisticLineup(homeSide, kMinutesPerRedraw);
                RedrawRealisticLineup(awaySide, kMinutesPerRedraw);
                _secondsPlayed = 0.0f;
            }
            remaining -= outcome.seconds;
            if (period == _numberOfPeriods && remaining <= 0 &&
                result.homePoints == result.awayPoints) {
                if (extraShotClocks == kMostExtraShotClocks) {
                    engine::Log::Error(fmt::format(
                        "Match {} is still level after {} extra shot clocks; it ends level",
                        result.matchID, extraShotClocks));
                    break;
                }
                ++extraShotClocks;
                remaining = _shotClock;
            }
            attacker = outcome.next;
        }
    }
    for (int sideIndex : {homeSide, awaySide}) {
        SideState& side = _sides[static_cast<size_t>(sideIndex)];
        if (IsUserTeam(side.teamID)) {
            PutOnCourt(side, side.chosenLineup);
        }
    }
    // The booking step (season/MatchBooking) applies the lines, the injuries among them.
    TakeLines(result);
    result.finished = true;
    BeginMatch(-1);
}

}  // namespace cw
