#include "offseason/RealisticRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "core/Config.h"
#include "core/PositionConfig.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/Team.h"
#include "model/Transactions.h"
#include "offseason/DraftLottery.h"
#include "offseason/DraftPick.h"
#include "season/PlayoffSystem.h"

namespace cw {

namespace realistic {

int Peak(Potential potential) {
    return kPeakRating[static_cast<size_t>(PotentialValue(potential))];
}

float SeasonTrend(int age, int rating, Potential potential) {
    const float room = static_cast<float>(Peak(potential) - rating);
    if (age <= kLastGrowingAge) {
        const float growth = kYoungGrowth[static_cast<size_t>(PotentialValue(potential))];
        return room <= 0.0f ? 0.0f : growth * std::clamp(room / kGrowthTaper, 0.0f, 1.0f);
    }
    if (age <= kLastLateGrowthAge) {
        return room <= 0.0f ? 0.0f : std::min(kLateGrowth, room * 0.3f);
    }
    if (age < kFirstDecliningAge) {
        return 0.0f;
    }
    if (age < kFirstFastDecliningAge) {
        return -kDecline;
    }
    return -kFastDecline - kFasterEachYear * static_cast<float>(age - kFirstFastDecliningAge);
}

float ProjectedRating(int age, int rating, Potential potential) {
    float projected = static_cast<float>(rating);
    for (int season = 0; season < kProjectedSeasons; ++season) {
        projected +=
            std::min(0.0f, SeasonTrend(age + season, engine::RoundHalfEven(projected), potential));
    }
    return projected;
}

int AskingSalary(int rating, int age, int minimumSalary) {
    const float r = static_cast<float>(std::max(rating, 0));
    float ageFactor = 1.0f;
    if (age < kFirstPrimeAge) {
        ageFactor = kUnprovenFactor;
    } else if (age > kLastPrimeAge) {
        ageFactor =
            std::max(kOldestFactor, 1.0f - kAgeDiscount * static_cast<float>(age - kLastPrimeAge));
    }
    const double price = kSalaryPerPoint * r * std::pow(r / kReferenceRating, 2.0) * ageFactor;
    return std::max(minimumSalary, static_cast<int>(std::min(price, 2.0e9)));
}

bool RetiresForAge(int age, int rating) {
    return age >= 39 || (age >= 35 && rating < 50) || (age >= 33 && rating < 42);
}

Potential DrawProspectPotential(float draw) {
    if (draw < 0.04f) {
        return Potential::Elite;
    }
    if (draw < 0.14f) {
        return Potential::WorldClass;
    }
    if (draw < 0.45f) {
        return Potential::Starter;
    }
    if (draw < 0.78f) {
        return Potential::Bench;
    }
    return Potential::Filler;
}

int FirstLeagueAge(int age, float fraction) {
    if (age <= kYoungestProspect) {
        return age;
    }
    // Scaling whole years alone would fold some ages onto one (all of 19, 20 and 21 onto 19
    // under a plain shift): a cohort that size stays together through the league for fifteen
    // seasons and lifts the mean age when it grows old. The fraction spreads them evenly.
    const float years =
        static_cast<float>(age - kYoungestProspect) + std::clamp(fraction, 0.0f, 0.999f);
    return kYoungestProspect + static_cast<int>(std::floor(years * kFirstLeagueAgeScale));
}

Potential FirstLeaguePotential(int age, int rating, Potential potential) {
    if (age > kLastGrowingAge) {
        return potential;
    }
    int value = PotentialValue(potential);
    while (value > PotentialValue(Potential::Elite) &&
           kPeakRating[static_cast<size_t>(value)] <= rating) {
        --value;
    }
    return static_cast<Potential>(value);
}

float FractionOfYear(std::string_view playerID) {
    // FNV-1a: the same fraction for the same player on every platform, and no draw.
    std::uint32_t hash = 2166136261u;
    for (const char c : playerID) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<float>(hash % 1000u) / 1000.0f;
}

int ContractLength(int age) {
    if (age <= 25) {
        return engine::Random::Range(3, 5);
    }
    if (age <= 30) {
        return engine::Random::Range(2, 5);
    }
    if (age <= 33) {
        return engine::Random::Range(1, 3);
    }
    return 1;
}

namespace {

// A team's strength: the mean rating of the players who play most of its minutes.
float FirstLeagueStrength(const Team& team) {
    std::vector<int> ratings;
    for (const PlayerPtr& player : team.GetPlayersFromTeam()) {
        ratings.push_back(player->GetRating());
    }
    if (ratings.empty()) {
        return 0.0f;
    }
    std::sort(ratings.begin(), ratings.end(), std::greater<>());
    const size_t count = std::min<size_t>(ratings.size(), kFirstLeagueRotation);
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        sum += static_cast<float>(ratings[i]);
    }
    return sum / static_cast<float>(count);
}

}  // namespace

void EvenFirstLeague(const TeamList& teams) {
    std::vector<std::pair<Team*, float>> strengths;
    float sum = 0.0f;
    for (const TeamPtr& team : teams) {
        if (team && !team->GetPlayersFromTeam().empty()) {
            strengths.emplace_back(team.get(), FirstLeagueStrength(*team));
            sum += strengths.back().second;
        }
    }
    if (strengths.size() < 2) {
        return;
    }
    const float mean = sum / static_cast<float>(strengths.size());
    for (const auto& [team, strength] : strengths) {
        const int shift = static_cast<int>(std::lround((mean - strength) * kFirstLeagueEvening));
        if (shift == 0) {
            continue;
        }
        for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
            for (PlayerSkill& skill : player->GetSkills()) {
                const int rating = skill.GetRatingForSkill();
                skill.EditRating(std::clamp(rating + shift, kLowestSkill, kHighestSkill) - rating);
            }
            player->CalculateRatingForPosition();
        }
    }
}

}  // namespace realistic

