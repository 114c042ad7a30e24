#pragma once

#include <array>
#include <string_view>

#include "model/Potential.h"
#include "model/RuleSet.h"

namespace cw {

// The Realistic rule set: a league that stays basketball for fifty seasons (development by an
// age curve, draft classes below their peak, a draft by record, contracts by value, computer
// teams that keep their rosters whole). docs/ARCHITECTURE.md ("Rule sets") describes each part.
const RuleSet& RealisticRules();

// The figures the Realistic parts work with, for their tests and for the docs.
namespace realistic {

// The rating a player of each potential grows toward (Elite first).
inline constexpr std::array<int, 5> kPeakRating = {74, 67, 60, 53, 46};
// Rating points a season below kLastGrowingAge while the peak is far; the growth tapers over
// the last kGrowthTaper points below it.
inline constexpr std::array<float, 5> kYoungGrowth = {5.0f, 4.0f, 3.0f, 2.0f, 0.7f};
inline constexpr float kGrowthTaper = 6.0f;
inline constexpr int kLastGrowingAge = 24;
inline constexpr int kLastLateGrowthAge = 27;
inline constexpr float kLateGrowth = 0.5f;
inline constexpr int kFirstDecliningAge = 31;
inline constexpr int kFirstFastDecliningAge = 34;
inline constexpr float kDecline = 1.5f;
inline constexpr float kFastDecline = 3.0f;
inline constexpr float kFasterEachYear = 0.5f;
// The rolls of a season (every advance of the regular season and the playoffs), over which the
// season's trend is spread, and the share of rolls that move a skill when the trend is flat.
inline constexpr float kRollsPerSeason = 100.0f;
inline constexpr float kActivity = 0.06f;
inline constexpr int kLowestSkill = 0;
inline constexpr int kHighestSkill = 99;

// Prospects: age, the share of the way to the peak still ahead of them, and their spread.
inline constexpr int kYoungestProspect = 19;
inline constexpr int kOldestProspect = 22;
inline constexpr float kProspectGapShare = 0.7f;
inline constexpr float kProspectSpread = 6.0f;
inline constexpr int kLowestProspectRating = 25;

// Contracts: the price of a rating in a player's prime, cubic in the rating around the
// first league's typical player, less for the unproven and the old.
inline constexpr double kSalaryPerPoint = 140000.0;
inline constexpr double kReferenceRating = 55.0;
inline constexpr int kFirstPrimeAge = 24;
inline constexpr int kLastPrimeAge = 31;
inline constexpr float kUnprovenFactor = 0.8f;
inline constexpr float kAgeDiscount = 0.1f;
inline constexpr float kOldestFactor = 0.4f;
// A computer-run team judges a player by what he keeps of his rating over this many seasons.
inline constexpr int kProjectedSeasons = 3;
// A computer-run team keeps expiring players younger than this, within this share of the cap.
inline constexpr int kOldestResigningAge = 34;
inline constexpr int kResignCapShare = 100;

// Rosters.
inline constexpr int kSmallestRoster = 13;
inline constexpr int kLargestRoster = 15;
inline constexpr int kPerPosition = 2;
// An unattached player this old retires at the season start if nobody signed him.
inline constexpr int kOldestInPool = 33;
// Nobody plays at this age, whatever his contract says: he retires at the season start.
inline constexpr int kOldestPlaying = 40;
// The first league of a new game: its players' years past a prospect's youngest age are scaled
// by this (a league file's 29 becomes 27, its 39 becomes 35), and they are paid in proportion
// to what they ask, each team's payroll this share of the cap.
inline constexpr float kFirstLeagueAgeScale = 0.8f;
inline constexpr int kFirstLeagueCapShare = 94;
// The first league's teams are pulled this share of the way from their strength (the mean
// rating of their best kFirstLeagueRotation players) toward the league's mean, so that they
// finish nearer a real league's spread than the league file's 2-80 and 79-3.
inline constexpr float kFirstLeagueEvening = 0.4f;
inline constexpr int kFirstLeagueRotation = 8;

// The season's expected rating change of a player of this age, rating and potential.
float SeasonTrend(int age, int rating, Potential potential);
int Peak(Potential potential);
// What a team signing a player now can count on: his rating less the decline the season trends
// hold for him over the next kProjectedSeasons seasons. Growth is not counted on.
float ProjectedRating(int age, int rating, Potential potential);
// What a player asks per season.
int AskingSalary(int rating, int age, int minimumSalary);
// A first-league player's age under these rules, for the age the league file gave him and a
// fraction of a year in [0, 1) that spreads the players of one age over the scaled years.
int FirstLeagueAge(int age, float fraction);
// A fraction of a year in [0, 1) read from a player's ID: the same on every platform, no draw.
float FractionOfYear(std::string_view playerID);
// A first-league player young enough to grow whose rating already reaches the peak of his
// potential gets the next potential up whose peak is above it (at most Elite).
Potential FirstLeaguePotential(int age, int rating, Potential potential);
// Moves every team of the first league part of the way toward the league's mean strength:
// each player's skills move by the same whole number of points as his teammates' (within
// 0-99), so a team's order among the others and its players' order are kept. No draw.
void EvenFirstLeague(const TeamList& teams);
// A contract's length for a player of this age (a random draw).
int ContractLength(int age);
// Whether a player of this age and rating ends his career when his contract runs out.
bool RetiresForAge(int age, int rating);
// A prospect's potential for a uniform draw in [0, 1].
Potential DrawProspectPotential(float draw);

}  // namespace realistic

}  // namespace cw