namespace {

using namespace realistic;

// The teams of the playoffs' first round.
constexpr int kPlayoffTeams = 2 * PlayoffSystem::kSlotsPerRound[0];

// The number of rolls a season holds: every advance of the regular season and the playoffs.
// The trend is spread over them.
class RealisticDevelopment final : public DevelopmentRules {
public:
    void Roll(Player& player, float upgradeChanceFactor) const override {
        std::vector<PlayerSkill>& skills = player.GetSkills();
        if (skills.empty()) {
            return;
        }
        const float trend = SeasonTrend(player.GetAge(), player.GetRating(), player.GetPotential());
        // One skill point moves the rating by its weight, 1 / (number of skills) on average.
        const float net = trend * static_cast<float>(skills.size()) / kRollsPerSeason;
        // The trend's share of the rolls moves the rating its way; on top, a few rolls go
        // either way, so that a season is no certainty.
        const float up = (std::max(net, 0.0f) + kActivity / 2.0f) * upgradeChanceFactor;
        const float down = std::max(-net, 0.0f) + kActivity / 2.0f;
        const float draw = engine::Random::Value();
        int change = 0;
        if (draw < up) {
            change = 1;
        } else if (draw < up + down) {
            change = -1;
        } else {
            return;
        }
        PlayerSkill& skill =
            skills[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skills.size())))];
        const int rating = skill.GetRatingForSkill();
        if ((change > 0 && rating >= kHighestSkill) || (change < 0 && rating <= kLowestSkill)) {
            return;
        }
        skill.EditRating(change);
        player.CalculateRatingForPosition();
    }
};

// What a computer-run team sees in a player: a veteran about to decline is worth less than a
// player in his prime of the same rating today.
float Projected(const Player& player) {
    return ProjectedRating(player.GetAge(), player.GetRating(), player.GetPotential());
}

int StayingPlayers(const Team& team) {
    return static_cast<int>(std::count_if(
        team.GetPlayersFromTeam().begin(), team.GetPlayersFromTeam().end(), [](const PlayerPtr& p) {
            return p->HasContract() && p->GetContract().GetYearsOnContract() > 1;
        }));
}

long long StayingPayroll(const Team& team) {
    long long payroll = 0;
    for (const PlayerPtr& p : team.GetPlayersFromTeam()) {
        if (p->HasContract() && p->GetContract().GetYearsOnContract() > 1) {
            payroll += p->GetContract().GetYearlySalary();
        }
    }
    return payroll;
}

class RealisticContracts final : public ContractRules {
public:
    // A computer-run team keeps the expiring players worth their asking salary, best first, while
    // it has room under the cap and on the roster; the user decides for his own in the
    // off-season.
    void ExtendContracts(Team& team, const LeagueMoment& league) const override {
        if (team.GetTeamID() == league.userTeamID) {
            return;
        }
        PlayerList expiring;
        for (const PlayerPtr& p : team.GetPlayersFromTeam()) {
            if (p->HasContract() && p->GetContract().GetYearsOnContract() == 1) {
                expiring.push_back(p);
            }
        }
        std::stable_sort(
            expiring.begin(), expiring.end(),
            [](const PlayerPtr& a, const PlayerPtr& b) { return Projected(*a) > Projected(*b); });
        int staying = StayingPlayers(team);
        long long payroll = StayingPayroll(team);
        for (const PlayerPtr& p : expiring) {
            if (p->GetAge() >= kOldestResigningAge || staying >= kLargestRoster) {
                continue;
            }
            const int asking =
                AskingSalary(p->GetRating(), p->GetAge(), league.config.MinimumSalary);
            if (payroll + asking >
                static_cast<long long>(league.config.SalaryCap) * kResignCapShare / 100) {
                continue;
            }
            // Directly, as the designed extension does: no signing is announced.
            // The new years count from the season that is ending, like the designed extension's.
            const int length = ContractLength(p->GetAge()) + 1;
            p->SetContract(Contract::WithTerms(asking, length));
            LogTransaction(TransactionKind::ReSigning, Transaction::kNow, Transaction::kNow,
                           p.get(), team.GetTeamID(), -1, fmt::format("{0} years", length));
            payroll += asking;
            ++staying;
        }
    }

    bool UserDecidesExpiringContracts() const override { return true; }

    float SalaryDemand(const Player& player, float, const Config& config) const override {
        return static_cast<float>(
            AskingSalary(player.GetRating(), player.GetAge(), config.MinimumSalary));
    }
};

class RealisticDraft final : public DraftRules {
public:
    void ShapeClass(PlayerList& prospects, const Config& config) const override {
        for (const PlayerPtr& prospect : prospects) {
            const Position* position = config.PositionConfig.GetPosition(prospect->GetPosition());
            if (position == nullptr) {
                continue;
            }
            const int age = engine::Random::Range(kYoungestProspect, kOldestProspect + 1);
            const Potential potential = DrawProspectPotential(engine::Random::Value());
            const float seasonsToPeak = static_cast<float>(kLastGrowingAge + 1 - age);
            const float growth = kYoungGrowth[static_cast<size_t>(PotentialValue(potential))];
            const int start = engine::RoundHalfEven(static_cast<float>(Peak(potential)) -
                                                    seasonsToPeak * growth * kProspectGapShare -
                                                    engine::Random::Range(0.0f, kProspectSpread));
            prospect->SetAge(age);
            prospect->AssignPotential(potential);
            prospect->SetRandomSkills(std::clamp(start, kLowestProspectRating, kHighestSkill),
                                      position->GetPositionStats());
            prospect->SetStartSeasonRating(prospect->GetRating());
        }
    }

    float RankingValue(Player& prospect) const override {
        // The scouts look past what he is today to what he will be.
        const float projected = 0.5f * static_cast<float>(prospect.CalculateRatingForPosition()) +
                                0.5f * static_cast<float>(Peak(prospect.GetPotential()));
        return projected * projected * projected;
    }

    TeamList PickDistributionOrder(const TeamList& teams) const override {
        TeamList byID = teams;
        std::stable_sort(byID.begin(), byID.end(), [](const TeamPtr& a, const TeamPtr& b) {
            return a->GetTeamID() < b->GetTeamID();
        });
        return byID;
    }

    void NumberPicks(const TeamList& teams, const Config& config) const override {
        (void)config.PlayersPerDraftRound;
        DraftLottery::NumberPicksByRecord(teams, config.WeightedDraftLottery, kPlayoffTeams);
    }
};

int PositionCount(const Team& team, const std::string& position) {
    return static_cast<int>(
        std::count_if(team.GetPlayersFromTeam().begin(), team.GetPlayersFromTeam().end(),
                      [&position](const PlayerPtr& p) { return p->GetPosition() == position; }));
}

// How much a team gets for its money from a player: projected rating points per million of
// the salary.
float Worth(const Player& player, int salary) {
    return Projected(player) / std::max(1.0f, static_cast<float>(salary) / 1.0e6f);
}

class RealisticRosters final : public RosterRules {
public:
    bool RetiresWhenContractEnds(const Player& player) const override {
        return RetiresForAge(player.GetAge(), player.GetRating());
    }

    void OpenSeason(const LeagueMoment& league, PlayerList& pool,
                    PlayerList& retired) const override {
        const long long cap = league.config.SalaryCap;
        for (const TeamPtr& team : league.teams) {
            if (!team || team->GetTeamID() == league.userTeamID) {
                continue;
            }
            Release(*team, league.config, pool);
        }
        // Nobody plays on at kOldestPlaying, whatever his contract says.
        for (const TeamPtr& team : league.teams) {
            if (!team) {
                continue;
            }
            const PlayerList roster = team->GetPlayersFromTeam();
            for (const PlayerPtr& player : roster) {
                if (player->GetAge() >= kOldestPlaying) {
                    team->RemovePlayer(player);
                    retired.push_back(player);
                }
            }
        }
        // One signing per team and pass, so that the first team in the list does not take the
        // whole pool's best.
        bool signed_ = true;
        while (signed_) {
            signed_ = false;
            for (const TeamPtr& team : league.teams) {
                if (team && team->GetTeamID() != league.userTeamID &&
                    SignOne(*team, league.config, cap, pool)) {
                    signed_ = true;
                }
            }
        }
        // Whoever nobody signed: the old retire, the young wait for the next chance.
        PlayerList waiting;
        for (const PlayerPtr& player : pool) {
            if (player->GetAge() >= kOldestInPool ||
                RetiresForAge(player->GetAge(), player->GetRating())) {
                retired.push_back(player);
            } else {
                waiting.push_back(player);
            }
        }
        pool = std::move(waiting);
    }

    void ShapeFirstLeague(const LeagueMoment& league) const override {
        EvenFirstLeague(league.teams);
        const double capShare =
            static_cast<double>(league.config.SalaryCap) * kFirstLeagueCapShare / 100.0;
        for (const TeamPtr& team : league.teams) {
            if (!team) {
                continue;
            }
            const PlayerList& roster = team->GetPlayersFromTeam();
            long long payroll = 0;
            for (const PlayerPtr& player : roster) {
                player->SetAge(
                    FirstLeagueAge(player->GetAge(), FractionOfYear(player->GetPlayerID())));
                player->AssignPotential(FirstLeaguePotential(player->GetAge(), player->GetRating(),
                                                             player->GetPotential()));
                const int asking = AskingSalary(player->GetRating(), player->GetAge(),
                                                league.config.MinimumSalary);
                player->SetContract(
                    Contract::WithTerms(asking, player->GetContract().GetYearsOnContract()));
                payroll += asking;
            }
            // The first league's teams spend as a settled league's do: each player is paid
            // the same share of his ask, the team's payroll a set share of the cap.
            if (payroll <= 0) {
                continue;
            }
            const double scale = capShare / static_cast<double>(payroll);
            for (const PlayerPtr& player : roster) {
                const Contract& contract = player->GetContract();
                const int salary = std::max(
                    league.config.MinimumSalary,
                    static_cast<int>(static_cast<double>(contract.GetYearlySalary()) * scale));
                player->SetContract(Contract::WithTerms(salary, contract.GetYearsOnContract()));
            }
        }
    }

private:
    // Too many players, or too much salary: the ones the team can best do without go to the pool,
    // as long as every position keeps two.
    static void Release(Team& team, const Config& config, PlayerList& pool) {
        while (true) {
            const PlayerList& roster = team.GetPlayersFromTeam();
            const bool tooMany = static_cast<int>(roster.size()) > kLargestRoster;
            const bool overCap = team.GetTotalSalaryAmount() > config.SalaryCap &&
                                 static_cast<int>(roster.size()) > kSmallestRoster;
            // A full roster short of a position that the pool can fill makes room for him.
            bool shortOfPosition = false;
            if (static_cast<int>(roster.size()) >= kLargestRoster) {
                for (const Position& position : config.PositionConfig.GetPositions()) {
                    const std::string& name = position.GetPositionName();
                    shortOfPosition =
                        shortOfPosition ||
                        (PositionCount(team, name) < kPerPosition &&
                         std::any_of(pool.begin(), pool.end(), [&name](const PlayerPtr& p) {
                             return p->GetPosition() == name;
                         }));
                }
            }
            if (!tooMany && !overCap && !shortOfPosition) {
                return;
            }
            PlayerPtr weakest;
            for (const PlayerPtr& p : roster) {
                if (PositionCount(team, p->GetPosition()) <= kPerPosition) {
                    continue;
                }
                const float value =
                    overCap ? Worth(*p, p->GetContract().GetYearlySalary()) : Projected(*p);
                const float weakestValue =
                    !weakest ? 0.0f
                             : (overCap ? Worth(*weakest, weakest->GetContract().GetYearlySalary())
                                        : Projected(*weakest));
                if (!weakest || value < weakestValue) {
                    weakest = p;
                }
            }
            if (!weakest) {
                return;
            }
            const PlayerPtr released = weakest;
            team.RemovePlayer(released);
            released->SetContract(Contract::WithTerms(0, 0));
            pool.push_back(released);
            if (!tooMany && !overCap) {
                return;
            }
        }
    }

    // The team's next signing from the pool, if it wants one and can pay him.
    static bool SignOne(Team& team, const Config& config, long long cap, PlayerList& pool) {
        const int players = static_cast<int>(team.GetPlayersFromTeam().size());
        if (players >= kLargestRoster || pool.empty()) {
            return false;
        }
        const long long room = cap - team.GetTotalSalaryAmount();
        // A position without its two players comes first; then the best player the room pays
        // for, until the roster holds its thirteen, and on to fifteen while a signing is better
        // than the team's weakest player.
        std::string needed;
        for (const Position& position : config.PositionConfig.GetPositions()) {
            if (PositionCount(team, position.GetPositionName()) < kPerPosition) {
                needed = position.GetPositionName();
                break;
            }
        }
        float weakest = 100.0f;
        for (const PlayerPtr& p : team.GetPlayersFromTeam()) {
            weakest = std::min(weakest, Projected(*p));
        }
        const bool mustSign = players < kSmallestRoster || !needed.empty();
        const auto choose = [&](bool byPosition) {
            auto best = pool.end();
            for (auto it = pool.begin(); it != pool.end(); ++it) {
                const Player& candidate = **it;
                if ((byPosition && candidate.GetPosition() != needed) ||
                    candidate.GetAge() >= kOldestPlaying) {
                    continue;
                }
                const int asking =
                    AskingSalary(candidate.GetRating(), candidate.GetAge(), config.MinimumSalary);
                // A team that must sign can always pay the minimum: nobody plays short.
                if (asking > room && !mustSign) {
                    continue;
                }
                if (!mustSign && Projected(candidate) <= weakest) {
                    continue;
                }
                if (best == pool.end() || Projected(candidate) > Projected(**best)) {
                    best = it;
                }
            }
            return best;
        };
        auto best = needed.empty() ? pool.end() : choose(true);
        if (best == pool.end()) {
            best = choose(false);
        }
        if (best == pool.end()) {
            return false;
        }
        const PlayerPtr signing = *best;
        pool.erase(best);
        const int asking =
            AskingSalary(signing->GetRating(), signing->GetAge(), config.MinimumSalary);
        // Short of room the player takes what is left, and at least the minimum.
        const int salary = static_cast<int>(
            std::max<long long>(config.MinimumSalary, std::min<long long>(asking, room)));
        signing->SignContract(salary, ContractLength(signing->GetAge()));
        team.AddPlayer(signing);
        return true;
    }
};

class RealisticMatches final : public MatchRules {
public:
    MatchPolicy Policy() const override { return MatchPolicy::Realistic; }
};

class Realistic final : public RuleSet {
public:
    RuleSetKind Kind() const override { return RuleSetKind::Realistic; }
    std::string_view Description() const override {
        return "Players grow and age, contracts follow value, the worst draft first; matches "
               "have fouls and injuries.";
    }
    const DevelopmentRules& Development() const override { return _development; }
    const ContractRules& Contracts() const override { return _contracts; }
    const DraftRules& Draft() const override { return _draft; }
    const RosterRules& Rosters() const override { return _rosters; }
    const MatchRules& Matches() const override { return _matches; }

private:
    RealisticDevelopment _development;
    RealisticContracts _contracts;
    RealisticDraft _draft;
    RealisticRosters _rosters;
    RealisticMatches _matches;
};

}  // namespace

const RuleSet& RealisticRules() {
    static const Realistic rules;
    return rules;
}

}  // namespace cw
